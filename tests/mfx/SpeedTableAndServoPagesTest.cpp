/*
 * Drives the speed-table and servo pages of a real programming window and compares three things:
 * the list cells, the graphs, and the bytes held by a simulated decoder. Each test loads a decoder
 * image, lets the window identify it, and then clicks the page's own buttons, because the read
 * buttons stay disabled until identification is through. Transfers run on the event loop, so most
 * steps wait for a visible result before the next check. The last test leaves the decoder's bytes
 * aside and looks at pixels, to see whether a graph follows an edit that is still open.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "MfxStationFixture.h"
#include "TestSupport.h"
#include "base/OptionTables.h"
#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ListBoxExt.h"
#include "mfx/areas/ServoPanel.h"
#include "mfx/areas/SpeedTablePanel.h"
#include "mfx/window/WindowMfxProgramming.h"

namespace {

// The speed-table and servo pages of a real window, reading from and writing to the simulated
// decoder through the loopback station.
class SpeedAndServoPages : public MfxStationFixture {
protected:
    void SetUp() override
    {
        MfxStationFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so its failure has to be
        // checked here before a window is built on a broken station.
        if (HasFatalFailure())
            return;
        settings().gDelayTicksCommand = 1;
        settings().gLanguage = 0;
        w = mfx::NewMfxProgrammingWindow();
        w->transfer().beep = [] {};
    }
    void load(const char* image, bool accessory)
    {
        // The image goes in first, since the address given to the window is read from the decoder
        // just loaded.
        loadDecoder(image);
        w->SetLocalID(decoder.address);
        // The reading type has to be set before identify(), which starts the reading with whatever
        // the core holds at that moment.
        if (accessory) {
            w->core().SetAreasToReadToDecoderType(1);
            w->core().readLocoOrSignal = 1;
            w->core().readBox[mfx::MfxStructureRead::kReadBasicValues] = false;
        }
    }
    bool identify()
    {
        // The window shows the end of the last transfer at its next turn of the event loop.
        if (!testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }, 5000))
            return false;
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
        // The pending flag must already be set when the click returns; otherwise this wait could
        // end before the reading has begun. A reading still pending after 20 seconds yields false.
        return testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000);
    }
    // Types into a value cell as the user does.
    static void typeCell(ListBoxExt* list, int row, const QString& text)
    {
        // The text goes straight into the model without opening an editor, so this covers finished
        // edits; single keystrokes are tested through EditCell further down.
        list->model()->setData(list->model()->index(row, 1), text, Qt::EditRole);
    }
    static QStringList column1(const ListBoxExt* list)
    {
        QStringList texts;
        for (qint64 r = 0; r < list->ListCount(); ++r)
            texts << list->Cell(r, 1);
        return texts;
    }

    // Presses a read-all button and waits for `done`; true when the busy state, once begun, held
    // until then with Cancel usable, so no second transfer could start in between.
    bool staysBusyWhileReading(QPushButton* button, const std::function<bool()>& done)
    {
        bool begun = false;
        bool broken = false;
        // Connected before the click so that the first change is not missed. Both flags latch:
        // changes before the busy state appears are ignored, and after that a single change with
        // busy hidden or Cancel unusable, while `done` is still false, spoils the result for good.
        const QMetaObject::Connection watch = QObject::connect(&w->core(), &mfx::MfxStructureRead::changed, [&] {
            const mfx::MfxStructureRead& c = w->core();
            begun = begun || c.busyVisible;
            broken = broken || (begun && !done() && !(c.busyVisible && c.cancelUsable()));
        });
        QTest::mouseClick(button, Qt::LeftButton);
        const bool finished = testsupport::waitUntil(done, 5000);
        // The lambda holds references to this function's locals, so the connection must not
        // outlive the call.
        QObject::disconnect(watch);
        // Requiring `begun` makes a read that never showed the busy state count as a failure too.
        return finished && begun && !broken;
    }
};

TEST_F(SpeedAndServoPages, SpeedTableIsReadSetFromATemplateAndItsSelectedStepsWritten)
{
    load("loco-decoder.json", false);
    auto* page = w->area<SpeedTablePanel>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->PushButtonSpeedReadAllSpeedCVs->isEnabled());
    ASSERT_TRUE(identify());
    ASSERT_TRUE(page->PushButtonSpeedReadAllSpeedCVs->isEnabled());
    EXPECT_EQ(page->PushButtonSpeedWriteSelectedSpeedCVs->toolTip(), QStringLiteral("CV 18, Idx 3 - 28"));

    w->showPage(mfx::Page::SpeedTable);
    // Row r holds index r + 2, so row 26 is index 28, the last one read, and its text marks the
    // end of the read.
    ASSERT_TRUE(staysBusyWhileReading(page->PushButtonSpeedReadAllSpeedCVs,
                                      [&] { return !page->ListboxCVSpeed->Cell(26, 1).isEmpty(); }));
    EXPECT_FALSE(w->core().busyVisible);
    // The list has 28 rows: a fixed 1 on top, the 26 bytes of indices 3 to 28, and a fixed 255 at
    // the bottom.
    QStringList expected{QStringLiteral("1")};
    for (int i = 3; i <= 28; ++i)
        expected << QString::number(decoder.byte(18, i));
    expected << QStringLiteral("255");
    EXPECT_EQ(column1(page->ListboxCVSpeed), expected);
    EXPECT_EQ(page->values().activeTemplate, -1);

    // A template click fills the list and lights the template; nothing goes to the decoder.
    const QByteArray before = decoder.bytes(18);
    MfxTemplateCanvas* one = page->CanvasSpeedTableTemplate[1];
    QTest::mousePress(one, Qt::LeftButton);
    EXPECT_EQ(one->pictureName(), QStringLiteral("speedtemplategraphdarkblue01"));
    QTest::mouseRelease(one, Qt::LeftButton);
    EXPECT_EQ(one->pictureName(), QStringLiteral("speedtemplategraphblue01"));
    const QStringList curve = optiontables::gmGetSpeedTableTemplate(1).split(QLatin1Char(','));
    EXPECT_EQ(column1(page->ListboxCVSpeed), curve);
    EXPECT_EQ(decoder.bytes(18), before);

    // A value above a byte is refused as a whole: nothing is written, the status line says why.
    typeCell(page->ListboxCVSpeed, 5, QStringLiteral("300"));
    // One differing cell is enough for the list to stop matching the template, so its picture
    // falls back to plain.
    EXPECT_EQ(one->pictureName(), QStringLiteral("speedtemplategraphplain01"));
    // With all rows selected, the valid values go along with the 300 in row 5, so unchanged bytes
    // prove that no part of the selection was sent.
    page->ListboxCVSpeed->SelectAllRows(true);
    QTest::mouseClick(page->PushButtonSpeedWriteSelectedSpeedCVs, Qt::LeftButton);
    EXPECT_EQ(decoder.bytes(18), before);
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return w->HinweisTextSchreibErfolg->text().contains(QStringLiteral("300")); }, 1000))
        << w->HinweisTextSchreibErfolg->text().toStdString();

    // Restoring the one cell makes the list equal the template again, which lights it without a
    // click. The selection made above is still in force for the write that follows.
    typeCell(page->ListboxCVSpeed, 5, curve[5]);
    EXPECT_EQ(one->pictureName(), QStringLiteral("speedtemplategraphblue01"));
    QTest::mouseClick(page->PushButtonSpeedWriteSelectedSpeedCVs, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->transfer().running(); }, 10000));
    // Positions in the byte array equal the indices: row 1 goes to position 3 and row 26 to
    // position 28. The rest of the array stays as it was, so a write of the fixed first or last
    // row would show up here.
    QByteArray meant = before;
    for (int row = 1; row <= 26; ++row)
        meant[row + 2] = char(curve[row].toInt());
    EXPECT_EQ(decoder.bytes(18).toHex(), meant.toHex());
}

TEST_F(SpeedAndServoPages, ServoPointsAndTheGroupByteAreReadAndWrittenAndSurviveANewDecoder)
{
    load("accessory-decoder.json", true);
    auto* page = w->area<ServoPanel>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(identify());
    ASSERT_TRUE(page->GroupBoxSemaphoreServo[0]->isEnabled());
    ASSERT_TRUE(page->PushButtonServoWriteSelectedServoCV[1]->isEnabled());
    EXPECT_EQ(page->PushButtonServoReadAllServoCV[1]->toolTip(), QStringLiteral("CV 15, Idx 1 - 32"));
    w->showPage(mfx::Page::Servo);

    // group 0: read, change, write
    QTest::mouseClick(page->PushButtonSemaphoreServoReadCV0, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->EditFieldSemaphoreServoCV0->text() == QLatin1String("4"); }, 5000));
    // Without the selection the keys would be added to the 4 already in the field.
    page->EditFieldSemaphoreServoCV0->selectAll();
    QTest::keyClicks(page->EditFieldSemaphoreServoCV0, QStringLiteral("120"));
    QTest::mouseClick(page->PushButtonSemaphoreServoWriteCV0, Qt::LeftButton);
    // Checked without waiting: this single write has to reach the decoder before the click
    // returns, unlike the list writes, which are waited for.
    EXPECT_EQ(decoder.byte(13, 1), 120);
    EXPECT_EQ(page->copyLines(), QStringList{QStringLiteral("Stützpunkt pro Int. = 120")});

    // servo 1: read all points, change one, write the selected one
    ListBoxExt* list = page->ListboxCVServo[0];
    // Row 15 is the last of the 16 points, and 115 is its value in the loaded image.
    ASSERT_TRUE(staysBusyWhileReading(page->PushButtonServoReadAllServoCV[0],
                                      [&] { return list->Cell(15, 1) == QLatin1String("115"); }));
    EXPECT_FALSE(w->core().busyVisible);
    EXPECT_EQ(list->Cell(0, 1), QStringLiteral("100"));
    const QByteArray before = decoder.bytes(14);
    typeCell(list, 2, QStringLiteral("77"));
    list->SetListIndex(2);
    QTest::mouseClick(page->PushButtonServoWriteSelectedServoCV[0], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->transfer().running(); }, 10000));
    QByteArray meant = before;
    // Points count from index 1, so row 2 lies at position 3. Comparing the whole array shows that
    // the unselected rows were not written.
    meant[3] = char(77);
    EXPECT_EQ(decoder.bytes(14).toHex(), meant.toHex());

    // A new decoder empties the points but keeps the 16 rows, so the next read fills them all.
    ASSERT_TRUE(identify());
    EXPECT_EQ(list->ListCount(), 16);
    EXPECT_TRUE(list->Cell(0, 1).isEmpty());
    EXPECT_TRUE(page->EditFieldSemaphoreServoCV0->text().isEmpty());
    QTest::mouseClick(page->PushButtonServoReadAllServoCV[0], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->Cell(15, 1) == QLatin1String("115"); }, 5000));
    // The list was emptied in between, so the 77 can only have come back from the decoder.
    EXPECT_EQ(list->Cell(2, 1), QStringLiteral("77"));
    EXPECT_EQ(list->ListCount(), 16);
}

}

namespace {

// Whether the graph draws the marker of `row` at `value`: two opposite corners of its square,
// which the curve through the marker's middle does not cross.
bool markerDrawnAt(CVCanvas* graph, qint64 row, qint64 value)
{
    const QImage shot = graph->grab().toImage();
    // The square reaches r to each side of its middle, the far edge excluded. With x = 50, y = 40
    // and r = 3 the corners tested are (47, 37) and (52, 42). Both must be black; the mask drops
    // the alpha byte. The marker has to lie wholly inside the image, as pixel() gives no defined
    // result outside it.
    const int x = int(graph->GetXAsterix(row)), y = int(graph->GetYAsterix(value)), r = int(graph->GetAsterixSize());
    return (shot.pixel(x - r, y - r) & 0xFFFFFF) == 0u && (shot.pixel(x + r - 1, y + r - 1) & 0xFFFFFF) == 0u;
}

// The curve follows every key typed into a value cell, before the edit is taken, and goes back
// to the cell's value when the edit is abandoned.
TEST_F(SpeedAndServoPages, TheGraphsFollowEachKeystrokeAndAnAbandonedEdit)
{
    // The widgets are looked up through functions because each case builds a new window; pointers
    // taken here would belong to the old one.
    struct Case {
        const char* image;
        bool accessory;
        mfx::Page page;
        std::function<QPair<ListBoxExt*, CVCanvas*>()> parts;
        std::function<QPushButton*()> readAll;
    } cases[] = {
        {"loco-decoder.json", false, mfx::Page::SpeedTable,
         [&] {
             auto* p = w->area<SpeedTablePanel>();
             return QPair<ListBoxExt*, CVCanvas*>(p->ListboxCVSpeed, p->CanvasCVSpeed);
         },
         [&]() -> QPushButton* { return w->area<SpeedTablePanel>()->PushButtonSpeedReadAllSpeedCVs; }},
        {"accessory-decoder.json", true, mfx::Page::Servo,
         [&] {
             auto* p = w->area<ServoPanel>();
             return QPair<ListBoxExt*, CVCanvas*>(p->ListboxCVServo[0], p->CanvasCVServo[0]);
         },
         [&]() -> QPushButton* { return w->area<ServoPanel>()->PushButtonServoReadAllServoCV[0]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        if (w)
            w->close();
        // Carries out pending deferred deletions now, so that a closed window waiting for its
        // deletion is gone before the next one is built.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = mfx::NewMfxProgrammingWindow();
        // SetUp silenced the beep of its own window only, so each new window needs it again.
        w->transfer().beep = [] {};
        load(c.image, c.accessory);
        ASSERT_TRUE(identify());
        w->showPage(c.page);
        // The editor is found through the application's focus widget, which exists only while a
        // window of the application is active.
        w->activateWindow();
        const auto [list, graph] = c.parts();
        const int row = 5;
        QTest::mouseClick(c.readAll(), Qt::LeftButton);
        // A filled row 6 shows that the read has passed row 5, and the end of the busy state shows
        // that no later answer will change the list during the edit.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !list->Cell(row + 1, 1).isEmpty() && !w->core().busyVisible; }, 5000));
        const QString stored = list->Cell(row, 1);
        const qint64 old = stored.toLongLong();
        ASSERT_TRUE(markerDrawnAt(graph, row, old));

        list->EditCell(row, 1);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // The first key replaces the selected text, giving 8, and the next one extends it to 80;
        // the marker has to move for each.
        QTest::keyClick(editor, Qt::Key_8);
        EXPECT_TRUE(markerDrawnAt(graph, row, 8)) << "after the first key";
        QTest::keyClick(editor, Qt::Key_0);
        EXPECT_TRUE(markerDrawnAt(graph, row, 80)) << "after the second key";
        // Two backspaces empty the editor, so the graph also has to get through a cell text
        // without a number before 240 is typed.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QStringLiteral("240"));
        EXPECT_TRUE(markerDrawnAt(graph, row, 240)) << "after the keys that replaced it";
        EXPECT_FALSE(markerDrawnAt(graph, row, old));
        EXPECT_EQ(list->Cell(row, 1), stored) << "the cell takes the text only when the edit ends";

        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(list->Cell(row, 1), stored);
        EXPECT_TRUE(markerDrawnAt(graph, row, old)) << "an abandoned edit shows the cell's value again";
        EXPECT_FALSE(markerDrawnAt(graph, row, 240));

        // Removes the abandoned editor if it still awaits deletion, so that the focus lookup below
        // finds the newly opened one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list->EditCell(row, 1);
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("99"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The list takes a finished edit at its next turn of the event loop.
        EXPECT_TRUE(testsupport::waitUntil([&] { return list->Cell(row, 1) == QLatin1String("99"); }, 2000));
        // After the edit is taken the marker must stay at the new value and not return to the
        // stored one, as it did after Escape.
        EXPECT_TRUE(markerDrawnAt(graph, row, 99));
    }
}

}
