#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// The program's settings store: every `g…` setting, public, with its default as the initialiser.
// Grouped by the area that mainly uses it; the preferences file reads and writes the stored ones.
struct AppSettings {
    // --- program and language ---------------------------------------------------------------
    qint64 gLanguage = 0;
    bool gAppIsQuitting = false;
    bool gDebugging = false;
    QString gAppName = QStringLiteral("Tavrel");
    const qint64 MajorVersion = 0;
    const qint64 MinorVersion = 2;
    const qint64 BugVersion = 2;

    // --- connection ---------------------------------------------------------------------------
    qint64 gDevice = 13;
    qint64 gSyntax = 61;
    qint64 gDelayTicksCommand = 1;

    // --- station files --------------------------------------------------------------------------
    qint64 gEthernetProtocol = -1;   // 0 TCP, 1 UDP, -1 none chosen
    qint64 gComPort = -1;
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
    QString gMetaKeywordName = QStringLiteral("Name");
    QString gMetaKeywordLokId_old = QStringLiteral("lokId");
    QString gMetaKeywordLokId_new = QStringLiteral("name");
    QString gMetaFileTypeExtensionCS2 = QStringLiteral(".CS2");
    QString gMetaFileTypeExtensionCV = QStringLiteral(".CV");
    QString gFileTypeBackup = QStringLiteral(".bak");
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
    bool gMetaColumnPrefillWithDefaults = true;
    bool gMetaColumnPrefillWithExtDefaults = false;
    bool gMetaAddGleisBildCoords = true;
    bool gCreateBackupsWhenSaving = true;
    // HTTP fetches from the station: a stalled server must not hang the program, and a
    // runaway body must not eat the memory.
    qint64 gHttpTimeoutSeconds = 30;
    qint64 gHttpMaxBodyBytes = 64 * 1024 * 1024;

    // --- windows ----------------------------------------------------------------------------------

    // --- mfx --------------------------------------------------------------------------------------
};
