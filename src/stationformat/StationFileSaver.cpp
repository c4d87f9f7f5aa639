#include "stationformat/StationFileSaver.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "base/BaseSettings.h"
#include "stationformat/StationFileKinds.h"
#include "stationformat/StationFileWriter.h"
#include "stationformat/StationTable.h"

namespace stationsaver {

bool CreateBackupOfThisFile(const QString& path, const QString& suffix, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return true;  // nothing to keep
    const QString backupPath = path + suffix;
    QFileInfo backupInfo(backupPath);
    if (backupInfo.isDir()) {
        if (error)
            *error = QStringLiteral("cannot keep a backup: \"%1\" is a folder").arg(backupPath);
        return false;
    }
    // Copy through a temporary file so that the older backup survives a failed copy.
    QFile source(path);
    QSaveFile target(backupPath);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)
        || target.write(source.readAll()) != source.size() || !target.commit()) {
        if (error)
            *error = QStringLiteral("cannot keep a backup as \"%1\": %2")
                         .arg(backupPath, target.errorString().isEmpty() ? source.errorString() : target.errorString());
        return false;
    }
    return true;
}

bool WriteTableToPath(const BaseSettings& s, const StationTable& t, const QString& path, bool backup, QString* error)
{
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("\"%1\" is a folder").arg(path);
        return false;
    }
    // A file that does not begin with its kind line cannot be opened again: refuse it rather
    // than replace a good file with it.
    if (t.preface.isEmpty() || stationkinds::Identify60213BackupFile(s, t.preface.first()).isEmpty()) {
        if (error)
            *error = QStringLiteral("the table holds no station file (its first line, the kind in square brackets, "
                                    "is missing); nothing was written to \"%1\"")
                         .arg(path);
        return false;
    }
    if (backup && !CreateBackupOfThisFile(path, s.gFileTypeBackup, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    if (!stationwriter::Save60213File(s, t, &file, t.thisFileType)) {
        const QString why = file.errorString();
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("cannot write \"%1\": %2").arg(path, why);
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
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
