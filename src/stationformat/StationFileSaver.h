#pragma once
#include <QString>

struct BaseSettings;
class StationTable;

namespace stationsaver {

// Keeps the current content of `path` as `path` + backup suffix, replacing an older backup.
// The file itself stays in place: it is replaced only once its new content has been written
// completely. Returns false (with a message) when a backup was wanted but could not be made.
bool CreateBackupOfThisFile(const QString& path, const QString& suffix, QString* error);

// Writes the table to `path` through a temporary file in the same folder that replaces the old
// file only after every line was written; with `backup` the old file is kept as a backup
// first. On failure the old file is untouched and `error` says why.
bool WriteTableToPath(const BaseSettings& s, const StationTable& t, const QString& path, bool backup,
                      QString* error);

// A file name that is safe to offer in a save dialog: the last path component, with characters
// that are not allowed in file names replaced.
QString CleanBaseName(const QString& name);

// True when the name ends in the CV extension (ignoring case).
bool IsCVFileName(const BaseSettings& s, const QString& name);
}
