#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include "base/BaseSettings.h"

// The program's settings store: every `g…` setting, public, with its default as the initialiser.
// What the wire level, the station-file format and the mfx decoder read comes from BaseSettings,
// which carries nothing of Qt's Gui; the rest is grouped by the area that mainly uses it. The
// preferences file reads and writes the stored ones (see PreferencesFile.cpp for which, and under
// which key).
struct AppSettings : BaseSettings {
    // --- program ---------------------------------------------------------------------------------
    bool gAppIsQuitting = false;
    bool gDebugging = false;
    QString gAppName = QStringLiteral("TVRL");
    // The running version as text; the news is shown again when the stored one differs.
    QString gMyVersion = QStringLiteral("0.2.2");
    bool gNewsRead = false;
    // Operating system name and version, recorded at start.
    QString gOSVersion;
    // Files named on the command line (a file manager passes all the files chosen together),
    // opened in order once the start-up is done.
    QStringList gCommandLineFiles;

    // --- start window -------------------------------------------------------------------------
    qint64 gWindowMainWidth = 600;
    qint64 gWindowMainHeight = 420;

    // --- recent files ---------------------------------------------------------------------------
    qint64 gMenuSizeRecentFiles = 15;
    qint64 gStartupLoadLastRecent = 0;

    // --- connection: device and network -------------------------------------------------------
    qint64 gEthernetProtocol = -1;  // 0 TCP, 1 UDP, -1 none chosen
    qint64 gSyntax = 61;            // 51 TCP, 61 UDP, 201 serial
    bool gUseEthernet = true;
    QString gEthernetAddr;
    qint64 gEthernetPort = 15731;
    qint64 gEthernetTryToStartup = 0;
    qint64 gEthernetTryToReconnect = 30;
    qint64 gBroadcastPortOut = 15731;
    qint64 gBroadcastPortIn = 15730;
    bool gBroadcastUsePortOut = true;
    bool gBroadcastUsePortIn = true;
    bool gBroadCastAcceptInAtPortOut = false;
    bool gBroadCastAcceptInAtPortIn = true;
    bool gBroadCastAcceptInFromAll = true;
    bool gBroadCastAcceptInFromRemote = true;
    bool gBroadCastAcceptInFrom255 = true;
    bool gBroadCastAcceptInFromLocal = false;
    bool gBroadCastOutTo255 = false;
    bool gBroadcastAcceptPing = false;
    bool gWindowUDPSetupOnStart = true;

    // --- connection: serial adapter -------------------------------------------------------------
    qint64 gComPort = -1;
    qint64 gComPortCount = 0;
    QString gComPortName = QStringLiteral("no port selected");
    qint64 gComBaud = 17;           // row of the baud table, 17 = 500000
    qint64 gComBits = 3;            // 0..3 = 5..8 data bits
    qint64 gComParity = 0;          // 0 none, 1 odd, 2 even
    qint64 gComStop = 2;            // 0 = 1, 1 = 1.5, 2 = 2 stop bits
    bool gComCTS = false;
    bool gComDTR = false;
    bool gComInitByBreak = true;
    bool gComInitIncludesReset = true;
    bool gComLeaveDTROnClose = false;
    qint64 gComDelayTicksByte = 6;

    // --- connection: protocol behaviour and timing ----------------------------------------------
    qint64 gDelayTicksCommand = 1;
    qint64 gDelayTicksMagnetAus = 9;
    bool gSyntaxCS2AutomaticBootAfterInit = true;
    bool gSyntaxCS2IgnoreCmdMfxSeek = false;
    bool gSyntaxEmergencySpeedUse = true;
    bool gSyntaxSendAutomaticCS2Ping = false;
    qint64 gSyntaxTimerLookingForCS2Abfragekanaele = 6;   // seconds, 0 or less: no polling
    qint64 gSyntaxTimerLookingForCS2FuelActual = 2;       // seconds
    qint64 gEtherProtFensterClearingLimit = 5000;

    // --- station files --------------------------------------------------------------------------
    // HTTP fetches from the station: a stalled server must not hang the program, and a
    // runaway body must not eat the memory.
    qint64 gHttpTimeoutSeconds = 30;
    qint64 gHttpMaxBodyBytes = 64 * 1024 * 1024;

    // --- table editor ----------------------------------------------------------------------------
    bool gSelectAllIncludesHeader = false;

    // --- loco icon search paths (ten rows of the set-up window's list) --------------------------
    QVector<bool> gCS3IconPathsUseIt = QVector<bool>(10, false);
    QStringList gCS3IconPathsNames = QStringList(QVector<QString>(10));
    QStringList gCS3IconPathsPaths = QStringList(QVector<QString>(10));

    // --- loco windows ------------------------------------------------------------------------------
    qint64 gControlFensterMax = 200;
    qint64 gControlFensterX0 = 300;
    qint64 gControlFensterY0 = 450;
    qint64 gControlFensterCount = 0;
    qint64 gControlLocoMenuItemCount = 1;
    QColor gControlFensterColorButtonDefault = QColor(222, 222, 222);
    QColor gControlFensterColorButtonActive = QColor(255, 73, 0);

    // --- keyboards -----------------------------------------------------------------------------------
    bool gKeybFensterMagnifierVisible = false;
    QColor gKeybFensterMagnifierBackColor = QColor(255, 255, 202);
    QColor gKeybFensterMagnifierTextColor = QColor(0, 0, 0);

    // --- stop watch ------------------------------------------------------------------------------------
    qint64 gStoppuhrFensterX0 = 580;
    qint64 gStoppuhrFensterY0 = 40;
    qint64 gStoppuhrFensterWidth = 400;
    qint64 gStoppuhrFensterHeight = 360;
    qint64 gStoppuhrFensterTextSize = 10;
    qint64 gStoppuhrFensterDistance = 0;
    qint64 gStoppuhrFensterUnit = 0;
    qint64 gStoppuhrFensterScale = 87;
    qint64 gStoppuhrFensterStartGeraetekenner = 0;
    qint64 gStoppuhrFensterStopGeraetekenner = 0;
    qint64 gStoppuhrFensterStartSensor = 0;
    qint64 gStoppuhrFensterStopSensor = 0;
    qint64 gStoppuhrFensterStartSenseMode = 0;
    qint64 gStoppuhrFensterStopSenseMode = 0;

    // --- pictures, colours and pickers -----------------------------------------------------------
    qint64 gColorDepthToolbarButtons = 32;
    qint64 gColorDepthInternalGBSPicts = 32;
    QVector<QColor> gListBackColorFocussed = {QColor(0xCF, 0xFF, 0xAD), QColor(0xFF, 0xFF, 0xFF)};
    QVector<QColor> gListBackColorBehind = {QColor(0xDF, 0xFF, 0xBD), QColor(0xFF, 0xFF, 0xFF)};
    QString gIconResult;
    bool gIconPopupWithText = false;
};
