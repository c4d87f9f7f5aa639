/*
 * Builds short pop-up menus at the mouse and turns the chosen entry into a string. A picker
 * empties gIconResult, fills a local PopupMenu whose entries carry the answer as their tag, and
 * hands it to runPicker, which stores the chosen tag in gIconResult and returns it. The two
 * function-icon pickers also append the edit and clear entries, whose tags are fixed words instead
 * of icon names. As gIconResult is shared by the pickers, it holds the latest answer only.
 */
#include "controls/IconPickers.h"

#include "base/OptionTables.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/PopupMenu.h"
#include "pictures/FunctionIcons.h"
#include "pictures/MfxIcons.h"
#include "pictures/PictureStore.h"
#include "pictures/PictureTables.h"

namespace {
const QString kEditTag = QStringLiteral("EDIT_THIS_ENTRY");
const QString kClearTag = QStringLiteral("CLEAR_THIS_ENTRY");
}

void IconPickers::SetupPopupMenuIconEditfield(PopupMenu* menu)
{
    if (!menu)
        return;
    menu->AppendSeparator();
    menu->Append(phrases().LanguageStringEditingAsMenuitem(), kEditTag,
                 pictureTables().gFuncIconGraphics.at(functionicons::kEnterIconPosition));
}

void IconPickers::SetupPopupMenuIconClear(PopupMenu* menu)
{
    if (!menu)
        return;
    menu->AppendSeparator();
    menu->Append(phrases().LanguageStringDesaktivate(), kClearTag, pictures::smalldeletefield());
}

QString IconPickers::runPicker(const PopupMenu& menu, bool editMeansNothing)
{
    // A reference into the settings, so the assignments below change the shared value itself. A
    // dismissed menu returns it untouched, which gives an empty string because the pickers clear
    // it before they build their menu; a new picker must do the same or it would repeat the
    // previous answer.
    QString& result = settings().gIconResult;
    const PopupMenuItem* chosen = menu.RunAtMouseForItem();
    if (!chosen)
        return result;
    result = chosen->tag.toString();
    // With the flag set, choosing the edit entry gives the same empty answer as dismissing the
    // menu; the clear entry's tag still passes through.
    if (editMeansNothing && result == kEditTag)
        result.clear();
    return result;
}

QString IconPickers::IconCS3FuncBox(const QString& first, const QString& current)
{
    settings().gIconResult.clear();
    PopupMenu menu;
    if (!first.isEmpty())
        menu.Append(first, first);
    for (qint64 number : mfxicons::PickerNumbers()) {
        const QString name = pictureTables().GetFuncIconText(number);
        menu.Append(QStringLiteral("   ") + QString::number(number), name, pictureTables().Name2Icon(name), name == current);
    }
    SetupPopupMenuIconEditfield(&menu);
    SetupPopupMenuIconClear(&menu);
    return runPicker(menu, true);
}

QString IconPickers::IconMS1FuncBox(const QString& first, const QString& current)
{
    settings().gIconResult.clear();
    PopupMenu menu;
    if (!first.isEmpty())
        menu.Append(first, first);
    const bool withText = settings().gIconPopupWithText;
    for (const QString& name : optiontables::MS1FunctionSymbolNames())
        menu.Append(withText ? name : QString(), name, pictureTables().Name2Icon(name), name == current);
    menu.AppendSeparator();
    SetupPopupMenuIconEditfield(&menu);
    SetupPopupMenuIconClear(&menu);
    return runPicker(menu, true);
}

QString IconPickers::IconMS1SymbolBox(const QString& current)
{
    settings().gIconResult.clear();
    PopupMenu menu;
    // The texts run from 9 to 11 while the pictures count from 1: i = 2 gives the text "11" with
    // picture 3.
    for (int i = 0; i < 3; ++i) {
        const QString text = QString::number(9 + i);
        menu.Append(text, text, pictureTables().MS1Symbol2Icon(i + 1), text == current);
    }
    return runPicker(menu, false);
}

QString IconPickers::M4OutputsModusBox(qint64 current)
{
    settings().gIconResult.clear();
    PopupMenu menu;
    for (int n = 0; n < optiontables::kOutputModeCount; ++n)
        menu.Append(pictureTables().M4OutputModes(n), QString::number(n), QImage(), n == current);
    return runPicker(menu, false);
}

QString IconPickers::M4OutputsSoundTypeBox(qint64 current)
{
    settings().gIconResult.clear();
    PopupMenu menu;
    // Sound types are numbered from 1, unlike the output modes above, which start at 0.
    for (int n = 1; n <= 2; ++n)
        menu.Append(pictureTables().M4OutputSoundTypes(n), QString::number(n), QImage(), n == current);
    return runPicker(menu, false);
}
