#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// What the direct sender turns typed input into, and how it shows what comes back; free of any
// window so that the byte rules can be checked case by case.
namespace sender {

// The lines of the input, one hand-over each. The field normally holds one line; pasted text
// may bring line ends of any kind. A field without any text gives no line at all: pressing
// Send on an empty field must not put a frame of zero bytes on the bus.
QStringList InputLines(const QString& text);

// The bytes of one line: in hexadecimal mode the digits paired from the left (blanks, tabs and
// line ends close a pair, anything else is skipped); in ASCII mode the text's UTF-8 bytes.
QByteArray LineBytes(const QString& line, bool hexMode);

// The line with the chosen endings: CR, then LF, then the check byte (0xFF combined by
// exclusive or with every byte before it, the endings included).
QByteArray DataLinePreparedToSend(const QByteArray& line, bool cr, bool lf, bool checkByte);

// The rows that one delivered text adds to the reply list, in order (empty for an empty
// text). With CR splitting (else LF splitting) a line end that is not the last character
// starts the next row and is not shown; a final one stays in its row's text.
QStringList ReplyRows(const QString& text, bool splitAtCR, bool splitAtLF);

// The most rows the reply list keeps; every delivery removes at most one row beyond it.
constexpr int kReplyRowsKept = 500;
}
