#pragma once
#include <QString>
#include <QStringList>

struct BaseSettings;
class QIODevice;
class StationTable;

namespace stationwriter {
// The lines of one entry. With `withPreviousName` a renamed entry also carries the
// "vor" + name-key line that tells the station its former name.
QStringList EntryLines(const BaseSettings& s, const StationTable& t, int row, const QString& fileType,
                       bool withPreviousName);

// Writes the whole table as a station file, every line UTF-8 and ended by LF. False when there
// is no stream or a write failed.
bool Save60213File(const BaseSettings& s, const StationTable& t, QIODevice* stream, const QString& fileType);

// The text of one entry, every line ended by LF; empty for a row that does not exist.
QString Save60213Entry(const BaseSettings& s, const StationTable& t, int row, const QString& fileType);
}
