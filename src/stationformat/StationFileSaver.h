#pragma once
#include <QString>
#include <functional>

#include "platform/WholeFile.h"

struct BaseSettings;
class QIODevice;
class StationTable;

namespace stationsaver {

// What stopped a save, for the message that tells the user; after a save that went through,
// what it could not do besides (`cause.left`).
struct SaveFailure {
    enum class Step {
        None,
        NoStationFile,   // the table has no kind line: nothing was written
        Write,           // the new content could not be written
    };
    Step step = Step::None;
    QString path;   // the file that was to be written
    wholefile::Failure cause;
};

// Replaces `path` with what `fill` writes; with a backup suffix the old content becomes the
// backup. A failure leaves the file and the older backup as they were, or says in
// `cause.left` what it left changed; a save that went through may still say there that no
// backup could be kept.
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
