/*
 * Translates between the mapping bytes of a decoder and the cells of one grid row. FillBlock
 * spreads a byte over check cells and the text list of sound slots, and ReadBlock collects the
 * same bits again; both follow the table that ShapeOf picks for family and block. The slot list is
 * one string shared by the blocks of a row, and filling block B empties it, so B has to be filled
 * before C, D and E.
 */
#include "controls/funcmap/MappingBlocks.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace funcmap {

qint64 CellNumber(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Whole digits only: the fraction is dropped anyway, and reading it could only round up.
    double value = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give nonsense,
    // so only ASCII digits count. Reading stops at the first other character: "12.9" gives 12 and
    // "abc" gives 0.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        value = value * 10 + (text.at(i).unicode() - '0');
        ++i;
    }
    if (negative)
        value = -value;
    // Converting a double outside the qint64 range is undefined, so values are clamped first. The
    // limit sits just below 2^63 (about 9.223e18), and numbers between the two also go to the end
    // of the range.
    constexpr double kMax = 9.2e18;
    if (value >= kMax)
        return std::numeric_limits<qint64>::max();
    if (value <= -kMax)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

QVector<qint64> SlotNumbers(const QString& text)
{
    QVector<qint64> numbers;
    // Splitting an empty string gives one empty field, which would be read as the number 0. Empty
    // fields inside a list still do that: "1,,3" gives 1, 0, 3.
    if (text.isEmpty())
        return numbers;
    for (const QString& field : text.split(QLatin1Char(',')))
        numbers.append(CellNumber(field));
    return numbers;
}

Family FamilyOfCode(qint64 code)
{
    switch (code) {
    case 0:
    case 1:
    case 11: return Family::LS3;
    case 2: return Family::LS4;
    case 12: return Family::Insolvenz;
    case 24: return Family::SpWv2;
    default: return Family::MSD;
    }
}

int BlockCount(Family family)
{
    return family == Family::MSD ? 5 : 4;
}

namespace {
constexpr int N = -1;   // bit without a check cell

// A block whose bits from `firstSlotBit` to `lastSlotBit` are the slots starting at `firstSlot`.
BlockShape slotBlock(std::array<int, 8> checks, int firstSlotBit, int lastSlotBit, int firstSlot,
                 bool empties = false)
{
    BlockShape shape{checks, {}, empties};
    shape.slot.fill(0);
    // For MSD block B, bits 4 to 7 with first slot 1 become slots 1 to 4. Block C then has to
    // start at 5, D at 13 and E at 21, so that no slot number belongs to two blocks.
    for (int bit = firstSlotBit; bit <= lastSlotBit; ++bit)
        shape.slot[bit] = firstSlot + bit - firstSlotBit;
    return shape;
}

const BlockShape kNothing{{N, N, N, N, N, N, N, N}, {0, 0, 0, 0, 0, 0, 0, 0}, false};
const std::array<int, 8> kNoChecks{N, N, N, N, N, N, N, N};

// Light and outputs: the eight columns in bit order, or six of them with the two driving
// functions in place of AUX5 and AUX6.
const BlockShape kAEightOutputs{{2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 0, 0, 0, 0, 0, 0}, false};
const BlockShape kASixOutputs{{2, 3, 4, 5, 6, 7, 10, 11}, {0, 0, 0, 0, 0, 0, 0, 0}, false};

const BlockShape kMsdB = slotBlock({10, 11, 17, 12, N, N, N, N}, 4, 7, 1, true);
const BlockShape kMsdC = slotBlock(kNoChecks, 0, 7, 5);
const BlockShape kMsdD = slotBlock(kNoChecks, 0, 7, 13);
const BlockShape kMsdE = slotBlock(kNoChecks, 0, 7, 21);

const BlockShape kLs3B = slotBlock({17, 13, 12, N, N, N, N, N}, 3, 7, 2, true);
const BlockShape kLs3C = slotBlock(kNoChecks, 0, 7, 7);
// These decoders answer only the two lowest bits of block D with sound slots; the others are
// kept as read.
const BlockShape kLs3D = slotBlock(kNoChecks, 0, 1, 15);

// Bits 4 to 7 are slots 3 to 6. Block B of LS3 and of Insolvenz also ends at slot 6, which is why
// all three families can share kLs3C, starting at 7, and kLs3D, starting at 15.
const BlockShape kLs4B = slotBlock({10, 11, 17, 12, N, N, N, N}, 4, 7, 3, true);
const BlockShape kInsolvenzB = slotBlock({17, 12, N, N, N, N, N, N}, 2, 7, 1, true);

const BlockShape kSpWv2B = slotBlock({17, 13, 12, N, N, N, N, N}, 3, 7, 1, true);
const BlockShape kSpWv2C = slotBlock(kNoChecks, 0, 7, 6);
const BlockShape kSpWv2D = slotBlock(kNoChecks, 0, 3, 14);

void appendSlot(QString& list, int slot)
{
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += QString::number(slot);
}
}   // namespace

const BlockShape& ShapeOf(Family family, int block)
{
    switch (family) {
    case Family::MSD: {
        static const BlockShape* const shapes[] = {&kAEightOutputs, &kMsdB, &kMsdC, &kMsdD, &kMsdE};
        return block >= 0 && block < 5 ? *shapes[block] : kNothing;
    }
    case Family::LS3: {
        static const BlockShape* const shapes[] = {&kASixOutputs, &kLs3B, &kLs3C, &kLs3D};
        return block >= 0 && block < 4 ? *shapes[block] : kNothing;
    }
    case Family::LS4: {
        static const BlockShape* const shapes[] = {&kAEightOutputs, &kLs4B, &kLs3C, &kLs3D};
        return block >= 0 && block < 4 ? *shapes[block] : kNothing;
    }
    case Family::Insolvenz: {
        static const BlockShape* const shapes[] = {&kASixOutputs, &kInsolvenzB, &kLs3C, &kLs3D};
        return block >= 0 && block < 4 ? *shapes[block] : kNothing;
    }
    case Family::SpWv2: {
        static const BlockShape* const shapes[] = {&kASixOutputs, &kSpWv2B, &kSpWv2C, &kSpWv2D};
        return block >= 0 && block < 4 ? *shapes[block] : kNothing;
    }
    }
    return kNothing;
}

int ShownMask(Family family, int block)
{
    const BlockShape& shape = ShapeOf(family, block);
    int mask = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // LS3 block D has slots on bits 0 and 1 alone, so its mask is 0x03; SpWv2 block D has four
        // and gives 0x0F.
        if (shape.checkColumn[bit] >= 0 || shape.slot[bit] > 0)
            mask |= 1 << bit;
    }
    return mask;
}

void FillBlock(Family family, int block, qint64 value, RowCells& row)
{
    // Besides choosing a valid shape, this keeps the index into asRead within its five entries.
    if (block < 0 || block >= BlockCount(family))
        return;
    const BlockShape& shape = ShapeOf(family, block);
    const int byte = int(value & 0xFF);
    for (int bit = 0; bit < 8; ++bit) {
        if (shape.checkColumn[bit] >= 0)
            row.check[shape.checkColumn[bit]] = (byte >> bit) & 1;
    }
    // Has to come before the slots are appended. Filling a later block twice without refilling B
    // lists its slots twice, which ReadBlock tolerates because it only asks whether a number is
    // contained.
    if (shape.emptiesSlotList)
        row.slotList.clear();
    for (int bit = 0; bit < 8; ++bit) {
        if (shape.slot[bit] > 0 && ((byte >> bit) & 1))
            appendSlot(row.slotList, shape.slot[bit]);
    }
    row.asRead[block] = byte;
}

qint64 ReadBlock(Family family, int block, const RowCells& row)
{
    if (block < 0 || block >= BlockCount(family))
        return 0;
    const BlockShape& shape = ShapeOf(family, block);
    int byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (shape.checkColumn[bit] >= 0 && row.check[shape.checkColumn[bit]])
            byte |= 1 << bit;
    }
    // The list covers the whole row, so each block picks out its own slot numbers and ignores the
    // rest. Order and duplicates do not matter.
    const QVector<qint64> listed = SlotNumbers(row.slotList);
    for (int bit = 0; bit < 8; ++bit) {
        if (shape.slot[bit] > 0 && listed.contains(shape.slot[bit]))
            byte |= 1 << bit;
    }
    // Example for LS3 block D: read as 0xF5, shown mask 0x03, so 0xF4 is kept. If the list now
    // holds slot 16 but not 15, bit 1 is added and the result is 0xF6.
    if (row.asRead[block] >= 0)
        byte |= row.asRead[block] & ~ShownMask(family, block) & 0xFF;
    return byte;
}
}   // namespace funcmap
