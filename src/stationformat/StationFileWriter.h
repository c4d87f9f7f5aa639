#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>
#include <QStringList>

struct BaseSettings;
class QIODevice;
class StationTable;

namespace stationwriter {
// The lines of the entries of `rows`, in that order, as the file holds them (each ended by LF).
// With `withPreviousName` a renamed entry also carries the "vor" + name-key line that tells the
// station its former name.
QByteArray EntryBytes(const BaseSettings& s, const StationTable& t, const QVector<int>& rows, const QString& fileType,
                      bool withPreviousName);

// Writes the whole table as a station file, every line UTF-8 and ended by LF. False when there
// is no stream or a write failed.
bool Save60213File(const BaseSettings& s, const StationTable& t, QIODevice* stream, const QString& fileType);

// The bytes of one entry with its former name, every line ended by LF; empty for a row that does
// not exist.
QByteArray Save60213Entry(const BaseSettings& s, const StationTable& t, int row, const QString& fileType);
}
