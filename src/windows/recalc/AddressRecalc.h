#pragma once
#include <QString>
#include <optional>

// Which address of a track-diagram row the recalculation shifts, decided row by row without any
// widget.
namespace recalc {

// The feedback contact's type keyword; every other non-empty type is an accessory.
inline const char* const kSensorType = "s88kontakt";

struct Settings {
    bool sensors = true;          // sensor rows, else accessory rows
    bool onlySelected = false;
    qint64 start = -1;            // lowest address shifted (-1 admits every address)
    qint64 end = -1;              // highest address shifted, -1 for no upper limit
    qint64 amount = 0;            // added, with its sign
};

// An address cell read as a number: its leading decimal number with sign and fraction,
// truncated toward zero; 0 when the text does not begin with a number.
qint64 CellAddress(const QString& cell);

// The new text of the row's address cell, or nothing when the row stays as it is: a row of the
// other kind, one outside the range or not selected when only selected rows count, an empty
// address cell (there is no address to shift), and a shift that would give a negative address.
std::optional<QString> ShiftedAddress(const QString& typeCell, const QString& addressCell, bool selected,
                                      const Settings& s);
}
