#pragma once
#include <QString>
#include <QtGlobal>

class PopupMenu;

// The icon and option pickers: each empties gIconResult, shows its menu at the mouse and leaves
// its result there. They read the picture tables (pictures/PictureTables.h) and draw with the pop-up
// menu of this folder.
class IconPickers {
public:
    // A separator and the edit / clear entry; nothing without a menu.
    static void SetupPopupMenuIconEditfield(PopupMenu* menu);
    static void SetupPopupMenuIconClear(PopupMenu* menu);
    // The icon's name, `first`, "CLEAR_THIS_ENTRY", or "" (dismissed or edit chosen).
    static QString IconCS3FuncBox(const QString& first, const QString& current);
    static QString IconMS1FuncBox(const QString& first, const QString& current);
    static QString IconMS1SymbolBox(const QString& current);
    static QString M4OutputsModusBox(qint64 current);
    static QString M4OutputsSoundTypeBox(qint64 current);

private:
    static QString runPicker(const PopupMenu& menu, bool editMeansNothing);
};
