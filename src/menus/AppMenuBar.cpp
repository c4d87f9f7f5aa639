/*
 * Finds menu items by name in the application's bar and keeps its Window menu in step with the
 * open windows. The menu is rebuilt in the main bar first and then cloned into three other bars,
 * so changes made only to a copy are lost at the next rebuild. Quitting goes through a flag in the
 * shared settings, set once the windows have agreed.
 */
#include "menus/AppMenuBar.h"

#include <QVariant>
#include <algorithm>

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"

namespace {
bool isLocoWindow(const QWidget* w)
{
    // Compares class names through Qt's meta-object, so derived classes match too and the class's
    // header is not needed here.
    return w && w->inherits("WindowControlLoco");
}

void setCaption(MenuItem* item, const QString& text)
{
    if (item)
        item->Text = text;
}

void giveWindow(MenuItem* entry, QWidget* window, int position)
{
    entry->Text = window->windowTitle();
    // Marks the title as literal text, so that an ampersand in it is displayed and not taken as a
    // mnemonic.
    entry->PlainText = true;
    entry->Tag = position;
    entry->Window = window;
    entry->Enabled = true;
    entry->Checked = position == 0;
}

}  // namespace

MenuItem* AppMenuBar::MenuItemNamed(const QString& name) const
{
    return MenuBar ? MenuBar->Find(name) : nullptr;
}

MenuItem* AppMenuBar::MenuItemNamed(const QString& name, qint64 index) const
{
    return MenuBar ? MenuBar->Find(name, index) : nullptr;
}

#define TAVREL_DEFINE_ITEM(n)                                                                     \
    MenuItem* AppMenuBar::n() const { return MenuItemNamed(QStringLiteral(#n)); }
#define TAVREL_DEFINE_ARRAY(n)                                                                    \
    MenuItem* AppMenuBar::n(qint64 index) const { return MenuItemNamed(QStringLiteral(#n), index); }
// Each listed name becomes both the accessor and the string searched for, so it must match the
// item's name exactly.
TAVREL_APP_MENU_ITEMS(TAVREL_DEFINE_ITEM)
TAVREL_APP_MENU_ARRAYS(TAVREL_DEFINE_ARRAY)
#undef TAVREL_DEFINE_ITEM
#undef TAVREL_DEFINE_ARRAY

void AppMenuBar::SetMenuFensterSchliessenStandardText()
{
    setCaption(FileClose(), phrases().LanguageStringClose());
    menus::refreshViews();
}

void AppMenuBar::CheckWindowListMenu(QWidget*)
{
    CreateWindowListMenuItem();
    if (sensorListMenuRefresh)
        sensorListMenuRefresh();
}

void AppMenuBar::CreateWindowListMenuItem()
{
    MenuItem* menu = WindowListMenu();
    if (!menu || menu->Count() == 0)
        return;
    // Entry 0 is kept and reused. Were it removed as well, the check above would find an empty
    // menu next time and never fill it again.
    while (menu->Count() >= 2)
        menu->Remove(menu->Count() - 1);
    MenuItem* first = menu->Item(0);
    first->Window = nullptr;

    // A closed table window only hides and stays open, so it stays in the list too.
    const QList<QWidget*> windows = menus::openWindowsFrontToBack();
    if (windows.isEmpty()) {
        first->Text = phrases().LanguageStringNone();
        first->PlainText = false;
        first->Tag = -1;
        first->Enabled = false;
        first->Checked = false;
    } else {
        // Loco windows come last, after a separator, each group front to back.
        bool firstGiven = false;
        // Appended straight to the menu, which holds this array alone: looking for the array's
        // last member through the whole bar for every window would cost windows × items.
        auto newEntry = [menu] {
            auto entry = std::make_unique<MenuItem>(QStringLiteral("WindowListMenuItem"));
            // Taken before appending, so the index equals the entry's place in the menu; the
            // separator uses one up too.
            entry->Index = menu->Count();
            return menu->Append(std::move(entry));
        };
        auto list = [&](bool locos) {
            // The position counts through the whole window list, not the group. With a loco window
            // in front of two others of frame type 0, those get tags 1 and 2, and the loco window
            // follows the separator with tag 0 and the check mark.
            for (int pos = 0; pos < windows.size(); ++pos) {
                QWidget* w = windows[pos];
                if (isLocoWindow(w) != locos)
                    continue;
                // The first window takes the reused entry whatever its frame type; later ones are
                // listed only when the type is 0.
                if (!firstGiven) {
                    giveWindow(first, w, pos);
                    firstGiven = true;
                } else if (menus::frameType(w) == 0) {
                    giveWindow(newEntry(), w, pos);
                }
            }
        };
        list(false);
        if (std::any_of(windows.begin(), windows.end(), isLocoWindow)) {
            // With loco windows alone there is nothing to separate, and the first of them takes
            // entry 0.
            if (firstGiven) {
                MenuItem* separator = newEntry();
                separator->Text = QStringLiteral("-");
                separator->Tag = QVariant();
            }
            list(true);
        }
    }

    // The other bars show copies of this menu.
    for (::MenuBar* bar : std::initializer_list<::MenuBar*>{
             &MenuBarMetaInfos::instance(), &MenuBarCommunicateWindows::instance(),
             &MenuBarAboutBoxWindows::instance()}) {
        MenuItem* other = bar->Find(QStringLiteral("WindowListMenu"));
        if (!other)
            continue;
        while (other->Count() > 0)
            other->Remove(other->Count() - 1);
        for (int i = 0; i < menu->Count(); ++i)
            other->Append(menu->Item(i)->Clone());
    }
}

bool AppMenuBar::AskToQuit()
{
    // Once quitting is agreed, further calls succeed without asking again. The flag is therefore
    // set only after the windows have been asked; setting it earlier would make the next attempt
    // skip the questions after a cancel.
    if (settings().gAppIsQuitting)
        return true;
    if (!menus::askWindowsBeforeQuit())
        return false;
    settings().gAppIsQuitting = true;
    return true;
}
