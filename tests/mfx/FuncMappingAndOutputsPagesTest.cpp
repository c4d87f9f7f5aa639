/*
 * Drives the function mapping and outputs pages of the programming window against a simulated
 * decoder. The first three tests load a decoder with readDecoder, which gives the lists their
 * rows; a Read button then fills in values, a cell is edited, and a Write button sends the row
 * back. Results are checked on both sides: in the list, and in the requests and bytes the decoder
 * holds. decoder.requests is cleared right before the action under test, so that earlier traffic
 * does not mix with it. The last test takes a fresh window and calls the core directly instead.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

#include "MappingPagesFixture.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "controls/funcmap/FuncMapListBox.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "controls/funcmap/MappingBlocks.h"
#include "mfx/areas/FuncMappingPanel.h"
#include "mfx/areas/OutputsPanel.h"
#include "mfx/window/WindowMfxProgramming.h"

TEST_F(MappingAndOutputsPages, OutputsAreReadEditedAndWrittenBack)
{
    readDecoder("loco-decoder.json");
    auto* page = w->area<OutputsPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), w->pageCanvas(mfx::Page::Outputs));
    ListBoxExt* list = page->ListboxOutputs;
    ASSERT_EQ(list->ListCount(), 4);
    EXPECT_EQ(list->Cell(0, 1), QStringLiteral("Light front"));
    EXPECT_EQ(list->Cell(2, 1), QStringLiteral("AUX1"));
    EXPECT_EQ(list->Cell(3, 2), QStringLiteral("Hobby Light"));
    EXPECT_TRUE(page->PushButtonOutputsWriteSelectedCVs->isEnabled());

    QTest::mouseClick(page->PushButtonOutputsReadAllCVs, Qt::LeftButton);
    // The rows exist since readDecoder, their values only after this read. Row 3 is the last of
    // the four, so the wait ends on a value there before the cells of row 1 are compared.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->Cell(3, 5).isEmpty(); }, 5000));
    // Columns 4 to 6 show bytes 1 to 3 of the row's CV, so column c belongs to index c - 3. Column
    // 7 stays empty although the decoder has a byte at index 4.
    EXPECT_EQ((QStringList{list->Cell(1, 4), list->Cell(1, 5), list->Cell(1, 6), list->Cell(1, 7)}),
              (QStringList{"5", "6", "7", ""}));
    EXPECT_EQ(list->Cell(3, 5), QStringLiteral("1"));

    // A cell holds one byte, so a larger number wraps: 300 - 256 = 44, which is 2c in the bytes
    // checked below.
    type(list, 1, 5, QStringLiteral("300"));
    EXPECT_EQ(list->Cell(1, 5), QStringLiteral("44"));
    EXPECT_TRUE(page->values.IsChanged(1));
    decoder.requests.clear();
    // While the write waits for the decoder no read starts; a write pressed then waits its turn.
    int answers = 0;
    // The two flags start at opposite values because they gather opposite findings: one answer
    // that sees Read enabled turns the first true for good, one that sees Write disabled turns the
    // second false for good.
    bool readUsableWhileWaiting = false;
    bool writeUsableWhileWaiting = true;
    const QMetaObject::Connection watch = QObject::connect(&decoder, &SimMfxDecoder::answered, [&] {
        ++answers;
        readUsableWhileWaiting = readUsableWhileWaiting || page->PushButtonOutputsReadAllCVs->isEnabled();
        writeUsableWhileWaiting = writeUsableWhileWaiting && page->PushButtonOutputsWriteSelectedCVs->isEnabled();
    });
    QTest::mouseClick(page->PushButtonOutputsWriteSelectedCVs, Qt::LeftButton);
    settle();
    // The lambda refers to local variables of this test, and the structure read further down makes
    // the decoder answer again, so the connection ends here.
    QObject::disconnect(watch);
    // Without a single answer the lambda would never run, and both flags would pass with their
    // starting values.
    EXPECT_GT(answers, 0);
    EXPECT_FALSE(readUsableWhileWaiting);
    EXPECT_TRUE(writeUsableWhileWaiting);
    EXPECT_TRUE(page->PushButtonOutputsWriteSelectedCVs->isEnabled());
    // The row goes out whole, as far as the list holds its bytes; the fourth byte has no cell.
    EXPECT_EQ(writes(), (QStringList{"write 42,1,5", "write 42,2,44", "write 42,3,7"}));
    EXPECT_EQ(decoder.bytes(42).toHex(), QByteArray("10052c0708"));
    EXPECT_FALSE(page->values.IsChanged(1));
    EXPECT_EQ(list->SelectedRows(), QVector<qint64>{1});

    // A second read of the decoder's structure forgets the rows and finds them again.
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
    EXPECT_EQ(list->ListCount(), 4);
    // The structure read brings back the row but not its value; that takes another press of the
    // page's own Read button.
    EXPECT_EQ(list->Cell(1, 5), QString());
}

TEST_F(MappingAndOutputsPages, SixtyFourLineMappingIsReadEditedAndWritten)
{
    readDecoder("loco-decoder.json");
    auto* page = w->area<FuncMappingPanel>();
    ASSERT_NE(page, nullptr);
    FuncMapMSD3ListBox* grid = page->ListboxFuncMapping64;
    FuncMapIconBasic* basic = page->ListboxFuncBasic;
    EXPECT_FALSE(grid->isHidden());
    EXPECT_TRUE(page->ListboxFuncMapping16->isHidden());
    EXPECT_EQ(page->PopupMenuM4FuncMapping->count(), 5);
    ASSERT_EQ(grid->ListCount(), 64);
    // Columns 5 and 6 say where the line's values live: CV 30 from index 4 on. The three value
    // columns 1 to 3 therefore go to indexes 4, 5 and 6, as the writes below show.
    EXPECT_EQ((QStringList{grid->Cell(1, 4), grid->Cell(1, 5), grid->Cell(1, 6)}), (QStringList{"45", "30", "4"}));
    EXPECT_EQ(basic->Cell(0, 1), QStringLiteral("F0"));
    EXPECT_EQ(basic->CellTag(0, 1).toLongLong(), 29);
    EXPECT_TRUE(page->PushButtonMappingReadIconCVs->isEnabled());

    // No decoder type chosen yet: reading and writing the mapping wait for one.
    page->PopupMenuM4FuncMapping->setCurrentIndex(0);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // test emits it itself to reach the page's handler.
    emit page->PopupMenuM4FuncMapping->activated(0);
    EXPECT_FALSE(page->PushButtonMappingReadAllCVs->isEnabled());
    page->PopupMenuM4FuncMapping->setCurrentIndex(2);
    emit page->PopupMenuM4FuncMapping->activated(2);
    ASSERT_TRUE(page->PushButtonMappingReadAllCVs->isEnabled());

    QTest::mouseClick(page->PushButtonMappingReadAllCVs, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !grid->Cell(63, 3).isEmpty() && !w->core().busyVisible; }, 10000));
    settle();
    EXPECT_EQ((QStringList{grid->Cell(1, 1), grid->Cell(1, 2), grid->Cell(1, 3)}), (QStringList{"3", "4", "5"}));
    // Three values per row, counting up from 0 through the grid: row 1 starts at 1 * 3 = 3, and
    // the last cell of row 63 is 63 * 3 + 2 = 191.
    EXPECT_EQ(grid->Cell(63, 3), QStringLiteral("191"));
    EXPECT_EQ(basic->GetM4Value(0, 2), 10);
    EXPECT_EQ(basic->GetM4Value(0, 3), 20);
    EXPECT_FALSE(grid->IsChanged(1));

    type(grid, 1, 2, QStringLiteral("77"));
    EXPECT_TRUE(grid->IsChanged(1));
    decoder.requests.clear();
    QTest::mouseClick(page->PushButtonMappingWriteSelectedCVs, Qt::LeftButton);
    settle();
    EXPECT_EQ(writes(), (QStringList{"write 30,4,3", "write 30,5,77", "write 30,6,5"}));
    // The slice starts at index 1, so its fifth byte is index 5, the edited one: 77 is 4d. The
    // neighbours on either side, including those of other rows, keep their values.
    EXPECT_EQ(decoder.bytes(30).mid(1, 7).toHex(), QByteArray("00010203" "4d0506"));
    EXPECT_FALSE(grid->IsChanged(1));

    // Clearing the markings leaves the values.
    grid->MarkAsChanged(5, true);
    QTest::mouseClick(page->PushButtonMappingClearAllMarkings, Qt::LeftButton);
    EXPECT_FALSE(grid->IsChanged(5));
    EXPECT_EQ(grid->Cell(1, 2), QStringLiteral("77"));
}

TEST_F(MappingAndOutputsPages, SixteenLineMappingIsDrawnByTheChosenFamilyAndWrittenBack)
{
    readDecoder("mapping16-decoder.json");
    auto* page = w->area<FuncMappingPanel>();
    FuncMapListBox* grid = page->ListboxFuncMapping16;
    FuncMapIconBasic* basic = page->ListboxFuncBasic;
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(page->PopupMenuM4FuncMapping->count(), 11);
    // Three functions and the standstill, drive and sensor lines that share their groups; each
    // function has its forward and reverse lines right after its own group.
    ASSERT_EQ(grid->ListCount(), 12);
    EXPECT_EQ(basic->ListCount(), 12);
    EXPECT_EQ(grid->Cell(0, 1), grid->Cell(1, 1).chopped(2) + grid->thisTextForward);
    // Rows 0 to 5 are the forward and reverse lines of the three functions, one CV each. Rows 6 to
    // 11 share those groups and so repeat the same six CVs.
    const qint64 lineCVs[] = {30, 31, 33, 34, 36, 37, 30, 31, 33, 34, 36, 37};
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(grid->MappingCV(r), lineCVs[r]) << r;

    // A line outside the block is shown but never read or written, however it is marked.
    w->core().EnableFuncMapping(QStringLiteral("F16"), -1);
    // The added function brings a forward and a reverse line, rows 12 and 13.
    ASSERT_EQ(grid->ListCount(), 14);
    EXPECT_EQ(grid->MappingCV(12), -1);
    EXPECT_TRUE(basic->IsPlaceholder(12));

    // The heading names no family: a 16-line block then takes the one at the end of the list.
    EXPECT_TRUE(page->PushButtonMappingReadIconCVs->isEnabled());
    EXPECT_FALSE(page->PushButtonMappingReadAllCVs->isEnabled());
    page->PopupMenuM4FuncMapping->setCurrentIndex(0);
    emit page->PopupMenuM4FuncMapping->activated(0);
    EXPECT_EQ(page->PopupMenuM4FuncMapping->currentIndex(), 10);
    EXPECT_TRUE(page->PushButtonMappingReadAllCVs->isEnabled());
    page->PopupMenuM4FuncMapping->setCurrentIndex(8);   // "LokSnd 4 M4"
    emit page->PopupMenuM4FuncMapping->activated(8);
    decoder.requests.clear();
    QTest::mouseClick(page->PushButtonMappingReadAllCVs, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().busyVisible && basic->GetM4Value(4, 3) == 22; }, 10000));
    settle();
    // The lines inside the block start at CV 30, so a request for CV 28 could not come from them.
    EXPECT_TRUE(decoder.requests.filter(QStringLiteral("read 28,")).isEmpty());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(grid->GetValueM4(0, i, 2), i) << i;
        EXPECT_EQ(grid->GetValueM4(5, i, 2), 20 + i) << i;
    }

    // The user ticks the cell of bit 0 of the first byte.
    const funcmap::BlockShape& shape = funcmap::ShapeOf(funcmap::Family::LS4, 0);
    int bit = 0;
    // A negative checkColumn means that the bit has no cell in this family's drawing. The search
    // takes the first bit that has one; testing bit < 8 first keeps the index inside the byte.
    while (bit < 8 && shape.checkColumn[size_t(bit)] < 0)
        ++bit;
    ASSERT_LT(bit, 8);
    const int column = shape.checkColumn[size_t(bit)];
    const bool was = grid->CellCheck(0, column);
    grid->model()->setData(grid->model()->index(0, column), was ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(grid->IsChanged(0));
    // Rows 12 and 13 lie outside the block. They are marked too, and the expected writes still
    // hold row 0 alone.
    grid->MarkAsChanged(12, true);
    grid->MarkAsChanged(13, true);
    decoder.requests.clear();
    QTest::mouseClick(page->PushButtonMappingWriteSelectedCVs, Qt::LeftButton);
    settle();
    // The byte was read as 1 and the click toggles one bit, hence the exclusive or: bit 0 would
    // give 0, bit 1 would give 3. The other three bytes of the line go out unchanged with it.
    const int first = 1 ^ (1 << bit);
    EXPECT_EQ(writes(), (QStringList{QStringLiteral("write 30,1,%1").arg(first), "write 30,2,2", "write 30,3,3",
                                     "write 30,4,4"}));
    EXPECT_EQ(decoder.byte(30, 1), first);
    EXPECT_FALSE(grid->IsChanged(0));
}

TEST_F(MappingAndOutputsPages, AMappingGroupArmsTheButtonsEvenWhereItAddsNoRows)
{
    // A fresh window's mapping block has version 1 and no lines yet: nothing is armed.
    w = mfx::NewMfxProgrammingWindow();
    auto* page = w->area<FuncMappingPanel>();
    ASSERT_NE(page, nullptr);
    mfx::MfxStructureRead& core = w->core();
    ASSERT_EQ(core.model.GetBlockVersion(mfx::kBlockMapping), 1);
    ASSERT_FALSE(page->PushButtonMappingReadIconCVs->isEnabled());

    struct Case {
        qint64 version;
        int popupRow;
        int rows;
        bool readAndWrite;
    };
    // Version 1 adds no rows to the 64-line grid, version 2 adds 16. Popup row 0 stands for no
    // chosen type and leaves reading and writing off, whichever the version.
    const Case cases[] = {{1, 0, 0, false}, {1, 4, 0, true}, {2, 0, 16, false}, {2, 2, 16, true}};
    qint64 offset = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", popup row " << c.popupRow);
        core.model.SetBlockVersion(mfx::kBlockMapping, c.version);
        {
            // With its signals blocked, the popup changes without running the page's handlers. The
            // buttons are then switched off by hand, so their state afterwards comes from
            // EnableFuncMapLine64 alone.
            const QSignalBlocker block(page->PopupMenuM4FuncMapping);
            page->PopupMenuM4FuncMapping->setCurrentIndex(c.popupRow);
        }
        page->PushButtonMappingReadIconCVs->setEnabled(false);
        page->PushButtonMappingReadAllCVs->setEnabled(false);
        page->PushButtonMappingWriteSelectedCVs->setEnabled(false);
        // The cases share one window and rows stay from case to case, so the growth is compared
        // and not the total. For version 2 it is 48 / 3 = 16, at three values a row.
        const qint64 before = page->ListboxFuncMapping64->ListCount();
        core.EnableFuncMapLine64(48, offset++);
        EXPECT_EQ(page->ListboxFuncMapping64->ListCount() - before, c.rows);
        EXPECT_TRUE(page->PushButtonMappingReadIconCVs->isEnabled());
        EXPECT_EQ(page->PushButtonMappingReadAllCVs->isEnabled(), c.readAndWrite);
        EXPECT_EQ(page->PushButtonMappingWriteSelectedCVs->isEnabled(), c.readAndWrite);
    }
}
