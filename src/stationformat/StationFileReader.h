#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

struct BaseSettings;
class StationTable;
struct StationRow;

namespace stationreader {

enum class LineClass { Ignored, SubValue, Value, Block };
struct BodyLine {
    LineClass cls = LineClass::Ignored;
    QString key;
    QString value;
};

// Splits a body line into its class, key and value. A sub-value line has its ".." before the
// first "="; ".." behind the "=" belongs to the value of an ordinary value line.
BodyLine ClassifyBodyLine(const QString& line);

// Recognises the kind of the text and prepares the table's columns, sub-lists, title and task
// buttons for it. Returns the kind id, or the empty text when the first line names no known
// kind (the table is then left untouched). `warn` receives the one warning this can give.
QString Analyze60214File(const BaseSettings& s, const QString& text, StationTable& table,
                         const std::function<void(const QString&)>& warn = {});
// The same on the bytes of a file, decoded as stationtext::DecodeStationBytes does.
QString Analyze60214File(const BaseSettings& s, const QByteArray& bytes, StationTable& table,
                         const std::function<void(const QString&)>& warn = {});

// Loads the text into a table prepared by Analyze60214File. True once the first entry line has
// been taken.
bool Load60213File(const BaseSettings& s, StationTable& table, const QString& text, const QString& fileType);
// The same on the bytes of a file, decoded as stationtext::DecodeStationBytes does, a piece at a
// time: a large file is never held twice.
bool Load60213File(const BaseSettings& s, StationTable& table, const QByteArray& bytes, const QString& fileType);

// Entries of a file of the kind `kind` (its entry and body lines, as the writer gives them) read
// into rows of `target`'s columns: every value in the column of its own key, every sub-value
// under its own sub-key, whatever columns the file they came from had. A value key the target
// has no column for gets one, added behind its others; a block key it has none for is left out
// and named in `notPasted`. For the kinds whose body lines the general rules read.
QVector<StationRow> ReadEntriesFor(const BaseSettings& s, StationTable& target, const QString& kind,
                                   const QByteArray& entries, QStringList* notPasted);
}
