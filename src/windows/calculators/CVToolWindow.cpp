#include "windows/calculators/CVToolWindow.h"

#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "common/FitToText.h"
#include "controls/ControlFactory.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"

CVToolWindow::CVToolWindow(int width, int height)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(width, height);
    // These windows have no menu bar of their own, so the File menu's shortcut cannot reach them.
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(close, &QShortcut::activated, this, [this] { _FileClose_Action(); });
    AddMenuHandlers();
}

void CVToolWindow::AddMenuHandlers()
{
    menus::bind(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { Relabel(); });
}

void CVToolWindow::Relabel()
{
    AdjustToLanguage();
    fittext::fitToText(this);
}

void CVToolWindow::Event_Activate()
{
    Relabel();
    appMenus().SetMenuFensterSchliessenStandardText();
}

// The Window menu is refreshed by every enable pass, so only Close is left to enable here.
void CVToolWindow::Event_EnableMenuItems()
{
    if (MenuItem* close = appMenus().FileClose())
        close->Enabled = true;
}

bool CVToolWindow::_FileClose_Action()
{
    close();
    return true;
}

void CVToolWindow::ShowInFront()
{
    // Relabel before showing, so that no laid-out placeholder text flashes up.
    Relabel();
    showInFront(this);
}

bool CVToolWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    return QDialog::event(e);
}

QLabel* CVToolWindow::addLabel(const char* name, const QString& text, QRect geometry, int points)
{
    return controls::place(new QLabel(text, this), name, geometry, points);
}

QLineEdit* CVToolWindow::addField(const char* name, QRect geometry)
{
    return controls::place(new QLineEdit(this), name, geometry);
}

QPushButton* CVToolWindow::addButton(const char* name, const QString& text, QRect geometry, int points)
{
    auto* b = controls::place(new QPushButton(text, this), name, geometry, points);
    // Neither button is the default: Return in a field must not press one.
    b->setAutoDefault(false);
    return b;
}
