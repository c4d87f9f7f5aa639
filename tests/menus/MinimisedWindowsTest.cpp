/*
 * Opens a window, minimises it, runs the command that should call it back, and checks that it is
 * restored, visible and active. The paths sit in one table of open and callBack functions: most go
 * through menus::dispatch, the table editor's rows through its button tasks. The recording channel
 * lasts for the whole run, the window cleanup object for one row.
 */
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <functional>

#include "RecordingChannel.h"
#include "TestSupport.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "platform/SingleWindow.h"
#include "shell/WindowPreferences.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "windows/help/WindowCVprogHelp.h"
#include "windows/help/WindowHelp.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"

namespace {
// Index -1 stands for an item outside any array; array entries pass their own index.
bool choose(const char* item, qint64 index = -1)
{
    return menus::dispatch(nullptr, QString::fromLatin1(item), index);
}

// Chooses the window's own entry of the Window menu, as the menu shows it when it opens.
void chooseInWindowMenu(QWidget* window)
{
    // The list is refreshed first, then searched by window pointer, since titles need not be
    // unique. The loop has no upper bound: it ends at the window's entry or at the first index
    // without one, where ASSERT_TRUE leaves the function.
    appMenus().CheckWindowListMenu(nullptr);
    for (qint64 i = 0;; ++i) {
        MenuItem* entry = appMenus().WindowListMenuItem(i);
        ASSERT_TRUE(entry) << "the Window menu does not list " << window->windowTitle().toStdString();
        if (entry->Window == window) {
            ASSERT_TRUE(choose("WindowListMenuItem", i));
            return;
        }
    }
}

QWidget* mfxWindow()
{
    return SingleWindow<WindowMfxProgramming>::existing();
}

// A table editor on two locos, the first selected, for the editor's hand-offs.
WindowMetaInfos* tableEditor()
{
    // The new editor is recognised by the window list growing by exactly one, and is taken from
    // its end. Any other growth gives null, which fails the row that asked for it.
    const auto before = WindowMetaInfos::AllWindows();
    files().OpenFile(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")));
    const auto after = WindowMetaInfos::AllWindows();
    if (after.size() != before.size() + 1)
        return nullptr;
    after.last()->ListBox1->SetListIndex(0);
    return after.last();
}

bool isActive(QWidget* w)
{
    // Activation comes from the window system some time after the request, so this polls for up to
    // 2000 ms instead of looking once.
    return testsupport::waitUntil([w] { return QApplication::activeWindow() == w; }, 2000);
}
}

// Every command that shows an existing window and brings it to the front brings back a window the
// user minimised: with no taskbar to click it would be lost otherwise.
TEST(MinimisedWindows, ComeBackThroughEveryCommandThatCallsThem)
{
    testsupport::RecordingChannel channel;  // loco windows ask the station on opening
    // The editor rows capture this by reference: open stores the editor here, and callBack runs
    // the same editor's button task again.
    QPointer<WindowMetaInfos> editor;
    const struct {
        const char* path;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> callBack;
    } paths[] = {
        {"Window menu, mfx window",
         [] { return choose("CommunicateCS2MfxCVProg") ? mfxWindow() : nullptr; },
         chooseInWindowMenu},
        {"Window menu, help window",
         [] { return choose("HelpMenuGeneralHelp") ? WindowHelp::Instance() : nullptr; }, chooseInWindowMenu},
        {"Connection > M4 CV programming",
         [] { return choose("CommunicateCS2MfxCVProg") ? mfxWindow() : nullptr; },
         [](QWidget*) { choose("CommunicateCS2MfxCVProg"); }},
        {"Help > How to use", [] { return choose("HelpMenuGeneralHelp") ? WindowHelp::Instance() : nullptr; },
         [](QWidget*) { choose("HelpMenuGeneralHelp"); }},
        {"Help > News", [] { return choose("HelpMenuGeneralHelp") ? WindowHelp::Instance() : nullptr; },
         [](QWidget*) { choose("HelpMenuGeneralNews"); }},
        {"Help > M4 CV programming",
         [] { return choose("HelpMenuGeneralM4CV") ? WindowCVprogHelp::Instance() : nullptr; },
         [](QWidget*) { choose("HelpMenuGeneralM4CV"); }},
        {"Preferences", [] { return choose("PreferencesMenuItem") ? WindowPreferences::instance() : nullptr; },
         [](QWidget*) { choose("PreferencesMenuItem"); }},
        {"loco entry", [] { return loco::NeuesControlLocoFenster(); },
         [](QWidget* w) { choose("ControlLocoItem", static_cast<WindowControlLoco*>(w)->pMenuItemEntry->Index); }},
        {"sensor-list entry",
         [] {
             // The first choice opens the list window; the menu entry then leads to it through its
             // Window pointer.
             choose("ComSensorListMenuItem", 0);
             MenuItem* entry = menus::sensorListItem(0);
             return entry ? entry->Window.data() : nullptr;
         },
         [](QWidget*) { choose("ComSensorListMenuItem", 0); }},
        {"table editor, help button",
         [&editor]() -> QWidget* {
             editor = tableEditor();
             if (!editor)
                 return nullptr;
             editor->ThisBevelButtonTask(6);
             return WindowHelp::exists() ? WindowHelp::Instance() : nullptr;
         },
         [&editor](QWidget*) { editor->ThisBevelButtonTask(6); }},
        {"table editor, loco to its control window",
         [&editor]() -> QWidget* {
             editor = tableEditor();
             if (!editor)
                 return nullptr;
             editor->ThisBevelButtonTask(7);
             return loco::GetControlLocoWindow(0x4006);
         },
         [&editor](QWidget*) { editor->ThisBevelButtonTask(7); }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        // Built anew for each row, so its cleanup runs before the next row opens anything.
        testsupport::ClosesItsWindows closesItsWindows;
        const QPointer<QWidget> window = p.open();
        // A failed ASSERT ends the whole test, so later rows do not run; a failed EXPECT lets the
        // loop go on.
        ASSERT_TRUE(window);
        window->showMinimized();
        // Without this check the row would also pass where the window never became minimised.
        ASSERT_TRUE(window->isMinimized());

        p.callBack(window);
        // The QPointer turns null if the command destroyed the window instead of restoring it.
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->isMinimized());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(isActive(window));
    }
}
