/*
 * Checks the translation between a decoder's mapping bytes and the cells of one row. FillBlock
 * spreads a byte over the check cells and the slot list of a RowCells and remembers it in asRead;
 * ReadBlock builds the byte again from the cells and adds the unshown bits from what was
 * remembered. The Family decides how many blocks there are and what their bits mean. Block indexes
 * 0 to 4 are the bytes A to E, filled in rising order because they share one slot list.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "controls/funcmap/MappingBlocks.h"

using namespace funcmap;

namespace {

// The round trip runs over this list, so a family missing here would go untested there.
const Family kFamilies[] = {Family::LS3, Family::LS4, Family::Insolvenz, Family::SpWv2, Family::MSD};

const char* nameOf(Family f)
{
    switch (f) {
    case Family::LS3: return "LS3";
    case Family::LS4: return "LS4";
    case Family::Insolvenz: return "Insolvenz";
    case Family::SpWv2: return "SpWv2";
    case Family::MSD: return "MSD";
    }
    return "?";
}

TEST(MappingCellNumber, ReadsTheLeadingWholeNumber)
{
    // Reading stops at the first character that cannot continue a whole number, so "3.9" gives 3
    // and "-0.5" gives 0. Text without a leading number gives 0, and a number too large is held at
    // the qint64 maximum.
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {
        {"", 0},       {"12", 12},     {"  7", 7},   {"3.9", 3},         {"-1", -1}, {"x", 0},
        {"12abc", 12}, {"+5", 5},      {"-0.5", 0},  {"300", 300},       {" 16 ", 16},
        {"99999999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(MappingFamilies, CodesChooseTheirFamily)
{
    EXPECT_EQ(FamilyOfCode(0), Family::LS3);
    EXPECT_EQ(FamilyOfCode(1), Family::LS3);
    EXPECT_EQ(FamilyOfCode(11), Family::LS3);
    EXPECT_EQ(FamilyOfCode(2), Family::LS4);
    EXPECT_EQ(FamilyOfCode(12), Family::Insolvenz);
    EXPECT_EQ(FamilyOfCode(24), Family::SpWv2);
    // Codes without a family of their own fall to MSD, negative ones included.
    for (qint64 other : {23, 22, 21, 7, -1, 3})
        EXPECT_EQ(FamilyOfCode(other), Family::MSD) << other;
}

// A row read in the decoder's order (A, B, C, ...) gives back every byte of every block: the
// bits it shows through its cells, the others kept as read.
TEST(MappingBlocks, EveryByteOfEveryBlockRoundTrips)
{
    // The other blocks hold fixed mixed bit patterns, so a block that disturbs its neighbour shows
    // up as a wrong byte there. A fresh row for each value keeps earlier bits out.
    const int neighbours[] = {0xA5, 0x5A, 0xC3, 0x3C, 0x99};
    for (Family f : kFamilies) {
        for (int block = 0; block < BlockCount(f); ++block) {
            for (int value = 0; value < 256; ++value) {
                RowCells row;
                for (int b = 0; b < BlockCount(f); ++b)
                    FillBlock(f, b, b == block ? value : neighbours[b], row);
                for (int b = 0; b < BlockCount(f); ++b)
                    ASSERT_EQ(ReadBlock(f, b, row), b == block ? value : neighbours[b])
                        << nameOf(f) << " block " << b << " with block " << block << " = " << value;
            }
        }
    }
}

TEST(MappingBlocks, ShownBitsOfEachFamily)
{
    // A mask has a 1 for each bit that has a cell. Of block 3, byte D, LS3, LS4 and Insolvenz show
    // two bits, SpWv2 four and MSD all eight.
    const struct {
        Family family;
        int block;
        int mask;
    } cases[] = {
        {Family::LS3, 3, 0x03},       {Family::LS4, 3, 0x03}, {Family::Insolvenz, 3, 0x03},
        {Family::SpWv2, 3, 0x0F},     {Family::MSD, 3, 0xFF}, {Family::MSD, 4, 0xFF},
        {Family::LS3, 0, 0xFF},       {Family::LS3, 1, 0xFF}, {Family::SpWv2, 2, 0xFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownMask(c.family, c.block), c.mask) << nameOf(c.family) << " " << c.block;
}

// Bits the grid does not show are written back as the decoder gave them, also after the user
// changed the shown ones; a row never read has nothing to keep.
TEST(MappingBlocks, UnshownBitsSurviveAnEdit)
{
    RowCells row;
    FillBlock(Family::LS3, 3, 0xFD, row);   // slots 15 shown, bits 2..7 not
    EXPECT_EQ(row.slotList, "15");
    row.slotList = "16";                        // the user swaps slot 15 for 16
    // Slot 15 is bit 0 and slot 16 is bit 1. The swap turns the shown bits from 0x01 into 0x02,
    // and with the kept 0xFC that makes 0xFE.
    EXPECT_EQ(ReadBlock(Family::LS3, 3, row), 0xFE);

    RowCells typed;
    typed.slotList = "14, 15, 17";
    // In SpWv2 slot 14 is bit 0, so the list gives 1 + 2 + 8. In LS4 the same list sets bit 0
    // alone, since each family places its slots differently.
    EXPECT_EQ(ReadBlock(Family::SpWv2, 3, typed), 0x0B);   // slots 14, 15 and 17 of D
    EXPECT_EQ(ReadBlock(Family::LS4, 3, typed), 0x01);
}

TEST(MappingBlocks, CellsOfTheExamples)
{
    RowCells row;
    // LS3: B 45 (bits 0, 2, 3, 5) then C 129.
    FillBlock(Family::LS3, 1, 45, row);
    // Bits 0 and 2 are the check cells 17 and 12; bits 3 and 5 are the slots 2 and 4.
    EXPECT_TRUE(row.check[17]);
    EXPECT_TRUE(row.check[12]);
    EXPECT_FALSE(row.check[13]);
    EXPECT_EQ(row.slotList, "2, 4");
    // 129 is 128 + 1 and adds slots 14 and 7. The slots of block B stay in the list, and both
    // bytes can still be read apart.
    FillBlock(Family::LS3, 2, 129, row);
    EXPECT_EQ(row.slotList, "2, 4, 7, 14");
    EXPECT_EQ(ReadBlock(Family::LS3, 1, row), 45);
    EXPECT_EQ(ReadBlock(Family::LS3, 2, row), 129);

    RowCells a;
    // Starting with every box ticked proves that a fill also clears: 193 is 128 + 64 + 1, so three
    // boxes stay on and the five for its zero bits go off.
    a.check.fill(true);
    FillBlock(Family::LS3, 0, 193, a);
    for (int c : {2, 10, 11})
        EXPECT_TRUE(a.check[c]) << c;
    for (int c : {3, 4, 5, 6, 7})
        EXPECT_FALSE(a.check[c]) << c;
    EXPECT_TRUE(a.check[8]);   // not a cell of this block: untouched

    RowCells b;
    // 154 is 128 + 16 + 8 + 2: two of these bits are check cells, the other two slots.
    FillBlock(Family::LS4, 1, 154, b);
    EXPECT_TRUE(b.check[11]);
    EXPECT_TRUE(b.check[12]);
    EXPECT_FALSE(b.check[10]);
    EXPECT_FALSE(b.check[17]);
    EXPECT_EQ(b.slotList, "3, 6");

    // Slot 1 is bit 2 in Insolvenz and bit 3 in SpWv2.
    for (auto [family, value] : {std::pair{Family::Insolvenz, 4}, std::pair{Family::SpWv2, 8}}) {
        RowCells one;
        FillBlock(family, 1, value, one);
        EXPECT_EQ(one.slotList, "1") << nameOf(family);
    }

    // MSD: B 155, C 129, D 3, E 128 list their slots in rising order.
    RowCells msd;
    // 155 is 128 + 16 + 8 + 2 + 1: three check cells, then slot 1 at bit 4 and slot 4 at bit 7.
    FillBlock(Family::MSD, 1, 155, msd);
    EXPECT_TRUE(msd.check[10] && msd.check[11] && msd.check[12]);
    EXPECT_FALSE(msd.check[17]);
    EXPECT_EQ(msd.slotList, "1, 4");
    // 129 adds slots 5 and 12, 3 adds slots 13 and 14, and 128 adds slot 28.
    FillBlock(Family::MSD, 2, 129, msd);
    FillBlock(Family::MSD, 3, 3, msd);
    FillBlock(Family::MSD, 4, 128, msd);
    EXPECT_EQ(msd.slotList, "1, 4, 5, 12, 13, 14, 28");
}

TEST(MappingBlocks, TypedSlotListsReadBack)
{
    // In LS3, slot 4 is bit 5 of B (32), slot 3 is bit 4 of B (16) and slot 16 is bit 1 of D (2).
    // In MSD, slot 3 is bit 6 of B (64) and slot 7 is bit 2 of C (4). Numbers without a slot, such
    // as 40, 29, 0 and -1, set nothing.
    const struct {
        Family family;
        const char* list;
        int block;
        qint64 value;
    } cases[] = {
        {Family::LS3, "4, 4", 1, 32},             // a repeated number counts once
        {Family::LS3, "3.9, x, 16", 1, 16},       // 3.9 is slot 3, x nothing
        {Family::LS3, "3.9, x, 16", 3, 2},
        {Family::LS3, "", 1, 0},
        {Family::LS3, "", 2, 0},
        {Family::MSD, "7.9, x, 40, 3", 1, 64},
        {Family::MSD, "7.9, x, 40, 3", 2, 4},
        {Family::MSD, "7.9, x, 40, 3", 3, 0},
        {Family::MSD, "7.9, x, 40, 3", 4, 0},
        {Family::MSD, "5, 5", 2, 1},
        {Family::MSD, "-1, 0, 29", 4, 0},
    };
    for (const auto& c : cases) {
        RowCells row;
        row.slotList = QString::fromUtf8(c.list);
        EXPECT_EQ(ReadBlock(c.family, c.block, row), c.value) << nameOf(c.family) << " '" << c.list << "' " << c.block;
    }
}

TEST(MappingBlocks, BlocksOutsideTheFamilyAreNothing)
{
    RowCells row;
    // LS3 ends at block 3, so this fill is ignored although asRead has a place for index 4. The -1
    // there means that no byte was read.
    FillBlock(Family::LS3, 4, 255, row);
    EXPECT_TRUE(row.slotList.isEmpty());
    EXPECT_EQ(row.asRead[4], -1);
    EXPECT_EQ(ReadBlock(Family::LS3, 4, row), 0);
    EXPECT_EQ(ReadBlock(Family::MSD, -1, row), 0);
}
}   // namespace
