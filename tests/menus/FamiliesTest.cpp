#include <QAction>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "MenuOutline.h"
#include "app/App.h"
#include "menus/MenuBarView.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuRegistry.h"

TEST(FamiliesTest, TrackDiagramsAreShownAndRequestedAsNamed)
{
    QMainWindow window;
    MenuBarView* view = menus::installMenuBar(&window, *app().MenuBar);
    MenuItem* submenu = app().DownloadFileGleisbilderMenuItem();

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

TEST(FamiliesTest, SensorListEntriesAreMatchedOnTheirDevice)
{
    MenuItem* submenu = app().ComFeedbackSensorLists();
    const QList<menus::LinkS88Device> devices{{"53383801", "Link A"}, {"53383805", "Link B"}};
    menus::refreshLinkS88Items(devices);
    menus::refreshLinkS88Items(devices);
    EXPECT_EQ(outline(submenu), (QStringList{"ComSensorListMenuItem|Master-CS2 #0||0",
                                             "ComSensorListMenuItem|LinkS88 0x53383801 #1 (Link A)||1",
                                             "ComSensorListMenuItem|LinkS88 0x53383805 #5 (Link B)||2"}));

    // Found by device, not by caption: relabelling an entry does not lose it.
    MenuItem* b = menus::sensorListItem(5);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->DeviceUid, 0x53383805u);
    b->Text = "renamed";
    EXPECT_EQ(menus::sensorListItem(5, 0x53383805u), b);
    EXPECT_EQ(menus::sensorListItem(0), submenu->Item(0));
    EXPECT_EQ(menus::sensorListItem(7), nullptr);

    // An entry with a window survives a refresh without its device; the others go, the master
    // entry stays, and indexes follow positions.
    QWidget window;
    b->Window = &window;
    menus::refreshLinkS88Items({{"53383809", "Link C"}, {"zz", "not a UID"}});
    EXPECT_EQ(outline(submenu), (QStringList{"ComSensorListMenuItem|Master-CS2 #0||0",
                                             "ComSensorListMenuItem|renamed||1",
                                             "ComSensorListMenuItem|LinkS88 0x53383809 #9 (Link C)||2"}));

    MenuItem* added = menus::addSensorListItem(12, 0, "Sensors #12");
    EXPECT_EQ(menus::sensorListItem(12), added);
    b->Window = nullptr;
    menus::refreshLinkS88Items({});
    EXPECT_EQ(submenu->Count(), 1);
}

TEST(FamiliesTest, LocoEntriesAreReusedAfterTheirWindowCloses)
{
    app().MenusEvent_Open();
    EXPECT_FALSE(app().ControlLocoItem(0)->Visible);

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
    EXPECT_EQ(app().ControlLocoItem(2), nullptr);

    menus::releaseControlLocoItem(e1);
    menus::releaseControlLocoItem(e2);
}
