/*
 * Holds program-wide state as plain data members whose in-class initialisers form a complete
 * working set of defaults before anything is loaded. There are no setters, so a write takes effect
 * at once, with no range check, no notification and no locking here. Several settings describe one
 * thing together, such as transport, serial port or icon path rows, and the code that changes one
 * has to keep its partners in step. The long run of text members supplies the words and column
 * lists of the station files, where exact spelling and letter case matter.
 */
#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// The program's settings store: every `g…` setting, public, with its default as the initialiser.
// Grouped by the area that mainly uses it; the preferences file reads and writes the stored ones
// (see PreferencesFile.cpp for which, and under which key).
struct AppSettings {
    // --- program and language ---------------------------------------------------------------
    // 0 English, 1 French, 2 German, 3 Italian, 4 Dutch, 5 Swedish, 6 Spanish, 7 Danish,
    // 8 Portuguese, 9 Norwegian, 11 Japanese (25 Polish, 26 Hungarian in some phrases).
    // The constructor replaces the default with the system language.
    qint64 gLanguage = 0;
    // Starts false, like the other run-state flags here, so code that runs before start-up has
    // finished sees a program that is not quitting.
    bool gAppIsQuitting = false;
    bool gDebugging = false;
    QString gAppName = QStringLiteral("TVRL");
    // These three are compile-time constants shared by all instances, so loading settings cannot
    // alter them. gMyVersion below spells the same numbers as a separate literal and is not
    // derived from them: going to 0.2.3 means changing both BugVersion and the text.
    static constexpr qint64 MajorVersion = 0;
    static constexpr qint64 MinorVersion = 2;
    static constexpr qint64 BugVersion = 2;
    // The running version as text; the news is shown again when the stored one differs.
    QString gMyVersion = QStringLiteral("0.2.2");
    bool gNewsRead = false;
    // Operating system name and version, recorded at start.
    QString gOSVersion;
    // Station file given on the command line, opened once the start-up is done.
    QString gCommandLineFile;

    // --- start window -------------------------------------------------------------------------
    qint64 gWindowMainWidth = 600;
    qint64 gWindowMainHeight = 420;

    // --- recent files ---------------------------------------------------------------------------
    qint64 gMenuSizeRecentFiles = 15;
    qint64 gStartupLoadLastRecent = 0;

    // --- connection: device and network -------------------------------------------------------
    qint64 gDevice = 13;            // 13 (and 14) station over the network, 9 serial CAN adapter
    // Device, protocol and syntax are independent numbers that must agree: TCP is 0 here with 51
    // in gSyntax, UDP is 1 with 61. The defaults pair "none chosen" with the UDP syntax, so
    // gSyntax alone does not show that a protocol was picked.
    qint64 gEthernetProtocol = -1;  // 0 TCP, 1 UDP, -1 none chosen
    qint64 gSyntax = 61;            // 51 TCP, 61 UDP, 201 serial
    bool gUseEthernet = true;
    QString gEthernetAddr;
    qint64 gEthernetCard = 0;
    // Equal to gBroadcastPortOut by default but stored separately, so changing one leaves the
    // other at 15731.
    qint64 gEthernetPort = 15731;
    qint64 gEthernetTryToStartup = 0;
    qint64 gEthernetTryToReconnect = 30;
    qint64 gBroadcastPortOut = 15731;
    qint64 gBroadcastPortIn = 15730;
    // The use flags are kept apart from the port numbers, so a direction can be switched off
    // without losing its port.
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
    qint64 gBroadcastCS2Hash = 0x0300;
    bool gWindowUDPSetupOnStart = true;

    // --- connection: serial adapter -------------------------------------------------------------
    qint64 gComPort = -1;
    // The state without a port is spread over three fields: number -1, count 0 and the placeholder
    // name below. The name is not empty in that state, so test gComPort rather than the text.
    qint64 gComPortCount = 0;
    QString gComPortName = QStringLiteral("no port selected");
    // An index, not a rate: storing 500000 here would point far outside the table.
    qint64 gComBaud = 17;           // row of the baud table, 17 = 500000
    // The number of data bits is this value plus 5, so 3 gives 8.
    qint64 gComBits = 3;            // 0..3 = 5..8 data bits
    qint64 gComParity = 0;          // 0 none, 1 odd, 2 even
    // Stop bits are 1 plus half this value. With the defaults a byte takes 1 start, 8 data and 2
    // stop bits, 11 in all, which is 22 microseconds at 500000 baud.
    qint64 gComStop = 2;            // 0 = 1, 1 = 1.5, 2 = 2 stop bits
    bool gComCTS = false;
    bool gComDTR = false;
    bool gComInitByBreak = true;
    bool gComInitIncludesReset = true;
    bool gComLeaveDTROnClose = false;
    // Counted in ticks, the unit of AppHelpers::gmWaitTicks, not in milliseconds; the polling
    // intervals further down are in seconds.
    qint64 gComDelayTicksByte = 6;

    // --- connection: protocol behaviour and timing ----------------------------------------------
    qint64 gDelayTicksCommand = 1;
    qint64 gDelayTicksMagnetAus = 9;
    qint64 gSyntaxCS2LastGleisProtokolleFreischalten = 7;
    bool gSyntaxCS2AutomaticBootAfterInit = true;
    bool gSyntaxCS2IgnoreCmdMfxSeek = false;
    bool gSyntaxCS2IgnoreSensorEvents = false;
    bool gSyntaxCS2ReplyToPing = true;
    bool gSyntaxEmergencySpeedUse = true;
    bool gSyntaxSendAutomaticCS2Ping = false;
    qint64 gSyntaxTimerLookingForCS2Abfragekanaele = 6;   // seconds, 0 or less: no polling
    qint64 gSyntaxTimerLookingForCS2FuelActual = 2;       // seconds
    qint64 gEtherProtFensterClearingLimit = 5000;

    // --- station files --------------------------------------------------------------------------
    // HTTP fetches from the station: a stalled server must not hang the program, and a
    // runaway body must not eat the memory.
    qint64 gHttpTimeoutSeconds = 30;
    // The product is 67108864 and is computed as int before it widens to qint64. A limit of 2048
    // MB written the same way would overflow int, so a larger value needs a 64-bit first factor.
    qint64 gHttpMaxBodyBytes = 64 * 1024 * 1024;

    // --- station files and the table editor ------------------------------------------------------
    bool gCreateBackupsWhenSaving = true;
    // The suffix carries its own dot, as the two below do, so it is appended without a separator.
    // QString compares case-sensitively by default, so ".cs2" does not equal ".CS2".
    QString gFileTypeBackup = QStringLiteral(".bak");
    QString gMetaFileTypeExtensionCS2 = QStringLiteral(".CS2");
    QString gMetaFileTypeExtensionCV = QStringLiteral(".CV");
    bool gSelectAllIncludesHeader = false;
    bool gMetaAddGleisBildCoords = true;

    QString gMetaFileIDAdapter6021 = QStringLiteral("adapter6021");
    QString gMetaFileIDFahrstrassen = QStringLiteral("fahrstrassen");
    // This word begins with the whole of gMetaFileIDGleisBild, so a prefix test for "gleisbild"
    // matches both kinds. Compare the full word or test the longer one first; "geraet" and
    // "geraete" overlap in the same way.
    QString gMetaFileIDSeiteGleisBild = QStringLiteral("gleisbildseite");
    QString gMetaFileIDGleisBild = QStringLiteral("gleisbild");
    QString gMetaFileIDLokomotive = QStringLiteral("lokomotive");
    QString gMetaFileIDLokliste = QStringLiteral("lokliste");
    QString gMetaFileIDMagnetartikel = QStringLiteral("magnetartikel");
    QString gMetaFileIDMobilStationen = QStringLiteral("mobilstationen");
    QString gMetaFileIDPendelzug = QStringLiteral("pendelzug");
    // The only file ID here with a capital letter; lower-casing an ID before comparing would miss
    // it.
    QString gMetaFileIDPrefs = QStringLiteral("Preferences");
    QString gMetaFileIDConnect6021 = QStringLiteral("connect6021");
    QString gMetaFileIDCS1 = QStringLiteral("cs1");
    QString gMetaFileIDAutomatik = QStringLiteral("automatik");
    QString gMetaFileIDGeraete = QStringLiteral("geraete");
    QString gMetaFileIDCVGruppe = QStringLiteral("cvgruppe");
    QString gMetaFileIDCVImage = QStringLiteral("cvimage");
    QString gMetaFileIDGeraetVRS = QStringLiteral("geraet");
    QString gMetaFileIDmfxCS2 = QStringLiteral("mfxcs2");

    QString gMetaEntryAdapter = QStringLiteral("adapter");
    QString gMetaEntryFahrstrasse = QStringLiteral("fahrstrasse");
    QString gMetaEntryElement = QStringLiteral("element");
    QString gMetaEntrySeite = QStringLiteral("seite");
    // Same text as gMetaFileIDLokomotive, so the word alone does not tell a file kind from an
    // entry; the place where it was read has to decide.
    QString gMetaEntryLokomotive = QStringLiteral("lokomotive");
    QString gMetaEntryLok = QStringLiteral("lok");
    QString gMetaMS2indextag = QStringLiteral(".idx");
    QString gMetaEntryMagnetartikel = QStringLiteral("artikel");
    QString gMetaEntryMobilstation = QStringLiteral("mobilstation");
    // Same text as gMetaEntryLok. In a chain of comparisons the first of the two wins, so the file
    // kind must be known before the entry is interpreted.
    QString gMetaEntryPendelzug = QStringLiteral("lok");
    QString gMetaEntryPage = QStringLiteral("page");
    QString gMetaEntryUsedLoks = QStringLiteral("usedLoks");
    QString gMetaEntryLruLoks = QStringLiteral("lruLoks");
    QString gMetaEntryConnect = QStringLiteral("connect");
    QString gMetaEntryCentralstation = QStringLiteral("centralstation");
    QString gMetaEntryCentralstationen = QStringLiteral("centralstationen");
    QString gMetaEntryCS1 = QStringLiteral("cs1");
    QString gMetaEntryDevice = QStringLiteral("device");
    QString gMetaEntryGruppe = QStringLiteral("gruppe");
    QString gMetaEntryBlock = QStringLiteral("block");
    QString gMetaEntryGeraet = QStringLiteral("geraet");
    QString gMetaEntryStruct = QStringLiteral("struct");
    QString gMetaEntryCVprg = QStringLiteral("prg");
    QString gMetaEntryCVreg = QStringLiteral("reg");
    QString gMetaEntryTyp = QStringLiteral("typ");
    // Same text as gMetaEntryMagnetartikel, with the same need for context.
    QString gMetaEntryArtikel = QStringLiteral("artikel");
    QString gMetaEntryDauer = QStringLiteral("dauer");
    QString gMetaEntryFS = QStringLiteral("fs");

    // Differs from gMetaKeywordLokId_new only in its capital letter, so a case-insensitive
    // comparison would merge the two keywords.
    QString gMetaKeywordName = QStringLiteral("Name");
    QString gMetaKeywordLokId_new = QStringLiteral("name");
    QString gMetaKeywordLokId_old = QStringLiteral("lokId");
    QString gMetaKeywordUIDid = QStringLiteral("uid");
    QString gMetaKeywordSIDid = QStringLiteral("sid");
    QString gMetaKeywordIcon = QStringLiteral("Icon");
    QString gMetaKeywordSpieleweltModus = QStringLiteral("spm");

    bool gMetaColumnPrefillWithDefaults = true;
    bool gMetaColumnPrefillWithExtDefaults = false;
    // The two literals join into one string of 22 names; without the semicolon that ends the
    // first, "richtung" and "tachomax" would fuse. The list also ends in a semicolon, so a plain
    // split yields 23 parts, the last one empty.
    QString gMetaColumnDefaults1Lokomotive = QStringLiteral(
        "uid;name;adresse;typ;sid;mfxuid;icon;symbol;av;bv;volume;progmask;velocity;richtung;"
        "tachomax;vmax;vmin;spm;ft;xprot;mfxtyp;inTraktion;");
    // From here the texts come in pairs: a group name, then the fields of that group. Number 2
    // names "funktionen" and number 3 lists its fields; 4 and 5, 6 and 7, 8 and 9 follow suit.
    QString gMetaColumnDefaults2Lokomotive = QStringLiteral("funktionen");
    // Fields inside a group are separated by a single backslash, written doubled in the source,
    // which keeps them apart from the semicolons between columns.
    QString gMetaColumnDefaults3Lokomotive = QStringLiteral("nr\\typ\\dauer\\wert\\fs\\");
    QString gMetaColumnDefaults4Lokomotive = QStringLiteral("prg");
    QString gMetaColumnDefaults5Lokomotive = QStringLiteral("adresse\\name\\wert\\maske\\");
    QString gMetaColumnDefaults6Lokomotive = QStringLiteral("reg");
    QString gMetaColumnDefaults7Lokomotive = QStringLiteral("adresse\\name\\wert\\maske\\");
    QString gMetaColumnDefaults8Lokomotive = QStringLiteral("traktion");
    // Has no closing backslash, unlike the other field lists: a plain split gives exactly 4 names
    // here, but 4 names and an empty part for "reg".
    QString gMetaColumnDefaults9Lokomotive = QStringLiteral("lok\\inv\\vfac\\lokname");
    // "id" occurs twice, so a search by name finds only the first; the third column has to be
    // reached by position. Y comes before X.
    QString gMetaColumnDefaults1Gleisbild = QStringLiteral("id;name;id;Seiten-ID;Y;X;typ;drehung;artikel;text;");
    QString gMetaColumnDefaults1mfxdef = QStringLiteral("name;id;editable;required;");

    // --- loco icon search paths (ten rows of the set-up window's list) --------------------------
    QVector<bool> gCS3IconPathsUseIt = QVector<bool>(10, false);
    // Builds ten null strings, so rows 0 to 9 can be assigned by index straight away. Row i of the
    // flags, names and paths belongs together; resize or reorder all three alike.
    QStringList gCS3IconPathsNames = QStringList(QVector<QString>(10));
    QStringList gCS3IconPathsPaths = QStringList(QVector<QString>(10));

    // --- loco windows ------------------------------------------------------------------------------
    qint64 gControlFensterMax = 200;
    qint64 gControlFensterX0 = 300;
    qint64 gControlFensterY0 = 450;
    qint64 gControlFensterCount = 0;
    // Starts at 1 although no loco window is open, because the menu already holds one entry that
    // stays hidden until used.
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

    // --- mfx -----------------------------------------------------------------------------------------
    qint64 gDelayTicksBetweenMfxCVRead = 120;
    // Same default as the read delay above, but a separate value: changing one does not affect the
    // other.
    qint64 gDelayTicksTimeoutMfxCVWrite = 120;
    bool gCVprogM4FensterTranslateBinaryToMM2 = true;

    // --- pictures, colours and pickers -----------------------------------------------------------
    qint64 gColorDepthToolbarButtons = 32;
    qint64 gColorDepthInternalGBSPicts = 32;
    QVector<QColor> gListBackColorFocussed = {QColor(0xCF, 0xFF, 0xAD), QColor(0xFF, 0xFF, 0xFF)};
    // Keeps the two-colour layout of the focussed list, tinted first and white second. The tint is
    // lighter: red goes from 0xCF to 0xDF and blue from 0xAD to 0xBD, while green stays at 0xFF.
    QVector<QColor> gListBackColorBehind = {QColor(0xDF, 0xFF, 0xBD), QColor(0xFF, 0xFF, 0xFF)};
    QString gIconResult;
    bool gIconPopupWithText = false;
};
