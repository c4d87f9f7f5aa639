#include "stationformat/StationFileSaver.h"

#include <QFile>
#include <QFileInfo>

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

// The current content of `path`, to be kept as `backupPath`.
bool readForBackup(const QString& path, const QString& backupPath, QByteArray* bytes, SaveFailure* failure)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return failAt(failure, SaveFailure::Step::Backup, backupPath,
                      {wholefile::ReasonOf(source.errorString()), source.errorString()});
    *bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || bytes->size() != source.size())
        return failAt(failure, SaveFailure::Step::Backup, backupPath,
                      {wholefile::Reason::ReadFailed, source.errorString()});
    return true;
}

bool hasContentToKeep(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}
} // namespace

bool CreateBackupOfThisFile(const QString& path, const QString& suffix, SaveFailure* failure)
{
    if (!hasContentToKeep(path))
        return true;  // nothing to keep
    const QString backupPath = path + suffix;
    QByteArray bytes;
    if (!readForBackup(path, backupPath, &bytes, failure))
        return false;
    wholefile::Replacement backup(backupPath);
    if (!backup.Write(bytes) || !backup.Put())
        return failAt(failure, SaveFailure::Step::Backup, backupPath, backup.failure());
    return true;
}

bool ReplaceKeepingBackup(const QString& path, const QString& backupSuffix,
                          const std::function<bool(QIODevice&)>& fill, SaveFailure* failure)
{
    // The new content is complete on the disk before the backup is touched, and the backup
    // before the file: whichever step fails, the file and the older backup stay as they were.
    wholefile::Replacement file(path);
    if (!file.Write(fill))
        return failAt(failure, SaveFailure::Step::Write, path, file.failure());
    if (!backupSuffix.isEmpty() && !CreateBackupOfThisFile(path, backupSuffix, failure))
        return false;
    if (!file.Put())
        return failAt(failure, SaveFailure::Step::Write, path, file.failure());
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
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.trimmed();
}

bool IsCVFileName(const BaseSettings& s, const QString& name)
{
    return name.right(3).compare(s.gMetaFileTypeExtensionCV, Qt::CaseInsensitive) == 0;
}
}
