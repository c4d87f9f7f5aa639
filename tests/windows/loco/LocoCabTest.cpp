/*
 * Checks the plain calculations and texts behind a loco window, with no window or station
 * involved. Most tests compare a helper's result with a worked value, so the tables fix the
 * rounding and the limits. The fuel test instead feeds one state object step by step, and its
 * later checks depend on what earlier calls stored.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "windows/loco/LocoCab.h"

using namespace loco;

TEST(LocoCab, PercentStepAndPopupRow)
{
    struct Case {
        qint64 percent, step, row;
    };
    // The row is not always the nearest: 24 % shows 25 %, 4 % shows 0 %, 96 % shows 100 %.
    const Case cases[] = {{-5, 0, 0}, {0, 0, 0},   {1, 1, 0},     {4, 5, 0},     {24, 30, 5},  {33, 41, 6},
                          {50, 63, 10}, {96, 120, 20}, {99, 124, 20}, {100, 126, 20}, {150, 126, 20}};
    for (const Case& c : cases) {
        // The step is percent * 126 / 100 rounded down, held to 0..126: 33 gives 41.58, so 41.
        EXPECT_EQ(PercentToStep(c.percent), c.step) << c.percent;
        EXPECT_EQ(PopupRowForPercent(ClampPercent(c.percent), 21), c.row) << c.percent;
    }
    // A station step comes back as fewer percent than were sent: 33 % -> step 41 -> 32 %.
    EXPECT_EQ(41 * 100 / 126, 32);
    // Rounding down twice loses a step: 32 * 126 / 100 is 40.32, so sending back the percent shown
    // would slow the loco from step 41 to 40.
    EXPECT_EQ(PercentToStep(32), 40);
}

TEST(LocoCab, IdentityLabels)
{
    struct Case {
        qint64 uid;
        const char* protocol;
        const char* label;
    };
    // Up to 255 the UID shows in decimal and hex, from 256 in hex only. The number after the
    // protocol counts from the start of that protocol's range: 0x4A2B - 0x4000 = 2603. A consist
    // shows no number.
    const Case cases[] = {
        {3, "MM2", "UID: 3 (0x3) (MM2 3)"},
        {3, "", "UID: 3 (0x3) ()"},
        {255, "MM2", "UID: 255 (0xFF) (MM2 255)"},
        {256, "MM2", "UID: 0x100 (MM2 256)"},
        {0x800, "SX1", "UID: 0x800 (SX1 0)"},
        {0x4000, "MFX", "UID: 0x4000 (MFX 0)"},
        {0x4A2B, "MFX", "UID: 0x4A2B (MFX 2603)"},
        {0x8005, "SX2", "UID: 0x8005 (SX2 5)"},
        {0xC003, "DCC", "UID: 0xC003 (DCC 3)"},
        {0x2C01, "Consist", "UID: 0x2C01 (Consist)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UidLabel(c.uid, QString::fromLatin1(c.protocol)), QString::fromLatin1(c.label));
    EXPECT_EQ(SidLabel(17), QStringLiteral("SID: 17 (0x11)"));
    EXPECT_EQ(SidLabel(300), QStringLiteral("SID: 0x12C"));
}

TEST(LocoCab, FunctionTypesAndHelpTags)
{
    // Adding 128 to a type marks it momentary and keeps its icon: 130 is icon 2.
    EXPECT_EQ(IconNumberOfType(130), 2);
    EXPECT_TRUE(IsMomentaryType(130));
    EXPECT_EQ(IconNumberOfType(10), 10);
    EXPECT_FALSE(IsMomentaryType(10));
    // A result below 1 means no icon; 128 is the momentary mark alone.
    for (qint64 none : {0, 128, 256, -3, -130})
        EXPECT_LT(IconNumberOfType(none), 1) << none;
    EXPECT_EQ(FuncHelpTag(5, 12, 3), QStringLiteral("F5 = 12 / Memory-Route 3"));
    EXPECT_EQ(FuncHelpTag(0, 1, -1), QStringLiteral("F0 = 1"));
}

TEST(LocoCab, PictureShrinksToItsBoxButIsNeverEnlarged)
{
    const QSize box(130, 40);
    // The tighter side sets the scale for both: 260 wide must halve, so the height halves too.
    EXPECT_EQ(FitPictureSize(QSize(260, 40), box), QSize(130, 20));
    EXPECT_EQ(FitPictureSize(QSize(130, 80), box), QSize(65, 40));
    EXPECT_EQ(FitPictureSize(QSize(100, 30), box), QSize(100, 30));
}

TEST(LocoCab, IconNameIsOnePathSegment)
{
    EXPECT_EQ(LokIconPath(QStringLiteral("BR 85")), QStringLiteral("/icons/BR%2085.png"));
    // An unescaped slash, question mark or hash would split the path or end it early.
    EXPECT_EQ(LokIconPath(QStringLiteral("../a/b?c#d%e")), QStringLiteral("/icons/..%2Fa%2Fb%3Fc%23d%25e.png"));
}

TEST(LocoCab, FuelLevelsAndCapacities)
{
    // The two capacity bytes may come in either order.
    for (bool highFirst : {true, false}) {
        FuelState f;
        if (highFirst) {
            // The last argument picks the byte: 1 is the high and 2 the low one for fuel 0, so
            // 0x04B0 = 1200. Fuel 1 uses 3 and 4.
            f.setCapacity(0, 0x04, 1);
            f.setCapacity(0, 0xB0, 2);
        } else {
            f.setCapacity(0, 0xB0, 2);
            f.setCapacity(0, 0x04, 1);
        }
        EXPECT_EQ(f.capacity(0), 1200);
        // Capacity known before any level: the amount reads 0.
        EXPECT_EQ(f.capacityText(0), QStringLiteral("0 l / 1200 l"));
        f.setActual(0, 128);
        EXPECT_EQ(f.percentText(0), QStringLiteral("50%"));
        // 128 * 1200 / 255 is 602.35, rounded down.
        EXPECT_EQ(f.capacityText(0), QStringLiteral("602 l / 1200 l"));
    }
    FuelState f;
    EXPECT_EQ(f.capacity(1), -1);
    EXPECT_EQ(f.capacityText(1), QString());
    f.setCapacity(1, 0x01, 3);
    f.setCapacity(1, 0xF4, 4);
    f.setActual(1, 255);
    EXPECT_EQ(f.capacityText(1), QStringLiteral("500 kg / 500 kg"));
    // Rounding down keeps 100% for a full 255; 254 gives 99.6, shown as 99%.
    const std::pair<qint64, const char*> percents[] = {{255, "100%"}, {254, "99%"}, {1, "0%"}, {0, "0%"}};
    for (const auto& [level, text] : percents) {
        f.setActual(2, level);
        EXPECT_EQ(f.percentText(2), QString::fromLatin1(text));
    }
    // Bad indexes change nothing; a negative byte or level keeps what was stored.
    EXPECT_FALSE(f.setActual(3, 10));
    EXPECT_FALSE(f.setActual(-1, 10));
    EXPECT_FALSE(f.setCapacity(3, 1, 1));
    // True means that the index is valid, not that a level was stored.
    EXPECT_TRUE(f.setActual(1, -1));
    EXPECT_EQ(f.actual(1), 255);
    FuelState fresh;
    EXPECT_TRUE(fresh.setCapacity(0, -1, 1));
    EXPECT_EQ(fresh.capacity(0), -1);
}
