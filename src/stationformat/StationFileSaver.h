#pragma once
#include <QString>
#include <functional>

#include "platform/WholeFile.h"

struct BaseSettings;
class QIODevice;
class StationTable;

namespace stationsaver {

// What stopped a save, for the message that tells the user.
struct SaveFailure {
    enum class Step {
        None,
        NoStationFile,   // the table has no kind line: nothing was written
        Backup,          // the old content could not be kept as the backup
        Write,           // the new content could not be written
    };
    Step step = Step::None;
    QString path;   // the file that could not be written (the backup's path for Backup)
    wholefile::Failure cause;
};

// Keeps the current content of `path` as `path` + backup suffix, replacing an older backup only
// once the copy is complete. The file itself stays in place. Returns false (saying why) when a
// backup was wanted but could not be made.
bool CreateBackupOfThisFile(const QString& path, const QString& suffix, SaveFailure* failure);

// Replaces `path` with what `fill` writes; with a backup suffix the old content becomes the
// backup. Each file takes its place only once it is complete, the backup before the file: a
// failure leaves the file and the older backup as they were.
bool ReplaceKeepingBackup(const QString& path, const QString& backupSuffix,
                          const std::function<bool(QIODevice&)>& fill, SaveFailure* failure);

// Writes the table to `path` as above, with the backup when `backup` asks for one. A table that
// holds no station file is refused.
bool WriteTableToPath(const BaseSettings& s, const StationTable& t, const QString& path, bool backup,
                      SaveFailure* failure);

// A file name that is safe to offer in a save dialog: the last path component, with characters
// that are not allowed in file names replaced.
QString CleanBaseName(const QString& name);

// True when the name ends in the CV extension (ignoring case).
bool IsCVFileName(const BaseSettings& s, const QString& name);
}
