/*
 * Puts a station table on disk through wholefile::Replace and reports the outcome in a SaveFailure
 * that the caller may leave out. WriteTableToPath first checks the kind line, then gives
 * ReplaceKeepingBackup a callback that streams the table into the device it is passed. The
 * functions for file names work on text alone.
 */
#include "stationformat/StationFileSaver.h"


#include "base/BaseSettings.h"
#include "platform/WholeFile.h"
#include "stationformat/StationFileKinds.h"
#include "stationformat/StationFileWriter.h"
#include "stationformat/StationTable.h"

namespace stationsaver {

namespace {
bool failAt(SaveFailure* failure, SaveFailure::Step step, const QString& path, const wholefile::Failure& cause)
{
    if (failure)
        *failure = {step, path, cause};
    return false;
}
} // namespace

bool ReplaceKeepingBackup(const QString& path, const QString& backupSuffix,
                          const std::function<bool(QIODevice&)>& fill, SaveFailure* failure)
{
    wholefile::Failure why;
    // An empty suffix has to become an empty backup path, since path + suffix would then name the
    // file itself as its own backup.
    const bool done =
        wholefile::Replace(path, fill, backupSuffix.isEmpty() ? QString() : path + backupSuffix, &why);
    if (!done)
        return failAt(failure, SaveFailure::Step::Write, path, why);
    if (failure)
        *failure = {SaveFailure::Step::None, path, why};
    return true;
}

bool WriteTableToPath(const BaseSettings& s, const StationTable& t, const QString& path, bool backup,
                      SaveFailure* failure)
{
    // A file that does not begin with its kind line cannot be opened again: refuse it rather
    // than replace a good file with it.
    if (t.preface.isEmpty() || stationkinds::Identify60213BackupFile(s, t.preface.first()).isEmpty())
        return failAt(failure, SaveFailure::Step::NoStationFile, path, {});
    return ReplaceKeepingBackup(path, backup ? s.gFileTypeBackup : QString(),
                                [&](QIODevice& out) { return stationwriter::Save60213File(s, t, &out, t.thisFileType); },
                                failure);
}

QString CleanBaseName(const QString& name)
{
    // The later of the two separators counts: "C:\a/b:c.cs2" is cut to "b:c.cs2" and becomes
    // "b_c.cs2".
    QString base = name;
    const qsizetype slash = qMax(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        base = base.mid(slash + 1);
    QString out;
    for (QChar c : base) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    // A name made of dots alone comes out empty, so callers must be ready for that.
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.trimmed();
}

bool IsCVFileName(const BaseSettings& s, const QString& name)
{
    return name.right(3).compare(s.gMetaFileTypeExtensionCV, Qt::CaseInsensitive) == 0;
}
}
