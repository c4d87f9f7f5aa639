#pragma once
#include <QString>
#include <QVector>
#include <array>

// How the bits of a decoder's mapping bytes are shown in the cells of one row of the 16-line
// mapping grid, per decoder family. Kept apart from the widget so that every byte of every
// block can be checked without a list on screen.
namespace funcmap {

// The leading decimal number of a cell's text, as the user may have typed it: blanks before it
// are skipped, a sign is taken, a fraction is cut off towards zero; no number at all gives 0.
// Numbers beyond the 64-bit range are held at its ends.
qint64 CellNumber(const QString& text);

// Every field of a comma-separated list, each read by CellNumber.
QVector<qint64> SlotNumbers(const QString& text);

enum class Family { LS3, LS4, Insolvenz, SpWv2, MSD };

// The family a layout code stands for: 0, 1 and 11 LS3, 2 LS4, 12 Insolvenz, 24 SpWv2; every
// other code is the MSD family.
Family FamilyOfCode(qint64 code);
// The blocks a row of the family holds: 5 (A to E) for MSD, 4 (A to D) for the others.
int BlockCount(Family family);

constexpr int kColumnCount = 20;
constexpr int kFirstCheckColumn = 2;
constexpr int kLastCheckColumn = 17;
constexpr int kSlotColumn = 18;
constexpr int kChangeColumn = 19;

// Where each bit of one block is shown: a check column, a sound-slot number, or nowhere.
struct BlockShape {
    std::array<int, 8> checkColumn;   // -1: the bit is not a check cell
    std::array<int, 8> slot;          // 0: the bit is not a sound slot
    bool emptiesSlotList = false;     // block B starts the row's list afresh
};
// Block 0 is A, 4 is E. A block the family does not have shows nothing.
const BlockShape& ShapeOf(Family family, int block);
// The bits of the block that the row shows.
int ShownMask(Family family, int block);

// The cells of one row that carry mapping bits, and the bytes as they were last read from the
// decoder. Bits that the row does not show are kept from those bytes when the row is written
// back, so a decoder's settings outside what the grid shows are never lost.
struct RowCells {
    std::array<bool, kColumnCount> check{};
    QString slotList;
    std::array<int, 5> asRead{{-1, -1, -1, -1, -1}};   // -1: not read
};

// Fills the block's cells from a byte (bits above 7 ignored) and keeps the byte as read.
void FillBlock(Family family, int block, qint64 value, RowCells& row);
// The block's byte from the row's cells, with the unshown bits as read (0 when never read).
// 0 for a block the family does not have.
qint64 ReadBlock(Family family, int block, const RowCells& row);
}
