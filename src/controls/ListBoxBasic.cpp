/*
 * Fills a contextual menu that the caller owns with groups of shared list commands, leaving the
 * captions and most of the rules to ContextualMenus. The builders append to the end of the menu,
 * so the order in which a window calls them is the order the user sees. What they offer depends on
 * the list's state at the time of the call, so the menu has to be built afresh for each click.
 */
#include "controls/ListBoxBasic.h"

#include <QMenu>

#include "common/AppPhrases.h"
#include "controls/ContextualMenus.h"

ListBoxBasic::ListBoxBasic(QWidget* parent) : ListBox(parent) {}

void ListBoxBasic::SetupContextualMenuCopyClearCutSelect(QMenu* base)
{
    ContextualMenus::SetupContextualMenuEditCutCopyClearSelect(base, this, true, false, false);
}

void ListBoxBasic::SetupContextualMenuEditFullView(QMenu* base)
{
    ContextualMenus::SetupContextualMenuEditCutCopyClearSelect(base, this, true, false, true);
    ContextualMenus::SetupContextualMenuView(base);
}

void ListBoxBasic::SetupContextualMenuCutCopyClear(QMenu* base)
{
    // Rows alone are not enough: without a selected row the three commands would have nothing to
    // act on.
    if (!base || ListCount() == 0 || SelCount() == 0)
        return;
    for (const char* name : {"EditCut", "EditCopy", "EditClear"})
        ContextualMenus::AppendItem(
            base, ContextualMenus::ApplicationMenuCaption(QString::fromLatin1(name)));
}

void ListBoxBasic::SetupContextualMenuEnableDragReorder(QMenu* base)
{
    if (!base)
        return;
    ContextualMenus::AppendItem(base, QStringLiteral("-"));
    // The item offers the mode the list is not in.
    ContextualMenus::AppendItem(base, EnableDragReorder() ? phrases().LanguageStringModusEditingAll()
                                                          : phrases().LanguageStringModusDragReorder());
}

void ListBoxBasic::SetupContextualMenuViewVerticalSep(QMenu* base, bool flag)
{
    ContextualMenus::SetupContextualMenuVerticalSep(base, flag);
}
