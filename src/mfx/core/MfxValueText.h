#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The number formats the area pages share. Pages hold decoder values as the texts of their edit
// fields; these helpers read and rebuild those texts without touching a widget.
namespace mfx {

// The leading decimal number of a field's text, truncated toward zero: blanks before it, a sign
// and a fraction are allowed ("  12.7 sec" gives 12, "-3" gives -3); a text without one gives 0.
qint64 LeadingNumber(const QString& text);
// True when the text starts with a decimal number (after blanks), so "nothing typed" can be told
// from "0".
bool HasLeadingNumber(const QString& text);

// The field text after one received byte of a big-endian number of `byteCount` bytes has been
// put at `position` (1 = most significant); nullopt when the position lies outside the number
// (the field stays as it is). Sizes other than 2 and 4 take the byte itself.
std::optional<QString> FillEditFieldWithNumericalBigEndian(const QString& fieldText, qint64 byteCount,
                                                           qint64 position, qint64 byte);

// The motor gear value of its two byte fields: little endian with field 0 as the low byte.
qint64 GearValue(qint64 byte0, qint64 byte1, bool littleEndian);

// A byte rebuilt from check boxes: the bits of `owned` come from `boxes`, every other bit keeps
// its value in `old`, so bits that no box shows survive a read followed by a write.
qint64 MergeBits(qint64 old, qint64 owned, qint64 boxes);

// `value` as `byteCount` big-endian bytes in hexadecimal digit pairs ("07A1"); the value is
// taken modulo 256^byteCount.
QByteArray BigEndianHex(quint64 value, int byteCount);

// The one rule of every page and field: a number is written only when it fits the bytes it
// goes to, 0 to 256^byteCount - 1; any other is refused, never wrapped or cut to its low bytes
// (writing 44 when 300 was typed would be a wrong value reported as a success).
qint64 LargestNumber(qint64 byteCount);
bool NumberFits(qint64 number, qint64 byteCount);

// A one-byte write's value: nullopt for a number outside 0..255 (refused, never wrapped).
std::optional<qint64> ByteValue(qint64 number);

// The CS2 article number of its three byte fields (high, middle, low) in decimal; empty when
// all three are empty.
QString ArticleNumberText(const QString& high, const QString& middle, const QString& low);

}
