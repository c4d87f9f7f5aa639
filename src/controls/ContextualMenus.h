#pragma once
#include <QString>

class ListBox;
class QAction;
class QMenu;

// Builders that append the shared edit and view commands to a contextual menu. Items carry
// their caption alone, copied from the application's Edit and View menus at the moment the menu
// is built, so a handler knows a chosen item by comparing its caption with the menu item's.
// A null menu gets nothing.
namespace ContextualMenus {
// Appends a plain item; "-" appends a separator whose caption is "-".
QAction* AppendItem(QMenu* base, const QString& caption);
// The current caption of the application's menu item of that name ("EditCut", "ViewZoomIn", ...).
QString ApplicationMenuCaption(const QString& name);

// Nothing for a list without rows. Otherwise: an optional separator; Cut (when withCutClear),
// Copy and Clear (when withCutClear) if a row is selected; Select All; Deselect All if a row is
// selected; an optional separator.
void SetupContextualMenuEditCutCopyClearSelect(QMenu* base, const ListBox* list, bool withCutClear,
                                               bool separatorBefore, bool separatorAfter);
// Zoom In, Zoom Out and Zoom Default.
void SetupContextualMenuView(QMenu* base);
// Lists that want no vertical-separator command share this call; it adds nothing.
void SetupContextualMenuVerticalSep(QMenu* base, bool flag);
}   // namespace ContextualMenus
