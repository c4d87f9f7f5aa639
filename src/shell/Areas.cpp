#include "shell/Areas.h"

#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "platform/ZlibModule.h"
#include "setup/SetupWindows.h"
#include "shell/App.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "windows/calculators/Calculators.h"
#include "windows/devices/DevicesWindows.h"
#include "windows/help/HelpWindows.h"
#include "windows/json/JsonViewer.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/loco/LocoWindows.h"
#include "windows/recalc/WindowSheetValueRecalc.h"
#include "windows/sender/SenderWindows.h"
#include "windows/stopwatch/WindowStopWatch.h"
#include "windows/trafficlog/TrafficLogWindows.h"

void InstallAreas(App&)
{
    // The application object's constructor has already joined its own parts: the application
    // menu bar with the language, window-list, about and preferences commands, the file-menu and
    // download commands, and the connection's receivers of the reply parser.

    // The platform layer reports through the application's message boxes.
    zlibModule::Reporter zlib;
    zlib.missing = [](const QString& report) {
        helpers().ErrorMsgBox(report + phrases().LanguageStringRequiresZLIB());
    };
    zlib.exception = [](const std::exception* e, const QString& place) {
        if (e)
            helpers().HandleException(e, place);
        else
            helpers().HandleException(place);
    };
    zlibModule::setReporter(std::move(zlib));

    // Completed configuration data streams go to the station-file tables.
    connection().responseToDataAvailableHook = [](qint64 code, const QByteArray& bytes, qint64 kind, const QString& name,
                                                 const can::StreamDamage& damage) {
        files().ResponseToDataAvailable(code, bytes, kind, name, damage);
    };

    // Menu commands of the tool windows.
    setup::InstallAppMenuHandlers();
    calculators::InstallMenuHandlers();
    help::InstallHelpWindows();
    sender::InstallSenderWindow();
    // The log itself stands with the channels and collects without its window.
    trafficlog::InstallTrafficLogWindow();
    jsonviewer::InstallJsonViewer();
    recalc::InstallRecalcSheet();

    // The station devices window: its menu command and the bus reports it shows.
    devices::InstallDevicesWindow();

    // The mfx programming window of the Communicate menu.
    mfx::InstallMfxWindow();

    // Loco windows: the table editor's loco rows open and find them.
    loco::InstallLocoWindows();

    // Keyboards, sensor lists and the stop watch they trigger.
    keyboard::InstallKeyboardWindows();
    WindowStopWatch::Install();

    // The table editor shows the opened and received tables and serves their channel requests.
    WindowMetaInfos::InstallAsTableWindow();
}
