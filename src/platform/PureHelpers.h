#pragma once
#include <QByteArray>
#include <QString>

// Number and byte-string helpers that need nothing of the program: the frame builder, the station
// file formats and the windows all read and write numbers the same way. The application's helper
// set derives from this, so `AppHelpers::HexToInt` and `helpers().HexToInt` name the same functions.
class PureHelpers {
public:
    // Upper-case hex / binary digits, padded with "0" to at least `digits`; never shortened.
    // Negative values are shown as their 64-bit two's complement.
    static QString HexFormat(qint64 value, qint64 digits);
    static QString BinFormat(qint64 value, qint64 digits);
    // Reads hex / binary text after removing at most one marker ("0x", "&H", "FFh", "12hex" ...).
    // Reading stops at the first non-digit; no digit gives 0; beyond the signed 64-bit range
    // gives the smallest 64-bit value.
    static qint64 HexToInt(const QString& text);
    static qint64 BinToInt(const QString& text);
    // Bytes from hex text: blanks, tabs and line ends separate byte groups, other characters
    // are skipped, a lone digit counts as "0" + digit.
    static QByteArray HexToString(const QString& text);
    // A typed loco address: optional protocol word (DCC, MFX, SX, MM) plus a hex or decimal
    // number; -1 for empty or unreadable text. `syntax` is accepted and ignored.
    static qint64 StringToAddress(const QString& text, qint64 syntax = 0);

    static bool gmIsNumerical(const QString& text);
    static bool gmIsHexNumerical(const QString& text);
    static bool gmIsHexCoded(const QString& text);
    static bool gmIsLeapYear(qint64 year);
    // Replaces the bytes from 1-based `position` on with `piece`, padding with NUL bytes first.
    static QByteArray gmSetMidB(const QByteArray& text, qint64 position, const QByteArray& piece);
    // UTF-8 of `text` in a zero-filled block of n bytes, as 2n upper-case hex digits.
    static QString gmText2UTF8Hexed(const QString& text, qint64 n);
};
