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
    qint64 gEthernetCard = 0;
    qint64 gBroadcastCS2Hash = 0x0300;
    qint64 gSyntaxCS2LastGleisProtokolleFreischalten = 7;
    bool gSyntaxCS2IgnoreSensorEvents = false;
    bool gSyntaxCS2ReplyToPing = true;

    // --- station files --------------------------------------------------------------------------

    // --- windows ----------------------------------------------------------------------------------

    // --- mfx --------------------------------------------------------------------------------------
};
