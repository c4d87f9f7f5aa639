#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <functional>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyleHints>
#include <QStyleOptionHeader>
#include <QTest>
#include <QToolTip>

#include "CaptionCheck.h"
#include "TestSupport.h"
#include "platform/ListBox.h"
#include "platform/ListBoxModel.h"

namespace {
QStringList column0(const ListBox& list)
{
    QStringList out;
    for (qint64 r = 0; r < list.ListCount(); ++r)
        out.append(list.Cell(r, 0));
    return out;
}

// A list that fills its folders the way the windows do: children are added in the expand event.
class FolderList : public ListBox {
public:
    QVector<qint64> collapsed;

protected:
    void Event_ExpandRow(qint64 row) override
    {
        const QString name = Cell(row, 0);
        if (name == QLatin1String("root")) {
            AddRow(QStringLiteral("root.a"));
            const qint64 sub = AddFolder(QStringLiteral("sub"));
            SetExpanded(sub, true);   // nested: fills itself before root goes on
            AddRow(QStringLiteral("root.b"));
        } else if (name == QLatin1String("sub")) {
            AddRow(QStringLiteral("sub.x"));
            AddRow(QStringLiteral("sub.y"));
        }
    }
    void Event_CollapseRow(qint64 row) override { collapsed.append(row); }
};

// Compares the first column as numbers instead of text.
class NumericList : public ListBox {
protected:
    bool Event_CompareRows(qint64 a, qint64 b, qint64 column, int& result) override
    {
        result = int(Cell(a, column).toLongLong() - Cell(b, column).toLongLong());
        return true;
    }
};
}

// The widths hold at any text size: a narrow column is not widened as the text grows.
TEST(ListBox, ColumnWidthExpressions)
{
    struct Case {
        const char* widths;
        int columns;
        // expected widths; -1 = a share of the rest, checked as the sum below
        QVector<int> expected;
    } cases[] = {
        {"40,*,0", 3, {40, -1, 0}},
        {"0,100", 2, {0, 100}},
        {"50%,*", 2, {-2, -1}},    // -2: half the list
        {"", 2, {-1, -1}},
        {"30", 3, {30, -1, -1}},   // missing entries are shares
    };
    for (const Case& c : cases) {
        for (const int points : {10, 30}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 pt").arg(QString::fromLatin1(c.widths)).arg(points).toStdString());
            ListBox list;
            list.resize(420, 200);
            list.show();
            list.SetHasHeading(true);
            list.SetTextSize(points);
            list.SetColumnCount(c.columns);
            list.SetColumnWidths(QString::fromLatin1(c.widths));
            EXPECT_EQ(list.ColumnWidths(), QString::fromLatin1(c.widths));
            const int available = list.viewport()->width();
            int fixed = 0, shares = 0, shareWidth = 0;
            for (int col = 0; col < c.columns; ++col) {
                const int e = c.expected[col];
                if (e >= 0) {
                    EXPECT_EQ(list.ColumnWidth(col), e) << col;
                    EXPECT_EQ(list.isColumnHidden(col), e == 0) << col;
                    fixed += e;
                } else if (e == -2) {
                    EXPECT_EQ(list.ColumnWidth(col), available / 2);
                    fixed += available / 2;
                } else {
                    ++shares;
                    shareWidth += int(list.ColumnWidth(col));
                    EXPECT_FALSE(list.isColumnHidden(col));
                }
            }
            if (shares) {
                EXPECT_NEAR(shareWidth, available - fixed, shares);
            }
        }
    }
}

// The user drags a header handle: press on it, move, release, as the mouse does.
void dragHeader(ListBox& list, int from, int to)
{
    QWidget* header = list.header()->viewport();
    const int y = list.header()->height() / 2;
    QTest::mouseMove(header, QPoint(from, y));
    QTest::mousePress(header, Qt::LeftButton, {}, QPoint(from, y));
    for (int x = from; x != to; x += (to > from ? 1 : -1) * qMax(1, qAbs(to - x) / 2))
        QTest::mouseMove(header, QPoint(x, y));
    QTest::mouseMove(header, QPoint(to, y));
    QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(to, y));
}

// A column of width 0 in a list that lets them be opened stands at no width, with a handle: the
// left edge of the shown column after it, or, for the ones after the last shown column, just
// right of its end where the list has room, else the end itself, which then parts the two.
TEST(ListBox, AColumnOfWidthZeroOpensByItsHandle)
{
    const int grip = QApplication::style()->pixelMetric(QStyle::PM_HeaderGripMargin);
    struct Case {
        const char* name;
        const char* widths;
        bool openable;
        int from;         // where the drag starts: 0 the list's left edge, else from the end of column 1
        int by;
        QVector<int> expected;   // -1: the rest of the list
    } cases[] = {
        {"before a shown column", "0,100,0", true, 0, 60, {60, 100, 0}},
        {"after the last shown one, with room", "0,100,0", true, 1, 60, {0, 100, 60}},
        {"at the list's edge", "0,*,0", true, -1, -70, {0, -1, 70}},
        {"hidden where not openable", "0,100,0", false, 1, 60, {0, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox list;
        list.resize(320, 200);
        list.SetHasHeading(true);
        list.SetColumnCount(3);
        list.SetZeroWidthColumnsOpenable(c.openable);
        list.SetColumnWidths(QString::fromLatin1(c.widths));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(list.isColumnHidden(0), !c.openable);
        const int end = list.header()->sectionViewportPosition(1) + list.header()->sectionSize(1);
        const int from = c.from == 0 ? 1 : c.from > 0 ? end + grip / 2 : end - 1;
        dragHeader(list, from, from + c.by);
        const int shown = list.viewport()->width();
        int sum = 0;
        for (int col = 0; col < 3; ++col) {
            if (c.expected[col] >= 0) {
                EXPECT_NEAR(list.ColumnWidth(col), c.expected[col], 1) << col;
                sum += c.expected[col];
            }
        }
        for (int col = 0; col < 3; ++col) {
            if (c.expected[col] < 0) {
                EXPECT_NEAR(list.ColumnWidth(col), shown - sum, 2) << col;
            }
        }
    }
}

// What the user dragged stays through the list's own resizes (a scroll bar coming, the window
// growing); the shares fill what is left but give up none of the room they had when the user
// dragged. New widths from the program start afresh; refitted ones keep the user's.
TEST(ListBox, WidthsTheUserDraggedSurviveResizes)
{
    ListBox list;
    list.resize(320, 200);
    list.SetHasHeading(true);
    list.SetColumnCount(3);
    list.SetColumnWidths(QStringLiteral("100,*,50"));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const int share = int(list.ColumnWidth(1));
    EXPECT_NEAR(share, list.viewport()->width() - 150, 1);

    dragHeader(list, 99, 159);
    EXPECT_NEAR(list.ColumnWidth(0), 160, 1);
    EXPECT_EQ(list.ColumnWidth(1), share) << "the share keeps its room";
    for (const QSize size : {QSize(300, 150), QSize(600, 200), QSize(320, 200)}) {
        list.resize(size);
        QApplication::processEvents();
        EXPECT_NEAR(list.ColumnWidth(0), 160, 1) << size.width();
        EXPECT_EQ(list.ColumnWidth(2), 50) << size.width();
        EXPECT_EQ(list.ColumnWidth(1), qMax(share, list.viewport()->width() - 160 - 50)) << size.width();
    }

    list.RefitColumnWidths(QStringLiteral("100,*,70"));
    EXPECT_NEAR(list.ColumnWidth(0), 160, 1);
    EXPECT_EQ(list.ColumnWidth(2), 70);
    list.SetColumnWidths(QStringLiteral("100,*,70"));
    EXPECT_EQ(list.ColumnWidth(0), 100);
    EXPECT_EQ(list.ColumnWidth(1), list.viewport()->width() - 170);
}

TEST(ListBox, CellsTagsAndWholeRows)
{
    ListBox list;
    list.SetColumnCount(3);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.AddRow(QStringList{"uid", "name"}), 0);
    EXPECT_EQ(list.AddRow(QStringLiteral("second")), 1);
    EXPECT_EQ(list.LastIndex(), 1);
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("name"));
    EXPECT_EQ(list.Cell(0, 2), QString());
    EXPECT_EQ(list.Cell(0, -1), QStringLiteral("uid\tname\t"));

    list.SetCell(1, -1, QStringLiteral("a\tb\tc\td"));   // a field past the last column is dropped
    EXPECT_EQ(list.Cell(1, -1), QStringLiteral("a\tb\tc"));

    list.SetCellTag(0, 1, QStringLiteral("old name"));
    list.SetRowTag(1, 4711);
    EXPECT_EQ(list.CellTag(0, 1).toString(), QStringLiteral("old name"));
    EXPECT_FALSE(list.CellTag(0, 0).isValid());
    EXPECT_EQ(list.RowTag(1).toInt(), 4711);
    // Tags and marks belong to their own cell, whatever order they were set in.
    list.SetCellTag(1, 2, QStringLiteral("last"));
    list.SetCellBold(1, 0, true);
    list.SetCellTag(1, 0, QStringLiteral("first"));
    EXPECT_EQ(list.CellTag(1, 2).toString(), QStringLiteral("last"));
    EXPECT_EQ(list.CellTag(1, 0).toString(), QStringLiteral("first"));
    EXPECT_FALSE(list.CellTag(1, 1).isValid());
    EXPECT_TRUE(list.CellBold(1, 0));
    EXPECT_FALSE(list.CellBold(1, 2));

    // Out of range is quiet, never a crash.
    list.SetCell(9, 0, QStringLiteral("x"));
    list.SetCellTag(0, 7, 1);
    EXPECT_EQ(list.Cell(9, 0), QString());
    EXPECT_EQ(list.Cell(0, 3), QString());
    EXPECT_FALSE(list.RowTag(-1).isValid());

    list.InsertRow(1, QStringLiteral("between"));
    EXPECT_EQ(column0(list), (QStringList{"uid", "between", "a"}));
    EXPECT_EQ(list.RowTag(2).toInt(), 4711);   // the tag moved with its row
    list.RemoveRow(0);
    list.RemoveRow(5);
    EXPECT_EQ(column0(list), (QStringList{"between", "a"}));
    list.DeleteAllRows();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
}

// The strings a list keeps for its rows' texts, empty ones included: what a wide list pays for.
qint64 storedTexts(const ListBox& list)
{
    qint64 n = 0;
    for (const ListRow& r : static_cast<const ListBoxModel*>(list.model())->rows)
        n += r.cells.size() + r.far.size();
    return n;
}

// A list of many columns whose rows each hold a text far out in a column of their own, as a
// station file whose entries each bring a key of their own gives: the list keeps the texts,
// not the empty columns before them.
TEST(ListBox, FarApartTextsTakeNoRoomForTheColumnsBetween)
{
    constexpr int kColumns = 20000, kRows = 400;
    ListBox list;
    list.SetColumnCount(kColumns);
    for (int r = 0; r < kRows; ++r) {
        const qint64 i = list.AddRow(QStringLiteral("row %1").arg(r));
        list.SetCell(i, kColumns - 1 - r * 37, QString::number(r));
    }
    list.FlushPendingRows();
    EXPECT_LE(storedTexts(list), 3 * kRows);
    EXPECT_EQ(list.Cell(5, kColumns - 1 - 5 * 37), "5");
    EXPECT_EQ(list.Cell(5, kColumns - 1 - 4 * 37), QString());
    EXPECT_EQ(list.UsedColumns(5), (QVector<qint64>{0, kColumns - 1 - 5 * 37}));

    // Texts near the run from column 0 join it; one far out stays apart, and emptying it
    // leaves nothing behind. A tag counts as a used column too.
    list.SetCell(0, 3, "near");
    list.SetCell(0, 9000, "far");
    list.SetCellTag(0, 12000, "tagged");
    EXPECT_EQ(list.UsedColumns(0), (QVector<qint64>{0, 3, 9000, 12000, kColumns - 1}));
    EXPECT_EQ(list.Cell(0, -1).count('\t'), kColumns - 1);
    EXPECT_TRUE(list.Cell(0, -1).startsWith("row 0\t\t\tnear\t"));
    list.SetCell(0, 9000, QString());
    list.SetCell(0, kColumns - 1, QString());
    EXPECT_EQ(list.Cell(0, 9000), QString());
    EXPECT_EQ(list.UsedColumns(0), (QVector<qint64>{0, 3, 12000}));
    // A far text that the run grows over is taken into it, not read twice or lost.
    list.SetCell(1, 60, "sixty");
    list.SetCell(1, 40, "forty");
    EXPECT_EQ(list.Cell(1, 60), "sixty");
    EXPECT_EQ(list.Cell(1, 40), "forty");
    EXPECT_EQ(list.UsedColumns(1), (QVector<qint64>{0, 40, 60, kColumns - 38}));
    EXPECT_LE(storedTexts(list), 3 * kRows + 100);

    // Sorting on a far column moves the rows with their texts.
    list.SetSortedColumn(kColumns - 1 - 2 * 37);
    list.Sort();
    EXPECT_EQ(list.Cell(list.ListCount() - 1, kColumns - 1 - 2 * 37), "2");
}

TEST(ListBox, ListIndexAndSelection)
{
    ListBox list;
    for (int i = 0; i < 5; ++i)
        list.AddRow(QString::number(i));
    QSignalSpy changes(&list, &ListBox::Change);
    EXPECT_EQ(list.ListIndex(), -1);

    // Single selection: every new selection replaces the last.
    list.SetSelected(1, true);
    list.SetSelected(3, true);
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{3}));
    EXPECT_EQ(list.ListIndex(), 3);

    list.SetMultipleSelection(true);
    list.SetSelected(1, true);
    list.SetSelected(4, true);
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{1, 3, 4}));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.SelCount(), 3);
    EXPECT_TRUE(list.Selected(4));
    EXPECT_FALSE(list.Selected(0));
    EXPECT_FALSE(list.Selected(99));

    list.RemoveRow(3);   // the others keep their selection and move up
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{1, 3}));

    list.SetListIndex(2);
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{2}));
    list.SetListIndex(-1);
    EXPECT_EQ(list.SelCount(), 0);
    list.SelectAllRows(true);
    EXPECT_EQ(list.SelCount(), 4);
    EXPECT_GT(changes.count(), 0);
}

TEST(ListBox, FoldersExpandThroughTheEventAndCollapseTheirChildren)
{
    FolderList list;
    list.AddFolder(QStringLiteral("root"));
    list.AddRow(QStringLiteral("after"));
    EXPECT_TRUE(list.RowIsFolder(0));
    EXPECT_FALSE(list.Expanded(0));

    list.SetExpanded(0, true);
    EXPECT_EQ(column0(list),
              (QStringList{"root", "root.a", "sub", "sub.x", "sub.y", "root.b", "after"}));
    EXPECT_EQ(list.RowDepth(1), 1);
    EXPECT_EQ(list.RowDepth(3), 2);
    EXPECT_EQ(list.RowDepth(5), 1);
    EXPECT_EQ(list.RowDepth(6), 0);

    list.SetExpanded(2, false);
    EXPECT_EQ(column0(list), (QStringList{"root", "root.a", "sub", "root.b", "after"}));
    EXPECT_EQ(list.collapsed, (QVector<qint64>{2}));

    list.SetExpanded(0, false);
    EXPECT_EQ(column0(list), (QStringList{"root", "after"}));

    // Removing an expanded folder takes its children along.
    list.SetExpanded(0, true);
    list.RemoveRow(0);
    EXPECT_EQ(column0(list), (QStringList{"after"}));

    list.SetExpanded(0, true);   // not a folder: nothing happens
    EXPECT_EQ(list.ListCount(), 1);
}

TEST(ListBox, FiftyThousandRowsArriveInOneInsert)
{
    ListBox list;
    list.SetColumnCount(2);
    list.SetMultipleSelection(true);
    list.resize(300, 200);
    list.show();
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < 50000; ++i) {
        const qint64 row = list.AddRow(QStringLiteral("12:00:00 - in: frame %1").arg(i));
        list.SetCell(row, 1, QString::number(i));
    }
    // Everything the list offers sees the rows at once; the view gets them in one batch.
    EXPECT_EQ(list.ListCount(), 50000);
    EXPECT_EQ(list.Cell(49999, 1), QStringLiteral("49999"));
    QCoreApplication::processEvents();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(list.model()->rowCount(), 50000);

    list.SelectAllRows(true);
    EXPECT_EQ(list.SelCount(), 50000);
    list.ScrollToRow(49999);
    EXPECT_GT(list.ScrollPosition(), 49000);

    // A selection made right after appending reaches the new rows.
    const qint64 last = list.AddRow(QStringLiteral("one more"));
    list.SetListIndex(last);
    EXPECT_EQ(list.ListIndex(), 50000);
}

TEST(ListBox, HeaderClickSortsAndSelectionFollowsTheRows)
{
    ListBox list;
    list.SetHasHeading(true);
    list.SetColumnCount(2);
    list.SetHeading(0, QStringLiteral("name"));
    list.resize(300, 200);
    list.show();
    for (const char* name : {"mike", "Alpha", "zulu", "bravo"})
        list.AddRow(QString::fromLatin1(name));
    list.SetListIndex(0);   // "mike"
    QSignalSpy sorted(&list, &ListBox::SortColumn);

    const QPoint section(list.header()->sectionViewportPosition(0) + 5, 5);
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, section);
    EXPECT_EQ(column0(list), (QStringList{"Alpha", "bravo", "mike", "zulu"}));
    EXPECT_EQ(list.ListIndex(), 2);
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, section);
    EXPECT_EQ(column0(list), (QStringList{"zulu", "mike", "bravo", "Alpha"}));
    EXPECT_EQ(sorted.count(), 2);

    list.SetColumnSortDirection(0, 0);   // this column does not sort on a click
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, section);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("zulu"));
}

namespace {
// Keeps the text the header asks the style to draw for each section, as it is drawn.
class HeadingRecorder : public QProxyStyle {
public:
    QMap<int, QString> drawn;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_Header)
            if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(option))
                const_cast<HeadingRecorder*>(this)->drawn[h->section] = h->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};
}

// A heading wider than its column is drawn up to an ellipsis instead of being cut mid-letter, and
// its tooltip holds it whole; one that fits is drawn as it is, with no tooltip. Wrapping headings
// break at words first and take the ellipsis only where a word or the last line does not fit.
TEST(ListBox, AHeadingTooLongForItsColumnEndsInAnEllipsisAndShowsWholeInItsTooltip)
{
    const QString ellipsis(QChar(0x2026));
    struct Case {
        const char* heading;
        int width;
        bool wraps;
        bool cut;
    } cases[] = {
        {"Signification", 51, false, true},
        {"Signification", 160, false, false},
        {"Idx", 40, false, false},
        {"post. Light", 45, true, false},   // two lines of one short word each
        {"Signification longue", 45, true, true},
        {"a b c d e f g h", 20, true, true},   // more lines than the header has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " in " << c.width << " px");
        HeadingRecorder style;
        ListBox list;
        list.header()->setStyle(&style);
        list.SetColumnCount(2);
        list.SetHasHeading(true);
        if (c.wraps) {
            list.header()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
            list.header()->setMinimumSectionSize(1);
            list.header()->setMinimumHeight(2 * list.header()->fontMetrics().height() + 6);
        }
        const QString heading = QString::fromLatin1(c.heading);
        list.SetHeading(0, heading);
        list.SetHeading(1, QStringLiteral("B"));
        list.SetColumnWidths(QStringLiteral("%1,*").arg(c.width));
        list.resize(300, 120);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.header()->viewport()->repaint();

        ASSERT_EQ(list.ColumnWidth(0), c.width);
        const QString drawn = style.drawn.value(0);
        EXPECT_EQ(list.HeadingCut(0), c.cut);
        const QVariant tip = list.model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole);
        if (!c.cut) {
            EXPECT_EQ(drawn, heading);
            EXPECT_FALSE(tip.isValid());
            continue;
        }
        EXPECT_EQ(tip.toString(), heading);
        EXPECT_TRUE(drawn.contains(ellipsis)) << drawn.toStdString();
        // Every line drawn fits the column and is the heading's own text, in its order.
        qsizetype from = 0;
        for (const QString& line : drawn.split(QLatin1Char('\n'))) {
            EXPECT_LE(list.header()->fontMetrics().horizontalAdvance(line), c.width) << line.toStdString();
            const QString part = QString(line).remove(ellipsis);
            const qsizetype at = heading.indexOf(part, from);
            EXPECT_GE(at, from) << line.toStdString();
            from = at + part.size();
        }
        EXPECT_EQ(style.drawn.value(1), QStringLiteral("B"));
    }
}

// The tooltip follows the heading and the column: a new caption too long for the column gets one,
// a column widened for it loses it, and the user sees it on hovering the heading.
TEST(ListBox, HeadingTooltipFollowsCaptionAndColumnWidth)
{
    ListBox list;
    list.SetColumnCount(2);
    list.SetHasHeading(true);
    list.SetHeading(0, QStringLiteral("Idx"));
    list.SetColumnWidths(QStringLiteral("40,*"));
    list.resize(300, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto tip = [&] { return list.model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(); };
    EXPECT_EQ(tip(), QString());

    list.SetHeading(0, QStringLiteral("Signification"));
    EXPECT_EQ(tip(), QStringLiteral("Signification"));
    const QPoint at(list.header()->sectionViewportPosition(0) + 10, list.header()->height() / 2);
    QHelpEvent hover(QEvent::ToolTip, at, list.header()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.header()->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Signification"));
    QToolTip::hideText();

    list.SetColumnWidths(QStringLiteral("200,*"));
    EXPECT_EQ(tip(), QString());
}

// A cell too narrow for its text, as a larger text size leaves many, shows the text whole in its
// tooltip; a cell whose text fits shows none.
TEST(ListBox, ACellTooNarrowForItsTextShowsItWholeInItsTooltip)
{
    ListBox list;
    list.SetColumnCount(2);
    list.SetColumnWidths(QStringLiteral("60,*"));
    list.resize(300, 160);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QString time = QStringLiteral("12:00"), long_ = QStringLiteral("a text far too long for sixty pixels");
    list.AddRow(QStringList{time, QStringLiteral("x")});
    list.AddRow(QStringList{long_, QString()});
    list.FlushPendingRows();
    const auto tipOver = [&](int row, int column) {
        const QPoint at = list.visualRect(list.model()->index(row, column)).center();
        QHelpEvent hover(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        // A tooltip being hidden stays visible a moment: only one this event showed counts.
        QApplication::sendEvent(list.viewport(), &hover);
        const QString shown = hover.isAccepted() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
    };
    struct Case {
        int points, row, column;
        QString tip;
    } cases[] = {
        {10, 0, 0, QString()}, {10, 0, 1, QString()}, {10, 1, 0, long_},
        {30, 0, 0, time},      {30, 0, 1, QString()}, {30, 1, 0, long_},
    };
    for (const Case& c : cases) {
        list.SetTextSize(c.points);
        EXPECT_EQ(list.CellCut(c.row, c.column), !c.tip.isEmpty()) << c.points << " pt, row " << c.row << ", column " << c.column;
        EXPECT_EQ(tipOver(c.row, c.column), c.tip) << c.points << " pt, row " << c.row << ", column " << c.column;
    }
}

// A stacked panel holds its updates while it switches pages, and a list on the page coming into
// view lays out its columns just then: the header must paint again once the panel does. A hold
// the header's owner put on it stays, and the layout check sees any widget left held.
TEST(ListBox, HeaderPaintsAgainAfterColumnsAreLaidOutWhileAParentHoldsUpdates)
{
    QStackedWidget panel;
    panel.setObjectName(QStringLiteral("panel"));
    panel.resize(400, 300);
    panel.addWidget(new QWidget);
    auto* page = new QWidget;
    panel.addWidget(page);
    auto* list = new ListBox(page);
    list->SetColumnCount(2);
    list->SetHasHeading(true);
    list->SetHeading(0, QStringLiteral("Idx"));
    list->SetHeading(1, QStringLiteral("Value"));
    list->SetColumnWidths(QStringLiteral("40,*"));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    // Resized while its page is hidden: the list lays out its columns as the page comes into view.
    list->setGeometry(10, 10, 300, 200);
    panel.setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->header()->updatesEnabled());
    const QStringList frozen = testsupport::frozenWidgets(&panel);
    EXPECT_TRUE(frozen.isEmpty()) << frozen.join(QLatin1Char('\n')).toStdString();

    // A hold the header's owner put on it outlasts a layout of the columns, and the check names
    // the held header once, not also the viewport under it.
    list->header()->setUpdatesEnabled(false);
    list->resize(320, 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->header()->updatesEnabled());
    EXPECT_EQ(testsupport::frozenWidgets(&panel).size(), 1);
    list->header()->setUpdatesEnabled(true);
    EXPECT_TRUE(testsupport::frozenWidgets(&panel).isEmpty());
}

TEST(ListBox, SortByOwnCompareKeepsChildrenUnderTheirFolder)
{
    NumericList list;
    for (const char* n : {"10", "9", "100"})
        list.AddRow(QString::fromLatin1(n));
    list.InsertRow(1, QStringLiteral("child of 10"), 1);
    list.SetSortedColumn(0);
    list.Sort();
    EXPECT_EQ(column0(list), (QStringList{"9", "10", "child of 10", "100"}));
}

TEST(ListBox, MoveRowsKeepsThemSelected)
{
    ListBox list;
    list.SetMultipleSelection(true);
    for (const char* n : {"a", "b", "c", "d", "e"})
        list.AddRow(QString::fromLatin1(n));
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    list.MoveRows({0, 2}, 4);   // before "e"
    EXPECT_EQ(column0(list), (QStringList{"b", "d", "a", "c", "e"}));
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{2, 3}));
    list.MoveRows({4}, 0);
    EXPECT_EQ(column0(list), (QStringList{"e", "b", "d", "a", "c"}));
}

// Whatever was selected before a heading click, the same entries are selected after it, and the
// current row is still the entry it was.
TEST(ListBox, ASortKeepsTheSelectionOnItsEntries)
{
    struct Case {
        const char* name;
        std::function<bool(int)> selected;   // by entry number
    };
    const Case cases[] = {
        {"every row", [](int) { return true; }},
        {"every third row", [](int n) { return n % 3 == 0; }},
        {"one row", [](int n) { return n == 17; }},
        {"no row", [](int) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox list;
        list.SetHasHeading(true);
        list.SetColumnCount(2);
        list.SetMultipleSelection(true);
        list.resize(300, 200);
        list.show();
        const int n = 60;
        for (int i = 0; i < n; ++i)
            list.AddRow(QStringList{QStringLiteral("e%1").arg((i * 37) % n, 2, 10, QLatin1Char('0')), QString()});
        QVector<qint64> rows;
        QSet<QString> chosen;
        for (int r = 0; r < n; ++r)
            if (c.selected(list.Cell(r, 0).mid(1).toInt())) {
                rows << r;
                chosen << list.Cell(r, 0);
            }
        list.SetRowsSelected(rows, true);
        const QString current = list.Cell(5, 0);
        list.selectionModel()->setCurrentIndex(list.model()->index(5, 1), QItemSelectionModel::NoUpdate);

        const QPoint section(list.header()->sectionViewportPosition(0) + 5, 5);
        for (const bool ascending : {true, false}) {
            QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, section);
            for (int r = 0; r < n; ++r) {
                EXPECT_EQ(list.Cell(r, 0), QStringLiteral("e%1").arg(ascending ? r : n - 1 - r, 2, 10, QLatin1Char('0')));
                EXPECT_EQ(list.Selected(r), chosen.contains(list.Cell(r, 0))) << r;
            }
            EXPECT_EQ(list.SelCount(), chosen.size());
            EXPECT_EQ(list.Cell(list.currentIndex().row(), 0), current);
            EXPECT_EQ(list.currentIndex().column(), 1);
        }
    }
}

// Many rows come, go and are selected in one step each: the selection changes once, however
// scattered the rows.
TEST(ListBox, RowsComeGoAndAreSelectedInOneStep)
{
    FolderList list;
    list.SetMultipleSelection(true);
    for (const char* n : {"a", "b", "c", "d", "root", "e", "f", "g"})
        n == QLatin1String("root") ? list.AddFolder(QString::fromLatin1(n)) : list.AddRow(QString::fromLatin1(n));
    list.SetRowsSelected({}, true);
    EXPECT_EQ(list.SelCount(), 0);
    list.SetExpanded(4, true);   // root.a, sub, sub.x, sub.y, root.b below it
    ASSERT_EQ(column0(list), (QStringList{"a", "b", "c", "d", "root", "root.a", "sub", "sub.x", "sub.y", "root.b", "e", "f", "g"}));
    QSignalSpy changes(&list, &ListBox::Change);

    list.SetRowsSelected({12, 1, 4, 3, 1, 99}, true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{1, 3, 4, 12}));
    EXPECT_EQ(list.currentIndex().row(), 12);
    list.SetRowsSelected({3, 12}, false);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(list.SelectedRows(), (QVector<qint64>{1, 4}));

    // The folder takes its children; rows picked twice or out of range count once or not at all.
    // The current row was among them: the next row that stays takes its place, not one at the end.
    list.SetRowsSelected({0, 11}, true);
    list.selectionModel()->setCurrentIndex(list.model()->index(1, 0), QItemSelectionModel::NoUpdate);
    changes.clear();
    list.RemoveRows(list.SelectedRows() + QVector<qint64>{4, -1, 40});
    EXPECT_EQ(column0(list), (QStringList{"c", "d", "e", "g"}));
    EXPECT_EQ(list.SelCount(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list.currentIndex().row(), 0);
    list.RemoveRows({});
    EXPECT_EQ(changes.count(), 1);

    list.InsertRows(1, 3);
    EXPECT_EQ(column0(list), (QStringList{"c", "", "", "", "d", "e", "g"}));
    EXPECT_EQ(list.LastIndex(), 3);
    list.InsertRows(99, 1);
    EXPECT_EQ(list.ListCount(), 8);

    ListBox single;
    for (const char* n : {"a", "b", "c"})
        single.AddRow(QString::fromLatin1(n));
    single.SetRowsSelected({2, 0}, true);
    EXPECT_EQ(single.SelectedRows(), (QVector<qint64>{2}));
}

TEST(ListBox, CheckBoxAndEditableCellsReportTheUsersChange)
{
    ListBox list;
    list.SetColumnCount(2);
    list.SetColumnType(0, ListBox::TypeCheckbox);
    list.SetColumnType(1, ListBox::TypeEditable);
    list.AddRow(QStringList{"use", "old"});
    list.SetCellType(0, 0, ListBox::TypeNormal);   // the cell overrides its column
    list.AddRow(QStringList{"use", "x"});
    list.resize(300, 200);
    list.show();
    list.activateWindow();
    QCoreApplication::processEvents();
    QSignalSpy actions(&list, &ListBox::CellAction);

    EXPECT_EQ(list.EffectiveCellType(0, 0), ListBox::TypeNormal);
    EXPECT_EQ(list.EffectiveCellType(1, 0), ListBox::TypeCheckbox);
    EXPECT_FALSE(list.model()->flags(list.model()->index(0, 0)) & Qt::ItemIsUserCheckable);
    list.model()->setData(list.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(list.CellCheck(1, 0));
    list.SetCellCheck(1, 0, false);   // set by the program: no event
    EXPECT_FALSE(list.CellCheck(1, 0));

    list.EditCell(0, 1);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("new"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the delegate commits with a queued call
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("new"));
    ASSERT_EQ(actions.count(), 2);
    EXPECT_EQ(actions.at(0).at(0).toLongLong(), 1);
    EXPECT_EQ(actions.at(1).at(1).toLongLong(), 1);
}

TEST(ListBox, PaintHooksReplaceBackgroundAndText)
{
    ListBox list;
    list.SetColumnCount(2);
    list.AddRow(QStringList{"a", "b"});
    list.resize(200, 100);
    QVector<QPair<qint64, qint64>> backgrounds;
    int texts = 0;
    list.cellBackgroundPaintHook = [&](QPainter* g, qint64 row, qint64 column, const QRect& r) {
        backgrounds.append({row, column});
        g->fillRect(r, Qt::yellow);
        return true;
    };
    list.cellTextPaintHook = [&](QPainter*, qint64, qint64, const QRect&) {
        ++texts;
        return false;
    };
    QCoreApplication::processEvents();
    const QImage shot = list.grab().toImage();
    EXPECT_TRUE(backgrounds.contains(qMakePair(qint64(0), qint64(1))));
    EXPECT_GE(texts, 2);
    const QRect cell = list.visualRect(list.model()->index(0, 1));
    const QPoint inside = list.viewport()->mapTo(&list, cell.topRight() + QPoint(-2, 2));
    EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::yellow));
}

// What a list's own background painting draws when it leaves the background to the style (a
// picker's marker) stays on top of the selection's fill.
TEST(ListBox, AMarkPaintedUnderTheStylesBackgroundShowsOnTheSelectedRowToo)
{
    ListBox list;
    list.SetColumnCount(2);
    list.AddRow(QStringList{"a", "b"});
    list.AddRow(QStringList{"c", "d"});
    list.resize(200, 100);
    // No focus frame: it would tint the cell.
    list.setFocusPolicy(Qt::NoFocus);
    const QColor mark(0x12, 0x34, 0x56);
    list.cellBackgroundPaintHook = [&](QPainter* g, qint64, qint64 column, const QRect& r) {
        if (column == 1)
            g->fillRect(QRect(r.right() - 6, r.top() + 2, 4, 4), mark);
        return false;
    };
    list.show();
    list.SetListIndex(1);
    QCoreApplication::processEvents();
    const QImage shot = list.viewport()->grab().toImage();
    for (int row : {0, 1}) {
        const QRect cell = list.visualRect(list.model()->index(row, 1));
        EXPECT_EQ(shot.pixelColor(cell.topRight() + QPoint(-4, 3)), mark) << row;
    }
    // The selected row still carries the style's fill, text and all.
    const QRect selected = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(shot.pixelColor(selected.topLeft() + QPoint(1, 1)), list.palette().color(QPalette::Active, QPalette::Highlight));
}

// A contextual click, the secondary button or the primary one with the contextual modifier, is
// for the contextual menu: it reaches no cell handler, starts no editor and makes no double click.
TEST(ListBox, AContextualClickGoesToTheContextualMenuAlone)
{
    ListBox list;
    list.SetColumnCount(2);
    list.SetColumnType(1, ListBox::TypeEditable);
    list.AddRow(QStringList{"a", "b"});
    list.AddRow(QStringList{"c", "d"});
    list.resize(300, 200);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return list.isActiveWindow(); }, 2000));
    QSignalSpy clicks(&list, &ListBox::CellClick);
    QSignalSpy doubles(&list, &ListBox::DoubleClick);
    int menus = 0;
    QObject::connect(&list, &ListBox::ConstructContextualMenu, [&](QMenu*, int, int) { ++menus; });
    // An editor started by a click on a selected cell waits for the double-click time first.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(20);
    const auto editing = [&] {
        for (const QLineEdit* editor : list.findChildren<QLineEdit*>())
            if (editor->isVisible())
                return true;
        return false;
    };
    const QPoint cell = list.visualRect(list.model()->index(1, 1)).center();
    list.SetListIndex(1);

    // The window system follows a secondary press with the contextual menu event.
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, cell);
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell, list.viewport()->mapToGlobal(cell));
    QApplication::sendEvent(list.viewport(), &event);
    QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, cell);
    EXPECT_EQ(menus, 1);
    // The primary button with the modifier gets the menu from the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::MetaModifier, cell);
    EXPECT_EQ(menus, 2);
    QTest::mouseDClick(list.viewport(), Qt::RightButton, {}, cell);
    QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, cell);
    EXPECT_FALSE(testsupport::waitUntil(editing, 200));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(doubles.count(), 0);
    EXPECT_EQ(list.SelectedRows(), QVector<qint64>{1});

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(testsupport::waitUntil(editing, 2000));
    hints->setMouseDoubleClickInterval(interval);

    // A list whose cells give the contextual click a meaning has it as a click of its own.
    list.SetContextualCellClicks(true);
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, list.visualRect(list.model()->index(0, 0)).center());
    EXPECT_EQ(clicks.count(), 2);
}
