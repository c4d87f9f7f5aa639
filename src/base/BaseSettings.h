#pragma once
#include <QString>
#include <QtGlobal>

// The settings the lower libraries read: the wire level, the station-file format, the mfx decoder
// and the caption lookup. Plain values only, so that those libraries need nothing of Qt's Gui; the
// program's full store (common/AppSettings.h) derives from this one.
struct BaseSettings {
    // --- program and language ---------------------------------------------------------------
    static constexpr qint64 MajorVersion = 0;
    static constexpr qint64 MinorVersion = 2;
    static constexpr qint64 BugVersion = 2;
    // 0 English, 1 French, 2 German, 3 Italian, 4 Dutch, 5 Swedish, 6 Spanish, 7 Danish,
    // 8 Portuguese, 9 Norwegian, 11 Japanese (25 Polish, 26 Hungarian in some phrases).
    // The application replaces the default with the system language.
    qint64 gLanguage = 0;

    // --- the station and this program on its bus ----------------------------------------------
    qint64 gDevice = 13;            // 13 (and 14) station over the network, 9 serial CAN adapter
    qint64 gEthernetCard = 0;
    qint64 gBroadcastCS2Hash = 0x0300;
    qint64 gSyntaxCS2LastGleisProtokolleFreischalten = 7;
    bool gSyntaxCS2IgnoreSensorEvents = false;
    bool gSyntaxCS2ReplyToPing = true;

    // --- station files: names, keys and columns of the format, backups --------------------------
    bool gCreateBackupsWhenSaving = true;
    QString gFileTypeBackup = QStringLiteral(".bak");
    QString gMetaFileTypeExtensionCS2 = QStringLiteral(".CS2");
    QString gMetaFileTypeExtensionCV = QStringLiteral(".CV");
    bool gMetaAddGleisBildCoords = true;

    QString gMetaFileIDAdapter6021 = QStringLiteral("adapter6021");
    QString gMetaFileIDFahrstrassen = QStringLiteral("fahrstrassen");
    QString gMetaFileIDSeiteGleisBild = QStringLiteral("gleisbildseite");
    QString gMetaFileIDGleisBild = QStringLiteral("gleisbild");
    QString gMetaFileIDLokomotive = QStringLiteral("lokomotive");
    QString gMetaFileIDLokliste = QStringLiteral("lokliste");
    QString gMetaFileIDMagnetartikel = QStringLiteral("magnetartikel");
    QString gMetaFileIDMobilStationen = QStringLiteral("mobilstationen");
    QString gMetaFileIDPendelzug = QStringLiteral("pendelzug");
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
    QString gMetaEntryLokomotive = QStringLiteral("lokomotive");
    QString gMetaEntryLok = QStringLiteral("lok");
    QString gMetaMS2indextag = QStringLiteral(".idx");
    QString gMetaEntryMagnetartikel = QStringLiteral("artikel");
    QString gMetaEntryMobilstation = QStringLiteral("mobilstation");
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
    QString gMetaEntryArtikel = QStringLiteral("artikel");
    QString gMetaEntryDauer = QStringLiteral("dauer");
    QString gMetaEntryFS = QStringLiteral("fs");

    QString gMetaKeywordName = QStringLiteral("Name");
    QString gMetaKeywordLokId_new = QStringLiteral("name");
    QString gMetaKeywordLokId_old = QStringLiteral("lokId");
    QString gMetaKeywordUIDid = QStringLiteral("uid");
    QString gMetaKeywordSIDid = QStringLiteral("sid");
    QString gMetaKeywordIcon = QStringLiteral("Icon");
    QString gMetaKeywordSpieleweltModus = QStringLiteral("spm");

    bool gMetaColumnPrefillWithDefaults = true;
    bool gMetaColumnPrefillWithExtDefaults = false;
    QString gMetaColumnDefaults1Lokomotive = QStringLiteral(
        "uid;name;adresse;typ;sid;mfxuid;icon;symbol;av;bv;volume;progmask;velocity;richtung;"
        "tachomax;vmax;vmin;spm;ft;xprot;mfxtyp;inTraktion;");
    QString gMetaColumnDefaults2Lokomotive = QStringLiteral("funktionen");
    QString gMetaColumnDefaults3Lokomotive = QStringLiteral("nr\\typ\\dauer\\wert\\fs\\");
    QString gMetaColumnDefaults4Lokomotive = QStringLiteral("prg");
    QString gMetaColumnDefaults5Lokomotive = QStringLiteral("adresse\\name\\wert\\maske\\");
    QString gMetaColumnDefaults6Lokomotive = QStringLiteral("reg");
    QString gMetaColumnDefaults7Lokomotive = QStringLiteral("adresse\\name\\wert\\maske\\");
    QString gMetaColumnDefaults8Lokomotive = QStringLiteral("traktion");
    QString gMetaColumnDefaults9Lokomotive = QStringLiteral("lok\\inv\\vfac\\lokname");
    QString gMetaColumnDefaults1Gleisbild = QStringLiteral("id;name;id;Seiten-ID;Y;X;typ;drehung;artikel;text;");
    QString gMetaColumnDefaults1mfxdef = QStringLiteral("name;id;editable;required;");

    // --- mfx ---------------------------------------------------------------------------------------
    qint64 gDelayTicksBetweenMfxCVRead = 120;
    qint64 gDelayTicksTimeoutMfxCVWrite = 120;
    bool gCVprogM4FensterTranslateBinaryToMM2 = true;
};

// The store of the running program, for the lower libraries. The application registers its full
// store here (common/Settings.h); a tool or test that runs those libraries alone registers a plain
// BaseSettings of its own.
BaseSettings& baseSettings();
void setBaseSettingsStore(BaseSettings* store);
