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
    // Set by "select all with header", cleared by "select all"; a copy of several list rows
    // starts with the heading line while it is set.
    bool gSelectAllIncludesHeader = false;
    QString gAppName = QStringLiteral("Tavrel");
    const qint64 MajorVersion = 0;
    const qint64 MinorVersion = 2;
    const qint64 BugVersion = 2;

    // --- connection ---------------------------------------------------------------------------
    qint64 gDevice = 13;
    qint64 gSyntax = 61;
    qint64 gDelayTicksCommand = 1;

    // --- station files --------------------------------------------------------------------------

    // --- windows ----------------------------------------------------------------------------------

    // --- mfx --------------------------------------------------------------------------------------
};
