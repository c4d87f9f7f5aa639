#include "common/FileDialog.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "platform/ScreenFit.h"

namespace {
// The type list draws the chosen entry clipped to its edit field, one pixel in from either side:
// what lies beyond is cut off, not elided.
int typeListLacks(const QComboBox* list, const QWidget* dialog)
{
    if (!list || !list->isVisibleTo(dialog) || list->count() == 0)
        return 0;
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.iconSize = list->iconSize();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) {
        int needed = list->fontMetrics().horizontalAdvance(list->itemText(i)) + 2;
        if (!list->itemIcon(i).isNull())
            needed += list->iconSize().width() + 4;
        widest = std::max(widest, needed);
    }
    return widest - field.width();
}

int nameFieldLacks(const QLineEdit* field, const QWidget* dialog)
{
    if (!field || !field->isVisibleTo(dialog))
        return 0;
    // Qt's own measure of a line edit, frame and margins included, is for 17 characters.
    const int wanted = field->sizeHint().width()
                       + (FileDialog::kNameFieldCharacters - 17) * field->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    return wanted - field->width();
}

// Lays the dialog out again at once at its new size, not when the resize event comes.
void relayout(QFileDialog& dialog)
{
    if (QLayout* layout = dialog.layout())
        layout->setGeometry(dialog.rect());
}

void widenForTexts(QFileDialog& dialog)
{
    // The room a wider dialog gives goes to the column of the name field and the type list, but
    // the layout has the last word: it is asked again after each step.
    for (int step = 0; step < 4; ++step) {
        const int lacking = FileDialog::missingWidth(dialog);
        if (lacking <= 0)
            break;
        dialog.resize(dialog.width() + lacking, dialog.height());
        relayout(dialog);
    }
}

// Where the dialog will come up: over its parent, else where the pointer is.
QScreen* screenToComeUpOn(const QWidget& dialog)
{
    if (const QWidget* parent = dialog.parentWidget())
        if (QScreen* screen = parent->window()->screen())
            return screen;
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return dialog.screen();
}

// The narrowest width at which `label` shows its text in two lines; the longest word when even
// that is wider.
int twoLinesWidth(const QLabel& label, int oneLine)
{
    const int twoLines = label.heightForWidth(oneLine) + label.fontMetrics().lineSpacing();
    int narrow = label.minimumSizeHint().width(), wide = oneLine;
    while (narrow < wide) {
        const int middle = (narrow + wide) / 2;
        if (label.heightForWidth(middle) <= twoLines)
            wide = middle;
        else
            narrow = middle + 1;
    }
    return wide;
}

// A screen too narrow for the dialog takes room from the prompt in front of the name field, which
// then breaks into lines (two of about even length where that gives enough room), before the name
// field or the type list gives up any: the other labels of its column keep their one line.
void wrapPromptFor(QFileDialog& dialog, int room)
{
    const int excess = dialog.width() - room;
    auto* prompt = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    if (excess <= 0 || !prompt || !prompt->isVisibleTo(&dialog))
        return;
    int others = 0;
    for (const char* name : {"lookInLabel", "fileTypeLabel"})
        if (const auto* label = dialog.findChild<QLabel*>(QLatin1String(name)); label && label->isVisibleTo(&dialog))
            others = std::max(others, label->sizeHint().width());
    const int oneLine = prompt->sizeHint().width();
    if (oneLine <= others)
        return;
    prompt->setWordWrap(true);
    const int width = std::max({others, prompt->minimumSizeHint().width(),
                                std::min(oneLine - excess, twoLinesWidth(*prompt, oneLine))});
    if (width >= oneLine) {
        prompt->setWordWrap(false);
        return;
    }
    prompt->setFixedWidth(width);
    dialog.resize(dialog.width() - (oneLine - width), dialog.height());
    relayout(dialog);
}
}  // namespace

int FileDialog::missingWidth(const QFileDialog& dialog)
{
    const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return std::max({0, typeListLacks(list, &dialog), nameFieldLacks(field, &dialog)});
}

void FileDialog::showEvent(QShowEvent* event)
{
    // Once, at the size Qt gave it: a dialog the user has resized keeps that size.
    const bool fitting = !fitted_ && !event->spontaneous();
    if (fitting) {
        fitted_ = true;
        widenForTexts(*this);
        if (QScreen* screen = screenToComeUpOn(*this)) {
            const QMargins frame = screenfit::ExpectedFrame(this);
            wrapPromptFor(*this, screen->availableGeometry().width() - frame.left() - frame.right());
        }
    }
    // Centred over its parent at the size it now has.
    QFileDialog::showEvent(event);
    // Never past its screen: on one narrower still, the name field and the type list give up room.
    if (fitting)
        screenfit::FitOnScreen(this);
}

QString FileDialog::askForFile(QWidget* parent, const QString& title, const QString& startFolder, const QString& filter)
{
    FileDialog dialog(parent, title, startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString FileDialog::askForFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    FileDialog dialog(parent, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
