/*
 * Answers questions about kinds of station file: which kind a header line names, which words begin
 * an entry, and whether the kind can be uploaded. The answers come from one table, built anew from
 * the settings at each lookup, so changed settings count at once. The first row with a matching id
 * decides.
 */
#include "stationformat/StationFileKinds.h"

#include "base/BaseSettings.h"
#include "stationformat/StationText.h"

using stationtext::SameText;

namespace stationkinds {
namespace {
struct Kind {
    QString id;
    QStringList entries;
    bool upload;
};

QVector<Kind> kinds(const BaseSettings& s)
{
    // Two kinds share these loco keywords.
    const QStringList lok = {s.gMetaEntryLokomotive, s.gMetaEntryLok, s.gMetaMS2indextag};
    return {
        {s.gMetaFileIDAdapter6021, {s.gMetaEntryAdapter}, true},
        {s.gMetaFileIDFahrstrassen, {s.gMetaEntryFahrstrasse}, true},
        {s.gMetaFileIDSeiteGleisBild, {s.gMetaEntryElement}, false},
        {s.gMetaFileIDGleisBild, {s.gMetaEntrySeite}, true},
        {s.gMetaFileIDLokomotive, lok, true},
        {s.gMetaFileIDLokliste, lok, false},
        {s.gMetaFileIDMagnetartikel, {s.gMetaEntryMagnetartikel}, true},
        {s.gMetaFileIDMobilStationen, {s.gMetaEntryMobilstation}, true},
        {s.gMetaFileIDPendelzug, {s.gMetaEntryPendelzug}, true},
        {s.gMetaFileIDPrefs, {s.gMetaEntryPage, s.gMetaEntryUsedLoks, s.gMetaEntryLruLoks}, false},
        {s.gMetaFileIDConnect6021, {s.gMetaEntryAdapter, s.gMetaEntryConnect}, true},
        {s.gMetaFileIDCS1,
         {s.gMetaEntryAdapter, s.gMetaEntryCentralstation, s.gMetaEntryCentralstationen, s.gMetaEntryCS1},
         true},
        {s.gMetaFileIDAutomatik, {}, true},
        {s.gMetaFileIDGeraete, {s.gMetaEntryDevice}, true},
        {s.gMetaFileIDCVGruppe, {s.gMetaEntryGruppe}, false},
        {s.gMetaFileIDCVImage, {s.gMetaEntryBlock}, false},
        {s.gMetaFileIDGeraetVRS, {s.gMetaEntryGeraet}, false},
        {s.gMetaFileIDmfxCS2, {s.gMetaEntryStruct, s.gMetaEntryBlock}, false},
    };
}
}

QString Identify60213BackupFile(const BaseSettings& s, const QString& line)
{
    const qsizetype open = line.indexOf(QLatin1Char('['));
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    QString candidate = line;
    // Without a proper pair of brackets the whole line is compared. For "[abc]" the brackets stand
    // at 0 and 4, so mid(1, 3) gives "abc".
    if (open >= 0 && open < close)
        candidate = line.mid(open + 1, close - open - 1);
    for (const Kind& k : kinds(s))
        if (SameText(candidate, k.id))
            return candidate;
    return QString();
}

QStringList EntryKeywords(const BaseSettings& s, const QString& kindId)
{
    // An unknown kind and one without keywords both give an empty list, for which IsEntryLine is
    // false on every line.
    for (const Kind& k : kinds(s))
        if (SameText(kindId, k.id))
            return k.entries;
    return {};
}

bool IsEntryLine(const QStringList& keywords, const QString& line)
{
    // Leading blanks are skipped, then a keyword need only begin the line, so "lok" also accepts
    // "lokomotive".
    const QStringView prepared = QStringView(line).mid(stationtext::LeadingBlanks(line));
    for (const QString& e : keywords)
        if (!e.isEmpty() && prepared.startsWith(e, Qt::CaseInsensitive))
            return true;
    return false;
}

bool Identify60213BackupEntry(const BaseSettings& s, const QString& kindId, const QString& line)
{
    return IsEntryLine(EntryKeywords(s, kindId), line);
}

bool UploadingIsSupported(const BaseSettings& s, const QString& kindId)
{
    for (const Kind& k : kinds(s))
        if (SameText(kindId, k.id))
            return k.upload && !SameText(kindId, s.gMetaFileIDLokliste);
    return false;
}
}
