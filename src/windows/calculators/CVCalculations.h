#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

// Arithmetic of the small DCC calculators (long address, CV29, hex <-> dec), kept free of widgets
// so that every rule can be checked on its own.
namespace cvcalc {

// The number a typed text begins with: optional blanks, a sign, digits with an optional fraction
// and exponent. A text that begins with no number reads as 0; an exponent beyond the range of a
// double gives the largest finite double of that sign, never an infinity.
double NumberAtStart(const QString& text);

// ---- DCC long address <-> CV17/CV18 ----------------------------------------------------------
struct CVsOfAddress {
    enum Outcome { Converted, TooLarge, TooSmall };
    Outcome outcome = TooSmall;
    qint64 cv17 = 0;
    qint64 cv18 = 0;
};
// The address's integer part (truncated) must lie in 1 to 16383; CV17 carries bits 8 to 13 of it
// with bits 6 and 7 set, CV18 its low byte.
CVsOfAddress AddressToCVs(double address);

struct AddressOfCVs {
    qint64 address = 0;
    qint64 cv17 = 192;   // CV17 as it should be written back: its low six bits with 6 and 7 set
};
// Only the low six bits of CV17 count (a negative number by its two's-complement pattern); CV18 is
// taken as it is, so the address can leave 1 to 16383 when CV18 does not hold a byte.
AddressOfCVs CVsToAddress(double cv17, double cv18);

// ---- CV29 ----------------------------------------------------------------------------------------
// The integer part of a typed CV29 value; beyond the signed 64-bit range it is the smallest signed
// 64-bit value, whose low bits are all 0.
qint64 CV29Value(double typed);
// Bits 0 to 5 of the value's magnitude (-5 shows as 5; bits 6 and above are dropped).
std::array<bool, 6> CV29Bits(qint64 value);
// The value of bits 0 to 5, 0 to 63.
qint64 CV29Compose(const std::array<bool, 6>& bits);

// ---- decimal -> hexadecimal -------------------------------------------------------------------
// Upper-case hexadecimal digits of the number's integer part, without padding or prefix.
// 0 to 2^64-1: the plain digits. -2^63 to -1: the 64-bit two's-complement pattern
// (-1 gives FFFFFFFFFFFFFFFF). From 2^64 up: the exact digits of the integer, more than 16.
// Below -2^63: 8000000000000000, the smallest signed 64-bit value, which is also what reading an
// overflowing hexadecimal text gives.
QString HexDigitsOf(double number);

}
