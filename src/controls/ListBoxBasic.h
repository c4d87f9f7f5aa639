#pragma once
#include "platform/ListBox.h"

class QMenu;

// The program's base list: the list box plus builders that fill its contextual menu with the
// shared edit, view and mode commands. The builders only append; the window's handlers open
// the menu and carry out the chosen item.
class ListBoxBasic : public ListBox {
    Q_OBJECT
public:
    explicit ListBoxBasic(QWidget* parent = nullptr);

    // Cut, Copy, Clear, Select All and Deselect All as the rows and selection allow.
    virtual void SetupContextualMenuCopyClearCutSelect(QMenu* base);
    // The same, a separator, then the three zoom commands (these whatever the list holds).
    virtual void SetupContextualMenuEditFullView(QMenu* base);
    // Cut, Copy and Clear when a row is selected; nothing otherwise.
    virtual void SetupContextualMenuCutCopyClear(QMenu* base);
    // A separator and the command that switches to the other editing mode.
    virtual void SetupContextualMenuEnableDragReorder(QMenu* base);
    virtual void SetupContextualMenuViewVerticalSep(QMenu* base, bool flag);
};
