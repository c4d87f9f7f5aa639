/*
 * Checks the text that the special copy commands put on the clipboard, first in the functions that
 * build it and then through the window's own menu commands. The CopyLines tests pass hand-made
 * rows straight to those functions. The CopyWindow tests open a real window, show a page, name a
 * focussed list and send the caption of a menu item. A hook takes the place of the clipboard and
 * keeps the text in a member, which the tests compare. The page has to be shown before the list is
 * focussed, as a change of page forgets the focussed list.
 */
#include <QApplication>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "common/AppHelpers.h"
#include "controls/ListBoxExt.h"
#include "menus/MenuBars.h"
#include "mfx/core/values/MfxCopyLines.h"
#include "mfx/window/MfxCopySpecial.h"
#include "mfx/window/MfxPhrases.h"
#include "mfx/window/WindowMfxProgramming.h"

using mfx::CopyListRows;

namespace {

// A listIndex of -1 stands for no current row. The column count comes from the first row, so all
// rows are taken to be equally long, and no rows give 0 columns.
CopyListRows rows(const QVector<QStringList>& cells, QVector<qint64> selected = {}, qint64 listIndex = -1)
{
    CopyListRows r;
    r.cells = cells;
    r.columns = cells.isEmpty() ? 0 : cells.first().size();
    r.selected = selected;
    r.listIndex = listIndex;
    return r;
}

}   // namespace

TEST(CopyLines, CVLinesOfTheSelectedRows)
{
    // The first cell is the row's own number and goes into the index, not into the copied values.
    // Idx is that number plus the offset: the row {"4", "120"} with offset 1 gives Idx 5 and the
    // value 120.
    const QVector<QStringList> speed = {{"1", "0"}, {"2", "8"}, {"3", "15"}, {"4", "120"}};
    struct Case {
        const char* what;
        CopyListRows list;
        qint64 cv, offset;
        std::optional<QString> expected;
    };
    // Selected rows are copied if there are some, otherwise the current row. One row has no line
    // end, while several end in \r\n each, the last one too. The number comes from the cell and
    // not from the row's place: the lone row "7" with offset 1 gives Idx 8, and "x" counts as 0,
    // so it gives Idx 1. With nothing to copy the result is nullopt rather than an empty text.
    const std::vector<Case> cases = {
        {"one selected row: no line end", rows(speed, {3}, 3), 23, 1, QStringLiteral("CV 23, Idx 5 =\t120")},
        {"first row with offset 1", rows(speed, {0}, 0), 23, 1, QStringLiteral("CV 23, Idx 2 =\t0")},
        {"several rows in list order, each ended", rows(speed, {1, 3}, 3), 23, 1,
         QStringLiteral("CV 23, Idx 3 =\t8\r\nCV 23, Idx 5 =\t120\r\n")},
        {"offset 0 and a negative CV", rows(speed, {}, 1), -4, 0, QStringLiteral("CV -4, Idx 2 =\t8")},
        {"a single column ends at the equals sign", rows({{"7"}}, {}, 0), 79, 1, QStringLiteral("CV 79, Idx 8 =")},
        {"cells kept as they are, empty ones too", rows({{"x", " 5 ", "", "a,b"}}, {}, 0), 1, 1,
         QStringLiteral("CV 1, Idx 1 =\t 5 \t\ta,b")},
        {"no current row", rows(speed), 23, 1, std::nullopt},
        {"current row beyond the list", rows(speed, {}, 4), 23, 1, std::nullopt},
        {"no rows", rows({}, {}, 0), 23, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mfx::CopyCVLines(c.list, c.cv, c.offset), c.expected) << c.what;
}

TEST(CopyLines, ValueSequenceTakesEveryRowOfOneColumn)
{
    // Row 1 is selected, yet all three rows are expected, and the empty cell keeps its place
    // between the commas. The list has columns 0 and 1, so 2 is the first column out of range.
    const auto list = rows({{"1", "0"}, {"2", ""}, {"3", "15"}}, {1});
    EXPECT_EQ(mfx::CopyValueSequence(list, 1), QStringLiteral("(0,,15)"));
    EXPECT_EQ(mfx::CopyValueSequence(rows({{"1", "7"}}), 1), QStringLiteral("(7)"));
    EXPECT_EQ(mfx::CopyValueSequence(list, 2), std::nullopt);
    EXPECT_EQ(mfx::CopyValueSequence(list, -1), std::nullopt);
    EXPECT_EQ(mfx::CopyValueSequence(rows({}), 0), std::nullopt);
}

TEST(CopyLines, PanelTextAndLineForms)
{
    EXPECT_EQ(mfx::CopyPanelText({}), QString());
    EXPECT_EQ(mfx::CopyPanelText({mfx::CopyGroupLine("Total volume", "")}), QStringLiteral("Total volume = \r\n"));
    EXPECT_EQ(mfx::CopyExplainedLine("Mode", "1", QStringLiteral("'Spielewelt' activated")), QStringLiteral("Mode = 1 ('Spielewelt' activated)"));
    EXPECT_EQ(mfx::CopyExplainedLine("Mode", "0", std::nullopt), QStringLiteral("Mode = 0"));
    // An explanation that is there but empty still gets its brackets, whereas nullopt above leaves
    // them out.
    EXPECT_EQ(mfx::CopyExplainedLine("Cab", "3", QString()), QStringLiteral("Cab = 3 ()"));
    EXPECT_EQ(mfx::CopyNumberedByteLine("Address", 2, "17"), QStringLiteral("Address Byte #2 = 17"));
    EXPECT_EQ(mfx::CopyGroupLine("Gear", mfx::CopyTwoByteValue("4", "1")), QStringLiteral("Gear = Byte #1 = 4; Byte #2 = 1;"));
}

namespace {

// An area that offers fixed lines, to see how the page's lines are gathered.
class LinesPanel : public MfxAreaPanel {
public:
    LinesPanel(MfxAreaHost& host, mfx::Page page, QStringList lines) : MfxAreaPanel(host), pPage(page), pLines(std::move(lines)) {}
    mfx::Page page() const override { return pPage; }
    QRect pageGeometry() const override { return {}; }
    bool areaValue(mfx::RouteTarget, qint64, qint64, qint64, qint64) override { return false; }
    bool arm(const mfx::PanelCall&) override { return false; }
    void clear() override {}
    // The page and these lines are what the test varies; the other overrides are there because an
    // area must have them, and do nothing.
    QStringList copyLines() const override { return pLines; }

private:
    mfx::Page pPage;
    QStringList pLines;
};

class CopyWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = mfx::NewMfxProgrammingWindow();
        // The hook captures this fixture, so TearDown has to take it out before the fixture is
        // gone.
        helpers().clipboardSetHook = [this](const QString& t) { clipboard = t; };
        // A text no copy produces, so that a copy of an empty text can be told from no copy at
        // all.
        clipboard = QStringLiteral("before");
    }
    void TearDown() override
    {
        helpers().clipboardSetHook = nullptr;
        if (w)
            w->close();
        // Carries out deletions still waiting in the event queue, so that a closed window doesn't
        // last into the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window's own list, its value column filled with ten times the row number.
    ListBoxExt* list(const QString& name)
    {
        auto* l = w->control<ListBoxExt>(name);
        if (l)
            for (qint64 r = 0; r < l->ListCount(); ++r)
                l->SetCell(r, 1, QString::number((r + 1) * 10));
        return l;
    }
    static QString caption(const char* item)
    {
        // Commands are recognised by the caption shown in the menu, so it is looked up here
        // instead of being written into the tests. An unknown item gives an empty text.
        const MenuItem* i = MenuBar1::instance().Find(QLatin1String(item));
        return i ? i->Text : QString();
    }

    QPointer<WindowMfxProgramming> w;
    QString clipboard;
};

}   // namespace

TEST_F(CopyWindow, CopySpecialWritesTheListsOwnCVAndOffset)
{
    w->core().model.pMotorSpeedTableCV = 23;
    // One CV for each servo list: ListboxCVServo(1) takes the second entry, 42.
    w->core().model.pSemaphoreServoServoCV = {41, 42};
    auto* speed = list(QStringLiteral("ListboxCVSpeed"));
    auto* servo = list(QStringLiteral("ListboxCVServo(1)"));
    ASSERT_TRUE(speed && servo);
    const QString copySpecial = caption("EditCopySpecial");
    ASSERT_FALSE(copySpecial.isEmpty());

    w->showPage(mfx::Page::SpeedTable);
    w->setFocussedList(speed);
    speed->SelectAllRows(false);
    speed->SetListIndex(0);
    EXPECT_TRUE(w->UnifiedCMMAction(copySpecial));
    EXPECT_EQ(clipboard, QStringLiteral("CV 23, Idx 2 =\t10"));

    w->showPage(mfx::Page::Servo);
    w->setFocussedList(servo);
    servo->SelectAllRows(false);
    // Selected in reverse, to show that the lines follow the list and not the order of selection.
    servo->SetSelected(2, true);
    servo->SetSelected(0, true);
    EXPECT_TRUE(w->UnifiedCMMAction(copySpecial));
    EXPECT_EQ(clipboard, QStringLiteral("CV 42, Idx 1 =\t10\r\nCV 42, Idx 3 =\t30\r\n"));

    // Two rows are still selected, but the enumeration takes all 16.
    EXPECT_TRUE(w->UnifiedCMMAction(mfx::LanguageTextCopyAsEnumeration()));
    EXPECT_EQ(clipboard, QStringLiteral("(10,20,30,40,50,60,70,80,90,100,110,120,130,140,150,160)"));
}

TEST_F(CopyWindow, WithoutAFocussedListOrOnTheSusiPageThePageIsCopied)
{
    auto* speed = list(QStringLiteral("ListboxCVSpeed"));
    ASSERT_TRUE(speed);
    // Gives the list a current row, so that a copy of the list would be possible and its text
    // would start with "CV ".
    speed->SetListIndex(1);
    w->showPage(mfx::Page::Susi);
    w->setFocussedList(speed);
    EXPECT_TRUE(w->UnifiedCMMAction(caption("EditCopySpecial")));
    EXPECT_NE(clipboard, QStringLiteral("before"));
    EXPECT_FALSE(clipboard.startsWith(QStringLiteral("CV ")));

    // A page without lines of its own gives an empty text.
    clipboard = QStringLiteral("before");
    w->showPage(mfx::Page::Info);
    w->setFocussedList(nullptr);
    EXPECT_TRUE(w->UnifiedCMMAction(caption("EditCopySpecial")));
    EXPECT_EQ(clipboard, QString());

    clipboard = QStringLiteral("before");
    // The enumeration needs a focussed list. Without one the command reports false and leaves the
    // clipboard alone, unlike the copy above, which succeeds with an empty text.
    EXPECT_FALSE(w->UnifiedCMMAction(mfx::LanguageTextCopyAsEnumeration()));
    EXPECT_EQ(clipboard, QStringLiteral("before"));
}

TEST_F(CopyWindow, APagesLinesComeFromItsAreasInOrder)
{
    // Two areas share the motor page with another page's area between them, so the result shows
    // both the filter by page and the order of the vector. The areas are locals and go before
    // TearDown closes the window that is their host.
    LinesPanel motor(*w, mfx::Page::Motor, {QStringLiteral("Minimum speed = 5"), QStringLiteral("Maximum speed = 200")});
    LinesPanel other(*w, mfx::Page::Sound, {QStringLiteral("Total volume = 7")});
    LinesPanel more(*w, mfx::Page::Motor, {QStringLiteral("Gear = 3")});
    LinesPanel info(*w, mfx::Page::Info, {QStringLiteral("Name = x")});
    const std::vector<MfxAreaPanel*> areas = {&motor, &other, &more, &info};
    EXPECT_EQ(mfx::PanelCopyText(areas, mfx::Page::Motor), QStringLiteral("Minimum speed = 5\r\nMaximum speed = 200\r\nGear = 3\r\n"));
    // The area does offer "Name = x" for this page, so the empty text comes from the page and not
    // from a lack of lines.
    EXPECT_EQ(mfx::PanelCopyText(areas, mfx::Page::Info), QString());    // a page without lines of its own
    EXPECT_EQ(mfx::PanelCopyText(areas, mfx::Page(mfx::kPageCount)), QString());
    EXPECT_EQ(mfx::PanelCopyText(areas, mfx::Page::Motor), mfx::PanelCopyText(areas, mfx::Page::Motor));
}
