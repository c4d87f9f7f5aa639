#include <gtest/gtest.h>

#include "mfx/core/values/FuncMappingValues.h"

using namespace mfx;

TEST(FuncMappingValues, DecoderTypePopupRowsAndChoice)
{
    const QString heading = QStringLiteral("select type of decoder");
    const DecoderTypePopup fresh = DecoderTypePopupRows(heading, 1, 0, -1);
    ASSERT_EQ(fresh.rows.size(), 11);
    EXPECT_EQ(fresh.rows[0], heading);
    EXPECT_EQ(fresh.rows[1], QStringLiteral("-"));
    EXPECT_EQ(fresh.rows[8], QStringLiteral("LokSnd 4 M4"));
    EXPECT_EQ(fresh.rows[9], QStringLiteral("-"));
    EXPECT_EQ(fresh.rows[10], QStringLiteral("Mrkl. mLD1/mSD1 M4 (16 Func.)"));
    EXPECT_EQ(fresh.selected, 0);

    const struct {
        qint64 version;
        int remembered;
        qint64 manufacturer;
        int selected;
    } cases[] = {
        {2, 7, 151, 3}, {2, 7, 145, 4}, {2, 7, 131, 2}, {2, 7, 99, 0}, {2, 7, -1, 0},
        {2, 3, 145, 3},     // the row exists in the new set: it stays, whatever the maker
        {2, 0, 131, 0},     // the heading stays the heading
        {2, -1, 131, -1},   // nothing chosen stays so
        {1, 4, 131, 4},
    };
    for (const auto& c : cases) {
        const DecoderTypePopup p = DecoderTypePopupRows(heading, c.version, c.remembered, c.manufacturer);
        EXPECT_EQ(p.rows.size(), c.version == 2 ? 5 : 11);
        EXPECT_EQ(p.selected, c.selected) << c.version << " " << c.remembered << " " << c.manufacturer;
    }
    EXPECT_EQ(DecoderTypePopupRows(heading, 2, 9, 151).rows[3], QStringLiteral("LokSnd 5 M4 (32 Func.)"));

    EXPECT_FALSE(MappingButtonsEnabled(0, 11));
    EXPECT_FALSE(MappingButtonsEnabled(1, 11));
    EXPECT_FALSE(MappingButtonsEnabled(-1, 11));
    EXPECT_TRUE(MappingButtonsEnabled(2, 5));
    EXPECT_TRUE(MappingButtonsEnabled(9, 11));
    EXPECT_FALSE(MappingButtonsEnabled(5, 5));
}

TEST(FuncMappingValues, LayoutByBlockVersionAndDecoderType)
{
    using C = MappingLayout::Columns;
    const struct {
        qint64 version;
        int row;
        bool grid64;
        int moveTo;
        C columns;
        qint64 code;
    } cases[] = {
        {1, 0, false, 10, C::MSD, 23}, {1, 1, false, 10, C::MSD, 23}, {1, 9, false, 10, C::MSD, 23},
        {1, 10, false, -1, C::MSD, 23}, {0, 0, false, 10, C::MSD, 23}, {1, 2, false, -1, C::LoPi, 0},
        {1, 3, false, -1, C::LoPi, 11}, {1, 4, false, -1, C::LoPi, 1}, {1, 5, false, -1, C::LoPi, 12},
        {1, 6, false, -1, C::LoPi, 12}, {1, 7, false, -1, C::LoPi, 24}, {1, 8, false, -1, C::LoPi, 2},
        {2, 2, true, -1, C::None, 0},   {2, 4, true, -1, C::None, 0},   {2, 0, true, -1, C::None, 0},
        {2, 1, true, -1, C::None, 0},
    };
    for (const auto& c : cases) {
        const MappingLayout l = MappingLayoutFor(c.version, c.row);
        SCOPED_TRACE(QStringLiteral("version %1 row %2").arg(c.version).arg(c.row).toStdString());
        EXPECT_EQ(l.grid64, c.grid64);
        EXPECT_EQ(l.moveTo, c.moveTo);
        EXPECT_EQ(l.columns, c.columns);
        if (c.columns != C::None) {
            EXPECT_EQ(l.code, c.code);
        }
    }
}

TEST(FuncMappingValues, GridPlacesNeverGoNegative)
{
    const MappingGeometry g16 = MappingGeometryFor(false, 8, 660);
    EXPECT_EQ(g16.basicWidth, 224);
    EXPECT_FALSE(g16.basicScrollBar);
    EXPECT_EQ(g16.gridLeft, 241);
    EXPECT_EQ(g16.gridWidth, 410);
    const MappingGeometry g64 = MappingGeometryFor(true, 8, 660);
    EXPECT_EQ(g64.basicWidth, 240);
    EXPECT_TRUE(g64.basicScrollBar);
    EXPECT_EQ(g64.gridLeft, 257);
    EXPECT_EQ(g64.gridWidth, 394);
    EXPECT_EQ(MappingGeometryFor(true, 8, 100).gridWidth, 0);

    EXPECT_EQ(MappingListTextSize(12), 11);
    EXPECT_EQ(MappingListTextSize(2), 6);
    EXPECT_EQ(MappingListTextSize(-40), 6);
    EXPECT_EQ(MappingListTextSize(500), 40);
}

TEST(FuncMappingValues, WhereAMappingByteGoes)
{
    using L = MappingByteTarget::List;
    const struct {
        qint64 version;
        int row;
        bool in16, in64;
        L list;
        qint64 code;
    } cases[] = {
        {1, 8, true, false, L::Grid16, 2},  {1, 5, true, false, L::Grid16, 12}, {1, 6, true, false, L::Grid16, 12},
        {1, 2, true, false, L::Grid16, 0},  {1, 3, true, false, L::Grid16, 11}, {1, 4, true, false, L::Grid16, 1},
        {1, 7, true, false, L::Grid16, 24}, {1, 10, true, false, L::Grid16, 23}, {1, 0, true, false, L::Drop, 0},
        {1, 9, true, false, L::Drop, 0},    {2, 3, false, true, L::Grid64, 0},   {2, 0, false, true, L::Drop, 0},
        // a CV in no mapping line belongs to a function's group
        {1, 8, false, false, L::Basic, 0},  {2, 2, false, false, L::Basic, 0},
        // a line of the grid that the block version does not show is not searched
        {2, 2, true, false, L::Basic, 0},   {3, 2, true, true, L::Basic, 0},
    };
    for (const auto& c : cases) {
        const MappingByteTarget t = MappingByteTargetFor(c.version, c.row, c.in16, c.in64);
        EXPECT_EQ(t.list, c.list) << c.version << " " << c.row;
        if (c.list == L::Grid16) {
            EXPECT_EQ(t.code, c.code) << c.row;
        }
    }
    EXPECT_EQ(MappingLineLabel(QStringLiteral("Drive"), QStringLiteral("Fahrt"), QStringLiteral("Stand")),
              QStringLiteral("Fahrt"));
    EXPECT_EQ(MappingLineLabel(QStringLiteral("Stand"), QStringLiteral("Drive"), QStringLiteral("Halt")),
              QStringLiteral("Halt"));
    EXPECT_EQ(MappingLineLabel(QStringLiteral("Sensor 1"), QStringLiteral("Drive"), QStringLiteral("Stand")),
              QStringLiteral("Sensor 1"));
}
