#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QIODevice;

// Text helpers shared by everything that reads or writes station files.
namespace stationtext {

// Station files are UTF-8, but older tools wrote Windows-1252: every byte sequence that is not
// valid UTF-8 is taken as a Windows-1252 character instead of being lost. A UTF-8 byte-order
// mark at the start is skipped.
QString DecodeStationBytes(const QByteArray& bytes);

// The bytes a text was read from, kept when saving the text as UTF-8 would give other bytes
// (they were Windows-1252 or stray); empty when the UTF-8 of the text is those bytes.
QByteArray BytesToKeep(QByteArrayView bytes, QStringView text);
// Whether kept bytes still read as the text, that is the text was not changed since.
bool ReadsAs(const QByteArray& bytes, QStringView text);

// Writes the text as UTF-8 followed by the line end of the mode: 0 LF, 2 CR, any other CR LF.
// Returns false when the stream is missing or the write fails.
bool gmWriteLine(QIODevice* stream, qint64 mode, const QString& text);

// The six-digit form of a hexadecimal element id (markers removed, zero-padded, last six kept).
QString ExpandHexToSixDigits(const QString& text);

// The key part of a column heading: the text before its first " (".
QString HeadingKey(const QString& heading);

// A value that goes into a sub-entry tag can hold neither ";" nor "|": those separate the
// fields and blocks of the tag. Returns a message for the user, or the empty text when the
// value can be stored.
QString CheckSubValueText(const QString& value);

// Where the text of an entry line begins: entry words stand after leading blanks, spaces and tabs
// alike, as a body line may begin with either.
inline qsizetype LeadingBlanks(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')))
        ++i;
    return i;
}

// Case-insensitive equality, the comparison the whole station-file vocabulary uses.
inline bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}
