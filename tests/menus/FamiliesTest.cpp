#include <QAction>
#include <QMainWindow>
#include <gtest/gtest.h>
#include <memory>

#include "MenuOutline.h"
#include "channels/PingList.h"
#include "channels/SensorListMenu.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuBarView.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuRegistry.h"
#include "shell/AppMenus.h"

TEST(FamiliesTest, TrackDiagramsAreShownAndRequestedAsNamed)
{
    QMainWindow window;
    MenuBarView* view = menus::installMenuBar(&window, *appMenus().MenuBar);
    MenuItem* submenu = appMenus().DownloadFileGleisbilderMenuItem();

    const QStringList names{"Bahnhof & Hafen.cs2", "plan #2?.cs2", "../x.cs2"};
    menus::setGleisbilderList(names);
    menus::setGleisbilderList(names);  // a second reading replaces, it does not add
    ASSERT_EQ(submenu->Count(), 5);
    EXPECT_TRUE(submenu->Item(1)->isSeparator());
    EXPECT_FALSE(submenu->Item(1)->Enabled);
    EXPECT_EQ(menus::gleisbilderList(), names);
    for (int i = 0; i < submenu->Count(); ++i)
        EXPECT_EQ(submenu->Item(i)->Index, i);

    QAction* shown = view->actionFor("DownloadGleisbilderSubMenuItem", 2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "Bahnhof && Hafen.cs2");  // shows "&" instead of eating it

    EXPECT_EQ(menus::gleisbildRequestPath(2), "/config/gleisbilder/Bahnhof%20%26%20Hafen.cs2");
    EXPECT_EQ(menus::gleisbildRequestPath(3), "/config/gleisbilder/plan%20%232%3F.cs2");
    EXPECT_EQ(menus::gleisbildRequestPath(4), "/config/gleisbilder/..%2Fx.cs2");
    for (qint64 none : {0, 1, 5, -1})
        EXPECT_TRUE(menus::gleisbildRequestPath(none).isEmpty()) << none;

    menus::setGleisbilderList({});
    EXPECT_EQ(submenu->Count(), 1);
}

TEST(FamiliesTest, SensorListEntriesFollowThePingListAndKeepTheirDevice)
{
    QMainWindow window;
    MenuBarView* view = menus::installMenuBar(&window, *appMenus().MenuBar);
    MenuItem* submenu = appMenus().ComFeedbackSensorLists();
    const quint64 s88 = 0x53383800;
    const QString entry = QStringLiteral("ComSensorListMenuItem|");
    pingList().gPingResults = {{"53383801", "64", "5"}, {"53383802", "64", ""}, {"00001234", "80", "7"}};

    // Preparing the menus shows the LinkS88 modules; entries carry the device, not just a caption.
    appMenus().CheckWindowListMenu(nullptr);
    EXPECT_EQ(outline(submenu), (QStringList{entry + "Master-CS2 #0||0", entry + "LinkS88 0x53383801 #1 (5)||1",
                                             entry + "LinkS88 0x53383802 #2 ()||2"}));
    MenuItem* first = submenu->Item(1);
    EXPECT_EQ(first->DeviceUid, s88 + 1);
    EXPECT_EQ(first->DeviceId, 5);
    EXPECT_EQ(submenu->Item(2)->DeviceUid, s88 + 2);
    EXPECT_EQ(submenu->Item(2)->DeviceId, -1);
    EXPECT_EQ(menus::sensorListItem(5), first);
    EXPECT_EQ(menus::sensorListItem(5, s88 + 1), first);
    EXPECT_EQ(menus::sensorListItem(5, s88 + 2), nullptr);

    // The sensor lists answer the entries, so they are shown enabled.
    view->bringUpToDate();
    QAction* shown = view->actionFor("ComSensorListMenuItem", 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "LinkS88 0x53383801 #1 (5)");
    EXPECT_TRUE(shown->isEnabled());

    // An unchanged device keeps its entry across refreshes, even under another caption.
    first->Text = "renamed";
    appMenus().CheckWindowListMenu(nullptr);
    EXPECT_EQ(submenu->Item(1), first);
    EXPECT_EQ(first->Text, "LinkS88 0x53383801 #1 (5)");

    // A sensor list opened from the entry without an id stays with it when the id arrives; the
    // id brings a further entry for the same module.
    auto sensorList = std::make_unique<QWidget>();
    sensorListMenu().gComSensorListMenuItems[2].tag = sensorList.get();
    pingList().gPingResults[1].id = "3";
    appMenus().CheckWindowListMenu(nullptr);
    EXPECT_EQ(outline(submenu), (QStringList{entry + "Master-CS2 #0||0", entry + "LinkS88 0x53383802 #2 ()||1",
                                             entry + "LinkS88 0x53383801 #1 (5)||2",
                                             entry + "LinkS88 0x53383802 #2 (3)||3"}));
    EXPECT_EQ(submenu->Item(1)->Window, sensorList.get());
    EXPECT_EQ(submenu->Item(2), first);
    EXPECT_EQ(menus::sensorListItem(3, s88 + 2), submenu->Item(3));

    // Once the list is closed and the modules are gone, only the station's entry is left.
    sensorList.reset();
    pingList().gPingResults.clear();
    appMenus().CheckWindowListMenu(nullptr);
    EXPECT_EQ(outline(submenu), QStringList{entry + "Master-CS2 #0||0"});
    EXPECT_EQ(sensorListMenu().gComSensorListMenuItems.size(), 1);

    MenuItem* added = menus::addSensorListItem(12, 0, "Sensors #12");
    EXPECT_EQ(menus::sensorListItem(12), added);
    EXPECT_EQ(added->Index, 1);
    submenu->Remove(1);
}

TEST(FamiliesTest, LocoEntriesAreReusedAfterTheirWindowCloses)
{
    appMenuCommands().MenusEvent_Open();
    EXPECT_FALSE(appMenus().ControlLocoItem(0)->Visible);

    QWidget w1, w2, w3, w4;
    MenuItem* e1 = menus::takeControlLocoItem(&w1, 200);
    MenuItem* e2 = menus::takeControlLocoItem(&w2, 200);
    ASSERT_TRUE(e1 && e2);
    EXPECT_EQ(e1->Index, 0);
    EXPECT_EQ(e2->Index, 1);
    EXPECT_TRUE(e1->Visible);
    menus::setControlLocoItemCaption(e1, "BR 01 & Tender");
    EXPECT_EQ(e1->Text, "BR 01 & Tender");

    menus::releaseControlLocoItem(e1);
    EXPECT_EQ(e1->Text, "empty window");
    EXPECT_FALSE(e1->Visible);
    EXPECT_EQ(menus::controlLocoWindows(), QList<QWidget*>{&w2});

    EXPECT_EQ(menus::takeControlLocoItem(&w3, 200), e1);  // the freed entry, not a new one
    EXPECT_EQ(menus::takeControlLocoItem(&w4, 1), nullptr);  // index 2 is over the limit
    EXPECT_EQ(appMenus().ControlLocoItem(2), nullptr);

    menus::releaseControlLocoItem(e1);
    menus::releaseControlLocoItem(e2);
}
