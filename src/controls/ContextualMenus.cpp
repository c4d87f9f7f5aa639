/*
 * Fills a caller's menu by turning item names into captions with ApplicationMenuCaption and
 * passing them to AppendItem. The entries are new actions with nothing connected to them here, so
 * the caller acts on the choice. The list is only asked for its row and selection counts.
 */
#include "controls/ContextualMenus.h"

#include <QMenu>

#include "menus/AppMenuBar.h"
#include "menus/MenuItem.h"
#include "platform/ListBox.h"

namespace ContextualMenus {

QAction* AppendItem(QMenu* base, const QString& caption)
{
    if (!base)
        return nullptr;
    if (caption == QLatin1String("-")) {
        // A separator's own text would be drawn beside its line by some styles.
        return base->addSeparator();
    }
    return base->addAction(caption);
}

QString ApplicationMenuCaption(const QString& name)
{
    // An unknown name gives an empty string.
    const MenuItem* item = appMenus().MenuItemNamed(name);
    return item ? item->Text : QString();
}

void SetupContextualMenuEditCutCopyClearSelect(QMenu* base, const ListBox* list, bool withCutClear,
                                               bool separatorBefore, bool separatorAfter)
{
    if (!base || !list || list->ListCount() == 0)
        return;
    // With rows but no selection, and both separators asked for, the menu gains a separator,
    // Select All and a separator; Cut, Copy, Clear and Deselect All stay out.
    const bool anySelected = list->SelCount() > 0;
    if (separatorBefore)
        AppendItem(base, QStringLiteral("-"));
    if (anySelected) {
        if (withCutClear)
            AppendItem(base, ApplicationMenuCaption(QStringLiteral("EditCut")));
        AppendItem(base, ApplicationMenuCaption(QStringLiteral("EditCopy")));
        if (withCutClear)
            AppendItem(base, ApplicationMenuCaption(QStringLiteral("EditClear")));
    }
    AppendItem(base, ApplicationMenuCaption(QStringLiteral("EditSelectAll")));
    if (anySelected)
        AppendItem(base, ApplicationMenuCaption(QStringLiteral("EditDeselectAll")));
    if (separatorAfter)
        AppendItem(base, QStringLiteral("-"));
}

// Takes no list and adds no separators, so the caller places them.
void SetupContextualMenuView(QMenu* base)
{
    if (!base)
        return;
    AppendItem(base, ApplicationMenuCaption(QStringLiteral("ViewZoomIn")));
    AppendItem(base, ApplicationMenuCaption(QStringLiteral("ViewZoomOut")));
    AppendItem(base, ApplicationMenuCaption(QStringLiteral("ViewZoomDefault")));
}

void SetupContextualMenuVerticalSep(QMenu*, bool) {}

}   // namespace ContextualMenus
