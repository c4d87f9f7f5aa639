/*
 * Checks the layout arithmetic and the text, number and menu rules against exact expected results.
 * Compute divides a whole window, while SubListsBesideMain and SubListsRightOf share out again
 * what remains once a boundary has moved, so all three must agree on the gap and on rounding down.
 * The rules take their input as arguments, including the translation lookup, so the tests need no
 * window or fixture and can run in any order.
 */
#include <gtest/gtest.h>

#include "stationfiles/MetaInfosLayout.h"
#include "stationfiles/MetaInfosRules.h"

namespace L = metainfoslayout;
namespace R = metainfosrules;

TEST(MetaInfosLayout, ListsShareTheWindowWidth)
{
    // Two sub-lists in the window's first size.
    L::Layout l = L::Compute(500, 474, 2);
    // The main list gets one share of three: 500 / 3 = 166, rounded down. Each sub-list follows a
    // 10 pixel gap, so its width is (500 - 166 - 2 * 10) / 2 = 157.
    EXPECT_EQ(l.mainWidth, 166);
    EXPECT_EQ(l.mainHeight, 439);
    EXPECT_EQ(l.expandMainLeft, 166);
    EXPECT_EQ(l.expandMainTop, 417);
    ASSERT_EQ(l.subs.size(), 2);
    EXPECT_EQ(l.subs[0].left, 176);
    EXPECT_EQ(l.subs[0].width, 157);
    EXPECT_EQ(l.subs[1].left, 343);
    EXPECT_EQ(l.subHeight, 362);
    // A splitter sits at the right edge of a list, here 176 + 157 = 333, and the next list starts
    // 10 pixels further on, at 343.
    EXPECT_EQ(l.expandSubLeft, QVector<int>{333});
    EXPECT_EQ(l.barTop, 440);
    EXPECT_EQ(l.buttonTop, 443);
    EXPECT_EQ(l.switchTop, 444);

    struct Case {
        // The -1 values stand for "no sub-list" and are not compared when n is 0.
        int w, n, main, subLeft0, subWidth;
    };
    for (const Case& c : {Case{500, 0, 500, -1, -1}, Case{180, 7, 22, 32, 12}, Case{505, 2, 168, 178, 158},
                          Case{500, 1, 250, 260, 240}}) {
        // Packs both inputs into one number for the failure message: width 505 with 2 sub-lists
        // shows as 5052.
        SCOPED_TRACE(c.w * 10 + c.n);
        l = L::Compute(c.w, 474, c.n);
        EXPECT_EQ(l.mainWidth, c.main);
        EXPECT_EQ(l.subs.size(), c.n);
        // There is one splitter between neighbouring sub-lists; qMax keeps the expected count at 0
        // instead of -1 when there are none.
        EXPECT_EQ(l.expandSubLeft.size(), qMax(0, c.n - 1));
        if (c.n > 0) {
            EXPECT_EQ(l.subs[0].left, c.subLeft0);
            EXPECT_EQ(l.subs[0].width, c.subWidth);
        }
    }
    // Remainders stay at the right edge: the last list ends one pixel short of 505.
    l = L::Compute(505, 474, 2);
    EXPECT_EQ(l.subs[1].left + l.subs[1].width, 504);
}

TEST(MetaInfosLayout, SplittersShareWhatIsLeftAgain)
{
    // The main boundary 30 pixels to the right.
    const QVector<L::Span> subs = L::SubListsBesideMain(500, 196, 2);
    // 196 + 10 = 206, and (500 - 196 - 20) / 2 = 142.
    EXPECT_EQ(subs[0].left, 206);
    EXPECT_EQ(subs[0].width, 142);
    EXPECT_EQ(subs[1].left, 358);
    // The lists right of a dragged sub-list: equal shares of the rest.
    const QVector<L::Span> right = L::SubListsRightOf(1000, 300, 250, 2);
    // The dragged list ends at 300 + 250 = 550. After the gap the next starts at 560, and each
    // gets (1000 - 550 - 20) / 2 = 215.
    EXPECT_EQ(right[0].left, 560);
    EXPECT_EQ(right[0].width, 215);
    EXPECT_EQ(right[1].left, 785);
    EXPECT_TRUE(L::SubListsRightOf(1000, 300, 250, 0).isEmpty());
    EXPECT_EQ(L::ButtonLeft(9), 157);
}

TEST(MetaInfosLayout, ColumnsGetEqualSharesAboveAMinimum)
{
    // (166 - 20) / 3 is only 48, so the minimum of 100 wins, even though the columns then exceed
    // the list's width.
    EXPECT_EQ(L::ColumnWidthsFor(166, {100, 100, 100}, 100, 20), "100,100,100");
    // A column of width 0 stays at 0 and takes no share: (500 - 20) / 3 = 160 for the other three,
    // whatever their widths were.
    EXPECT_EQ(L::ColumnWidthsFor(500, {120, 0, 60, 60}, 80, 20), "160,0,160,160");
    EXPECT_EQ(L::ColumnWidthsFor(500, {0, 0}, 80, 20), "0,0");
    EXPECT_EQ(L::ColumnWidthsFor(500, {}, 80, 20), "");
}

TEST(MetaInfosRules, TrackDiagramIdsAndCoordinates)
{
    // Cell 0 is a hex id built from the other three as cell1 * 65536 + cell2 * 256 + cell3.
    // Editing the id rewrites the three numbers, and editing a number rewrites the id: 300 in cell
    // 2 gives 76800, or 0x12c00.
    struct Case {
        QStringList in;
        int edited;
        QStringList out;
    };
    const Case cases[] = {
        {{"102", "", "", ""}, 0, {"0x102", "0", "1", "2"}},
        {{"0xFFFFFF", "", "", ""}, 0, {"0xffffff", "255", "255", "255"}},
        {{"1234567", "", "", ""}, 0, {"0x234567", "35", "69", "103"}},   // last six digits
        {{"0x0", "0", "1", "2"}, 3, {"0x102", "0", "1", "2"}},
        {{"0x102", "0", "300", "0"}, 2, {"0x12c00", "0", "300", "0"}},   // carries into the page
        {{"0x102", "0", "-1", "2"}, 2, {"0x102", "0", "1", "2"}},        // restored from the id
        {{"0x102", "abc", "1.5", "2"}, 1, {"0x102", "abc", "1.5", "2"}}, // text reads as 0, fraction cut
        {{"0x102", "0", "1", "2"}, 4, {"0x102", "0", "1", "2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::TrackDiagramEdit(c.in, c.edited), c.out) << c.in.join(',').toStdString();
}

TEST(MetaInfosRules, NumbersSortByValueWhateverTheirNotation)
{
    struct Case {
        const char* a;
        const char* b;
        bool numeric;
        int result;
    };
    // Hex needs a marker: "Bach" counts as BAC with a trailing h, 2988, while "ABC" has none and
    // is text. Both cells must be numbers for a numeric comparison.
    for (const Case& c : {Case{"10", "9", true, 1}, Case{"0x10", "12", true, 1}, Case{"0Bh", "12HEX", true, -1},
                          Case{"10", "0x0A", true, 0}, Case{"Bach", "3", true, 1}, Case{"&H10", "1", false, 0},
                          Case{"-5", "1", false, 0}, Case{"1.5", "1", false, 0}, Case{"ABC", "1", false, 0},
                          Case{"Bach", "text", false, 0}}) {
        // 99 is no valid ordering, so a numeric comparison that forgets to set the result fails
        // below.
        int result = 99;
        EXPECT_EQ(R::CompareCells(c.a, c.b, &result), c.numeric) << c.a << " " << c.b;
        if (c.numeric) {
            EXPECT_EQ(result, c.result) << c.a << " " << c.b;
        }
    }
}

TEST(MetaInfosRules, ContextMenuShowsGroupsWithSeparatorsBetween)
{
    using I = R::ContextItem;
    EXPECT_TRUE(R::ContextMenuItems(false, false, false, false, false, false).isEmpty());
    EXPECT_EQ(R::ContextMenuItems(true, false, false, false, false, false), QVector<I>{I::Undo});
    EXPECT_EQ(R::ContextMenuItems(true, false, true, true, false, true),
              (QVector<I>{I::Undo, I::Separator, I::Paste, I::Separator, I::SelectAll, I::CopyAllWithHeader,
                          I::Separator, I::LoadLokinfo}));
    EXPECT_EQ(R::ContextMenuItems(false, true, true, true, false, false),
              (QVector<I>{I::Cut, I::Copy, I::Clear, I::Paste, I::Separator, I::SelectAll, I::CopyAllWithHeader}));
    // With both of the last two flags set, only RecalcSensorAddr appears; LoadLokinfo needs the
    // fifth flag to be false.
    EXPECT_EQ(R::ContextMenuItems(true, true, false, true, true, true),
              (QVector<I>{I::Undo, I::Separator, I::Cut, I::Copy, I::Clear, I::Separator, I::SelectAll,
                          I::CopyAllWithHeader, I::Separator, I::RecalcSensorAddr}));
}

TEST(MetaInfosRules, HeadingsAndTitles)
{
    // Answers for one word in either case; an empty string means there is no translation.
    const R::Translate dict = [](const QString& key) {
        return key.toUpper() == "LOKOMOTIVE" ? QStringLiteral("Vehicle") : QString();
    };
    EXPECT_EQ(R::TranslatedHeading("lokomotive", dict), "lokomotive (Vehicle)");
    // An earlier translation in brackets is cut off before the lookup, so repeated calls do not
    // pile up brackets. Without a new translation the bare word remains.
    EXPECT_EQ(R::TranslatedHeading("lokomotive (Locomotiva)", dict), "lokomotive (Vehicle)");
    EXPECT_EQ(R::TranslatedHeading("uid (Internal identity)", dict), "uid");

    const QString cv = ".CV", page = "gleisbildseite";
    // The file name is added only for the .cv ending, in either case, or for the page heading.
    // Folders are dropped, but brackets in the file name stay.
    EXPECT_EQ(R::TitleFor("lokomotive", "a.cs2", dict, cv, page), "lokomotive (Vehicle)");
    EXPECT_EQ(R::TitleFor("cvgruppe", "decoder.cv", dict, cv, page), "cvgruppe   decoder.cv");
    EXPECT_EQ(R::TitleFor("gleisbildseite", "gleisbilder/Bahnhof (1).cs2", dict, cv, page),
              "gleisbildseite   Bahnhof (1).cs2");
    EXPECT_EQ(R::TitleFor("gleisbildseite", "x/", dict, cv, page), "gleisbildseite   ");
    EXPECT_EQ(R::TitleFor("lokomotive", "lok.CV", dict, cv, page), "lokomotive (Vehicle)   lok.CV");
    EXPECT_EQ(R::TitleFor("Meta infos", "New file", dict, cv, page), "Meta infos");
}

TEST(MetaInfosRules, SubEntryTagsAndPickerEntries)
{
    // "|" separates entries and ";" their fields. Empty fields are kept in both directions, so the
    // positions of later fields do not shift.
    EXPECT_EQ(R::SplitSubTag("|a;b"), (QList<QStringList>{{""}, {"a", "b"}}));
    EXPECT_EQ(R::BuildSubTag({{"0", "1"}, {"2", "3"}}), "0;1|2;3");
    EXPECT_EQ(R::BuildSubTag({{"a", "", ""}}), "a;;");
    EXPECT_TRUE(R::SplitSubTag("").isEmpty());

    EXPECT_EQ(R::AccessoryTypes().size(), 37);
    // Pins the order as well as the size: an entry inserted earlier in the list would move this
    // one.
    EXPECT_EQ(R::AccessoryTypes().at(13), "lichtsignal_HP01");

    EXPECT_EQ(R::LeadingDecimal("12.7"), 12);
    EXPECT_EQ(R::LeadingDecimal("abc"), 0);
    EXPECT_EQ(R::LeadingDecimal(""), 0);
    EXPECT_TRUE(R::IsMfxUid(0x4000) && R::IsMfxUid(0x7FFF));
    // Both ends of the range 0x4000 to 0x7FFF belong to it; these are the nearest values outside,
    // and a negative one.
    EXPECT_FALSE(R::IsMfxUid(0x3FFF) || R::IsMfxUid(0x8000) || R::IsMfxUid(-1));

    EXPECT_EQ(R::HelpTag(2, 11), QString::fromUtf8("指定ラインを重複させなさい"));
    EXPECT_EQ(R::HelpTag(-1, 10), "Drag-reorder is only possible when inline-editing is deactivated");
}
