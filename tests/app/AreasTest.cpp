#include <QPointer>
#include <QSet>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "setup/WindowUDPSetup.h"
#include "shell/WindowMain.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "windows/devices/WindowCS2Specials.h"
#include "windows/json/JsonViewer.h"
#include "windows/json/WindowJSONtree.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"
#include "windows/sender/WindowDirectSending.h"
#include "windows/stopwatch/WindowStopWatch.h"
#include "windows/trafficlog/WindowEthernetProtocol.h"

namespace {
// Items of windows that are not built yet; each goes from this list when its window lands.
const QSet<QString> kNotBuiltYet = {};

// Items of a shared bar that no window showing it answers: they stay disabled.
const QSet<QString> kMainBarUnanswered = {"FileSave",         "FileSaveAs", "EditUndo", "EditPaste",
                                          "EditShowInWindow", "EditCopyAllWithHeader"};
const QSet<QString> kTableBarUnanswered = {"EditDeselectAll", "ViewZommDefault"};
const QSet<QString> kCommunicateBarUnanswered = {"EditUndo", "EditPaste", "EditDeselectAll"};

// Names of the items in `bar` that neither the application nor one of `windows` answers. Submenu
// titles, separators and the quit item need no handler of their own.
QStringList unanswered(MenuBar& bar, const QList<QWidget*>& windows, const QSet<QString>& notBuilt)
{
    QStringList missing;
    bar.ForEach([&](MenuItem& item) {
        if (&item == &bar || item.Count() > 0 || item.isSeparator() || item.ItemKind == MenuItem::Kind::Quit)
            return;
        if (kNotBuiltYet.contains(item.Name) || notBuilt.contains(item.Name) || missing.contains(item.Name))
            return;
        bool answered = menus::hasHandler(nullptr, item.Name);
        for (QWidget* w : windows)
            answered = answered || menus::hasHandler(w, item.Name);
        if (!answered)
            missing << item.Name;
    });
    return missing;
}
}

// Everything the program installs at start is installed in the tests too, so every item of every
// bar a window shows reaches a handler, through the application or a window that shows the bar.
TEST(Areas, EveryMenuItemHasAHandler)
{
    testsupport::ClosesItsWindows closesItsWindows;
    QPointer<WindowMain> start = WindowMain::instance();
    QPointer<WindowUDPSetup> setupWindow = WindowUDPSetup::instance();
    QPointer<WindowEthernetProtocol> trafficLog = WindowEthernetProtocol::instance();
    QPointer<WindowMetaInfos> table = WindowMetaInfos::ShowTableInWindow(files().NewStationTable());
    ASSERT_TRUE(table);
    QPointer<WindowJSONtree> json = jsonviewer::ShowDocument(QStringLiteral("{}"), QStringLiteral("a.json"));
    QPointer<WindowKeyboard> mm2Keyboard = keyboard::ShowSingleKeyboard(QStringLiteral("MM2"));
    QPointer<WindowStopWatch> stopWatch = WindowStopWatch::instance();
    QPointer<WindowCS2Specials> devices = WindowCS2Specials::instance();
    QPointer<WindowDirectSending> sender = WindowDirectSending::Instance();
    QPointer<WindowMfxProgramming> mfxWindow = mfx::ShowMfxProgrammingWindow();

    // The main bar shows the recalculation item only while a table editor is in front.
    EXPECT_EQ(unanswered(MenuBar1::instance(), {start, table, mfxWindow}, kMainBarUnanswered).join(' ').toStdString(), "");
    EXPECT_EQ(unanswered(MenuBarMetaInfos::instance(), {table, json}, kTableBarUnanswered).join(' ').toStdString(), "");
    EXPECT_EQ(unanswered(MenuBarCommunicateWindows::instance(),
                         {setupWindow, trafficLog, mm2Keyboard, stopWatch, devices, sender}, kCommunicateBarUnanswered)
                  .join(' ')
                  .toStdString(),
              "");
    files().stationTables.clear();
}
