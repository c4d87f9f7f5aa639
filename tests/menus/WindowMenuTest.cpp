/*
 * Checks the Window menu's list of open windows: order, check mark, separator, the copies in other
 * bars, and what choosing an entry does. The tests open plain Qt windows, set the front order
 * themselves through noteFront, call refresh() and read the main bar back as one string. The moc
 * include at the end is needed because a class with Q_OBJECT is defined in this source file.
 */
#include <QMainWindow>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

#include "MenuOutline.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBars.h"
#include "menus/MenuRegistry.h"
#include "menus/WindowOrder.h"
#include "shell/AppMenus.h"

namespace {
// Stands in for the loco control window: the Window menu lists those last.
class WindowControlLoco : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
};

struct Entry {
    QString caption;
    bool checked;
    bool enabled;
};

// Copies the values out, so the snapshot does not depend on the items after a later refresh.
std::vector<Entry> windowMenu(MenuItem& bar)
{
    std::vector<Entry> out;
    MenuItem* menu = bar.Find("WindowListMenu");
    for (int i = 0; i < menu->Count(); ++i)
        out.push_back({menu->Item(i)->Text, menu->Item(i)->Checked, menu->Item(i)->Enabled});
    return out;
}

// A checked entry gets "*", a disabled one "(off)", and a separator reads as its caption "-":
// "Start*, -, BR 01".
QString describe(MenuItem& bar)
{
    QStringList parts;
    for (const Entry& e : windowMenu(bar))
        parts.append(e.caption + (e.checked ? "*" : "") + (e.enabled ? "" : "(off)"));
    return parts.join(", ");
}

class WindowMenuTest : public ::testing::Test {
protected:
    template <class W = QMainWindow>
    W* open(const QString& title)
    {
        // The fixture owns the window, so the returned pointer is good until close() or
        // windows.clear(). Calling noteFront by hand fixes the order without waiting for the
        // window system to activate anything.
        auto* w = new W;
        w->setWindowTitle(title);
        w->show();
        menus::noteFront(w);
        windows.emplace_back(w);
        return w;
    }
    void refresh() { appMenus().CheckWindowListMenu(nullptr); }
    // Destroys the window by dropping its owner, unlike QWidget::close(), which by default only
    // hides it.
    void close(QWidget* w)
    {
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                                     [w](const auto& p) { return p.get() == w; }),
                      windows.end());
    }
    void TearDown() override
    {
        windows.clear();
        // The language outlasts the test, so it goes back to 0, under which the placeholder reads
        // "none".
        appMenuCommands().SetLanguage(0);
    }
    std::vector<std::unique_ptr<QWidget>> windows;
};
}  // namespace

TEST_F(WindowMenuTest, ListsWindowsFrontFirstWithLocoWindowsLast)
{
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "none(off)");
    EXPECT_EQ(appMenus().WindowListMenuItem(0)->Tag.toInt(), -1);
    appMenuCommands().SetLanguage(2);
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "keine(off)");
    appMenuCommands().SetLanguage(0);

    QWidget* start = open("Start");
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "Start*");

    QWidget* loco = open<WindowControlLoco>("BR 01");
    menus::noteFront(start);
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "Start*, -, BR 01");

    // Even in front, the loco window stays below the separator; only the check mark moves to it.
    menus::noteFront(loco);
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "Start, -, BR 01*");

    open("Editor & more");
    open("Traffic");
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "Traffic*, Editor & more, Start, -, BR 01");
    EXPECT_TRUE(appMenus().WindowListMenuItem(1)->PlainText);  // "&" is shown, not a mnemonic

    // A modal dialog behind the first entry is no document window.
    auto* dialog = open("Modal");
    dialog->setWindowModality(Qt::ApplicationModal);
    // The dialog was noted in front just before, so it would come second now if it were listed.
    menus::noteFront(start);
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "Start*, Traffic, Editor & more, -, BR 01");

    windows.clear();
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "none(off)");
    // The earlier entries and the separator are gone from the menu, not merely hidden.
    EXPECT_EQ(appMenus().MenuBar->Find("WindowListMenu")->Count(), 1);
}

TEST_F(WindowMenuTest, OnlyLocoWindowsNeedNoSeparator)
{
    open<WindowControlLoco>("A");
    open<WindowControlLoco>("B");
    QWidget* c = open<WindowControlLoco>("C");
    // All three belong to the group listed last, so there is nothing to separate them from; within
    // the group the front order still holds.
    menus::noteFront(c);
    refresh();
    EXPECT_EQ(describe(*appMenus().MenuBar), "C*, B, A");
}

TEST_F(WindowMenuTest, OtherBarsHoldCopiesOfExactlyTheMainEntries)
{
    open("One");
    open("Two");
    open<WindowControlLoco>("Loco");
    refresh();
    const QStringList main = outline(appMenus().MenuBar->Find("WindowListMenu"));
    // Two ordinary windows, the separator and the loco window, so the copies are compared with a
    // list that has every kind of line.
    ASSERT_EQ(main.size(), 4);
    for (MenuBar* bar : std::initializer_list<MenuBar*>{&MenuBarMetaInfos::instance(),
                                                        &MenuBarCommunicateWindows::instance(),
                                                        &MenuBarAboutBoxWindows::instance()})
        EXPECT_EQ(outline(bar->Find("WindowListMenu")), main) << bar->ClassName().toStdString();
}

TEST_F(WindowMenuTest, ChoosingAnEntryShowsItsWindowEvenAfterTheOrderChanged)
{
    QWidget* a = open("A");
    QPointer<QWidget> b = open("B");
    refresh();  // B first, A second
    ASSERT_EQ(appMenus().WindowListMenuItem(1)->Text, "A");

    // Another window comes to the front before the entry is chosen: positions shift, the entry
    // still means A.
    open("C");
    // No refresh since C opened: counted from the front, position 1 would now be B, but the entry
    // must still lead to A.
    ASSERT_TRUE(menus::dispatch(nullptr, "WindowListMenuItem", 1));
    EXPECT_EQ(menus::frontWindow(), a);

    // A clone in another bar reaches the same window.
    refresh();
    // Choosing A made the order A, C, B, so B is entry 2 after the refresh.
    MenuItem* cloneOfB = MenuBarMetaInfos::instance().Find("WindowListMenuItem", 2);
    ASSERT_TRUE(cloneOfB);
    ASSERT_EQ(cloneOfB->Text, "B");
    ASSERT_TRUE(menus::choose(nullptr, *cloneOfB));
    EXPECT_EQ(menus::frontWindow(), b.data());

    // A window closed since the last refresh: choosing its entry does nothing.
    close(b);
    ASSERT_TRUE(b.isNull());
    QWidget* front = menus::frontWindow();
    EXPECT_TRUE(menus::dispatch(nullptr, "WindowListMenuItem", 0));
    EXPECT_EQ(menus::frontWindow(), front);
}

TEST_F(WindowMenuTest, AHiddenWindowStaysListedAndComesBackWhenChosen)
{
    // A table window that is closed only hides: it is still open and stays in the menu.
    QWidget* table = open("loks.cs2");
    // This property separates the table from Preferences below: both get hidden, but only the
    // marked window stays listed.
    table->setProperty("keptOpenWhenHidden", true);
    open("Start");
    open("Preferences")->hide();  // an ordinary hidden window is not open
    table->hide();
    refresh();
    // Preferences was noted in front after Start, yet Start has the check mark, since an unlisted
    // window takes no place.
    EXPECT_EQ(describe(*appMenus().MenuBar), "Start*, loks.cs2");
    ASSERT_TRUE(menus::dispatch(nullptr, "WindowListMenuItem", 1));
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(menus::frontWindow(), table);
}

#include "WindowMenuTest.moc"
