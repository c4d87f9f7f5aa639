#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <functional>

#include "MappingPagesFixture.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "controls/funcmap/FuncMapListBox.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "mfx/areas/FuncMappingPanel.h"

namespace {

// The mapping page after the structure read: the user reads the mapping, edits rows in the
// grids and writes them, as on the page itself.
class MappingPage : public MappingAndOutputsPages, public ::testing::WithParamInterface<const char*> {
protected:
    // Reads the structure of `image`, shows the mapping page and picks a decoder type in the
    // popup, as the page's read and write buttons ask for.
    void openMappingPage(const char* image)
    {
        readDecoder(image);
        ASSERT_FALSE(HasFatalFailure());
        page = w->area<FuncMappingPanel>();
        ASSERT_NE(page, nullptr);
        w->showPage(mfx::Page::FuncMapping);
        const int row = page->ListboxFuncMapping64->isHidden() ? 8 : 2;
        page->PopupMenuM4FuncMapping->setCurrentIndex(row);
        emit page->PopupMenuM4FuncMapping->activated(row);
        ASSERT_TRUE(page->PushButtonMappingReadAllCVs->isEnabled());
    }
    bool sixtyFour() const { return !page->ListboxFuncMapping64->isHidden(); }
    // Presses a button of the page and waits for the transfer it starts to end.
    void press(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().busyVisible && !w->core().transferRunning; }, 20000));
        settle();
    }
    // A user's change to row `row` of the grid on show: a number typed into a 64-line cell, a
    // click on a check box of a 16-line row.
    void editGridRow(qint64 row)
    {
        if (sixtyFour()) {
            type(page->ListboxFuncMapping64, row, 2, QStringLiteral("77"));
            // The closed editor goes only now, so that the next edit finds its own.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return;
        }
        FuncMapListBox* grid = page->ListboxFuncMapping16;
        qint64 column = 2;
        while (column < grid->ColumnCount() && (grid->isColumnHidden(int(column)) || grid->ColumnWidth(column) <= 0))
            ++column;
        const QModelIndex index = grid->model()->index(int(row), int(column));
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.rect = grid->visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        option.widget = grid;
        const QRect box = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
        const bool was = grid->CellCheck(row, column);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
        ASSERT_NE(grid->CellCheck(row, column), was);
    }
    // The icon number of a function typed into its value row.
    void editIcon(qint64 entry)
    {
        type(page->ListboxFuncBasic, entry + 1, 2, QStringLiteral("300"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ListBoxExt* grid() const
    {
        return sixtyFour() ? static_cast<ListBoxExt*>(page->ListboxFuncMapping64) : page->ListboxFuncMapping16;
    }
    bool changed(qint64 row) const
    {
        return sixtyFour() ? page->ListboxFuncMapping64->IsChanged(row) : page->ListboxFuncMapping16->IsChanged(row);
    }
    // The mapping read, rows 1 and 3 edited, and a pause between the bytes long enough to act in
    // while they are written.
    void readAndEditRowsOneAndThree()
    {
        openMappingPage(GetParam());
        ASSERT_FALSE(HasFatalFailure());
        press(page->PushButtonMappingReadAllCVs);
        ASSERT_FALSE(HasFatalFailure());
        editGridRow(1);
        editGridRow(3);
        ASSERT_FALSE(HasFatalFailure());
        settings().gDelayTicksBetweenMfxCVRead = 12;
        decoder.requests.clear();
    }
    FuncMappingPanel* page = nullptr;
};

}

class MappingWrite : public MappingPage {};

// Each test runs on the 64-line decoder and on the 16-line one.
INSTANTIATE_TEST_SUITE_P(Decoders, MappingPage, ::testing::Values("loco-decoder.json", "mapping16-decoder.json"));

// The icon read refills the function list alone: what the user changed in the grid stays, with
// its pencil, and can still be written.
TEST_P(MappingPage, ReadingTheIconsKeepsTheGridsAndTheirEdits)
{
    openMappingPage(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    press(page->PushButtonMappingReadAllCVs);
    ASSERT_FALSE(HasFatalFailure());
    editGridRow(1);
    ASSERT_FALSE(HasFatalFailure());
    const QString edited = grid()->Cell(1, 2);
    const bool tick = page->ListboxFuncMapping16->CellCheck(1, 2);
    decoder.requests.clear();
    press(page->PushButtonMappingReadIconCVs);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(decoder.requests.filter(QStringLiteral("read 29,1,3")).isEmpty());
    EXPECT_EQ(grid()->Cell(1, 2), edited);
    EXPECT_EQ(page->ListboxFuncMapping16->CellCheck(1, 2), tick);
    EXPECT_TRUE(changed(1));
    EXPECT_EQ(markAt(grid(), 1), Mark::Changed);
    EXPECT_FALSE(hatched(grid(), 1, 2));
}

// Rows the decoder did not confirm keep their pencil as drawn, in the grid and in the function
// list; a confirmed write takes it away.
TEST_P(MappingPage, RowsNotWrittenKeepTheirPencil)
{
    openMappingPage(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    press(page->PushButtonMappingReadAllCVs);
    ASSERT_FALSE(HasFatalFailure());
    editGridRow(1);
    editIcon(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(markAt(grid(), 1), Mark::Changed);
    EXPECT_EQ(markAt(page->ListboxFuncBasic, 0), Mark::Changed);
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "error answers" : "confirmed");
        decoder.errorAnswer = refused;
        decoder.requests.clear();
        press(page->PushButtonMappingWriteSelectedCVs);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(writes().filter(QStringLiteral("write 29,")).isEmpty());
        EXPECT_GT(writes().size(), 3);
        const Mark left = refused ? Mark::Changed : Mark::None;
        EXPECT_EQ(markAt(grid(), 1), left);
        EXPECT_EQ(markAt(page->ListboxFuncBasic, 0), left);
    }
}

// The station falls silent in the middle of a mapping read and comes back: the rows the read
// never filled are hatched, and a write leaves them out, names them and keeps their pencil,
// while a row that was read goes out.
TEST_P(MappingPage, AMappingReadCutShortNeverWritesRowsItDidNotFill)
{
    openMappingPage(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    // Two rows' worth of answers: the first 16-line rows, or the first 64-line group's first
    // request, which covers rows 0 to 4.
    decoder.answerLimit = decoder.answersSent + (sixtyFour() ? 16 : 10);
    press(page->PushButtonMappingReadAllCVs);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(w->HinweisTextSchreibErfolg->text().contains(QStringLiteral("Read-Timeout")));
    decoder.answerLimit = -1;
    const qint64 unread = sixtyFour() ? 40 : 6;
    EXPECT_FALSE(hatched(grid(), 1, 2));
    EXPECT_TRUE(hatched(grid(), unread, 2));
    // The icons come after the mapping: they were emptied and not read again.
    EXPECT_TRUE(hatched(page->ListboxFuncBasic, 0, 2));

    editGridRow(1);
    editGridRow(unread);
    editIcon(0);
    ASSERT_FALSE(HasFatalFailure());
    decoder.requests.clear();
    press(page->PushButtonMappingWriteSelectedCVs);
    ASSERT_FALSE(HasFatalFailure());
    const qint64 cvRead = sixtyFour() ? 30 : page->ListboxFuncMapping16->MappingCV(1);
    for (const QString& write : writes())
        EXPECT_TRUE(write.startsWith(QStringLiteral("write %1,").arg(cvRead))) << write.toStdString();
    EXPECT_FALSE(writes().isEmpty());
    EXPECT_TRUE(w->HinweisTextSchreibErfolg->text().startsWith(QStringLiteral("Not read from the decoder")))
        << w->HinweisTextSchreibErfolg->text().toStdString();
    EXPECT_EQ(markAt(grid(), 1), Mark::None);
    EXPECT_EQ(markAt(grid(), unread), Mark::Changed);
    EXPECT_EQ(markAt(page->ListboxFuncBasic, 0), Mark::Changed);
}

// Cancel stays usable in the pauses between the bytes of a list write and stops the bytes still
// to go; every row not written in full keeps its pencil.
TEST_F(MappingWrite, CancelStopsARunningWrite)
{
    openMappingPage("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    press(page->PushButtonMappingReadAllCVs);
    ASSERT_FALSE(HasFatalFailure());
    for (qint64 row = 1; row <= 4; ++row)
        editGridRow(row);
    ASSERT_FALSE(HasFatalFailure());
    // A pause between the bytes long enough to be seen in.
    settings().gDelayTicksBetweenMfxCVRead = 12;
    decoder.requests.clear();
    bool usableInPause = false;
    int pauseTurns = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (writes().size() < 2 || w->core().busyVisible)
            return;
        // The redraw after the answer comes a turn later.
        if (++pauseTurns < 3)
            return;
        watch.stop();
        usableInPause = w->PushButtonM4Cancel->isEnabled() && w->ChasingArrows1->isVisibleTo(w);
        QTest::mouseClick(w->PushButtonM4Cancel, Qt::LeftButton);
    });
    watch.start(5);
    press(page->PushButtonMappingWriteSelectedCVs);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(usableInPause);
    EXPECT_EQ(writes(), (QStringList{"write 30,4,3", "write 30,5,77"}));
    // The rows the write took stay selected, as they were chosen, whether written or not.
    for (qint64 row = 1; row <= 4; ++row) {
        EXPECT_EQ(markAt(grid(), row), Mark::Changed) << row;
        EXPECT_TRUE(grid()->Selected(row)) << row;
    }
    settle();
    EXPECT_FALSE(w->PushButtonM4Cancel->isEnabled());
}

// Rows edited while a write runs: a row of the write edited again before its turn goes out as it
// was pressed and keeps its pencil, as does a row the write never had; only the row that still
// shows what went out loses it. The selection stays the user's.
TEST_P(MappingPage, RowsEditedDuringAWriteKeepTheirPencil)
{
    readAndEditRowsOneAndThree();
    ASSERT_FALSE(HasFatalFailure());
    bool edited = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (writes().isEmpty() || !w->core().transferRunning)
            return;
        watch.stop();
        if (sixtyFour()) {
            type(page->ListboxFuncMapping64, 3, 2, QStringLiteral("78"));
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            editGridRow(3);   // back to what the decoder held
        }
        editGridRow(5);
        edited = true;
    });
    watch.start(5);
    press(page->PushButtonMappingWriteSelectedCVs);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(edited);
    EXPECT_EQ(markAt(grid(), 1), Mark::None);
    for (qint64 row : {3, 5}) {
        EXPECT_TRUE(changed(row)) << row;
        EXPECT_EQ(markAt(grid(), row), Mark::Changed) << row;
    }
    EXPECT_TRUE(grid()->Selected(1) && grid()->Selected(3));
    EXPECT_FALSE(grid()->Selected(5));
}

// A second write pressed while the first one's row is on its way: that row still shows it goes
// out until its bytes are answered.
TEST_P(MappingPage, AWritePressedDuringAnotherKeepsTheRunningRowsArrow)
{
    readAndEditRowsOneAndThree();
    ASSERT_FALSE(HasFatalFailure());
    Mark before = Mark::None;
    Mark after = Mark::None;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (writes().isEmpty() || w->core().busyVisible)
            return;
        watch.stop();
        before = markAt(grid(), 1);
        QTest::mouseClick(page->PushButtonMappingWriteSelectedCVs, Qt::LeftButton);
        after = markAt(grid(), 1);
    });
    watch.start(5);
    press(page->PushButtonMappingWriteSelectedCVs);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->transfer().writesPending(); }, 20000));
    settle();
    EXPECT_EQ(before, Mark::Uploading);
    EXPECT_EQ(after, Mark::Uploading);
    for (qint64 row : {1, 3})
        EXPECT_EQ(markAt(grid(), row), Mark::None) << row;
}
