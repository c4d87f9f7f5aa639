#include "shell/WindowMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/Captions.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"
#include "platform/TickClock.h"
#include "shell/AppMenus.h"

// The waits running now (a function's duration, an accessory's on-time, a pause between frames)
// end at once; what each sends at its end still goes out before the program ends. A refill keeps
// its pauses, so that the decoder still gets one write at a time. The main loop
// is ended directly: quit() would first close every window, deleting windows whose handlers are
// still inside those waits. They close with the application, once the waits have returned.
std::function<void()> WindowMain::quitHook = [] {
    TickClock::setQuitting(true);
    QCoreApplication::exit(0);
};

namespace {
// A stored size outside this range comes from a damaged file, not from the user.
int sane(qint64 v, int fallback)
{
    return (v >= 100 && v <= 10000) ? int(v) : fallback;
}
}

WindowMain* WindowMain::instance()
{
    return SingleWindow<WindowMain>::instance([] { return new WindowMain(); });
}

bool WindowMain::exists()
{
    return SingleWindow<WindowMain>::exists();
}

WindowMain::WindowMain()
{
    setObjectName(QStringLiteral("WindowMain"));
    helpers().mainWindow = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(settings().gAppName);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    StaticTextAppName = new QLabel(settings().gAppName, central);
    QFont big = StaticTextAppName->font();
    big.setPointSizeF(big.pointSizeF() * 2.5);
    big.setBold(true);
    StaticTextAppName->setFont(big);
    StaticTextAppName->setAlignment(Qt::AlignCenter);
    StaticTextVersion = new QLabel(central);
    StaticTextVersion->setAlignment(Qt::AlignCenter);
    StaticTextDescription = new QLabel(central);
    StaticTextDescription->setAlignment(Qt::AlignCenter);
    StaticTextDescription->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(StaticTextAppName);
    layout->addWidget(StaticTextVersion);
    layout->addSpacing(12);
    layout->addWidget(StaticTextDescription);
    layout->addStretch();
    setCentralWidget(central);

    AdjustToLanguage();
    menus::setRelabel(this, [this] { AdjustToLanguage(); });

    resize(sane(settings().gWindowMainWidth, 600), sane(settings().gWindowMainHeight, 420));
    appMenuCommands().InstallMainMenuBar(this);
}

void WindowMain::showEvent(QShowEvent* event)
{
    // A language switch relabels the windows on show only; this one may have been hidden then.
    AdjustToLanguage();
    QMainWindow::showEvent(event);
}

void WindowMain::AdjustToLanguage()
{
    StaticTextVersion->setText(phrases().LanguageStringVersion() + QLatin1Char(' ') + settings().gMyVersion);
    StaticTextDescription->setText(captions::text(QStringLiteral("windowmain"), QStringLiteral("Description")));
}

bool WindowMain::_FileClose_Action()
{
    close();
    return true;
}

void WindowMain::Event_EnableMenuItems()
{
    appMenus().CheckWindowListMenu(this);
}

void WindowMain::closeEvent(QCloseEvent* event)
{
    // Closing the start window ends the program, so unsaved work elsewhere is asked about first.
    if (!appMenus().AskToQuit()) {
        event->ignore();
        return;
    }
    settings().gWindowMainWidth = width();
    settings().gWindowMainHeight = height();
    event->accept();
    if (quitHook)
        quitHook();
}
