#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "MappingPagesFixture.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ListBoxExt.h"
#include "mfx/areas/IdentityPanel.h"
#include "mfx/areas/MotorPanel.h"
#include "mfx/areas/OutputsPanel.h"

namespace {

// The reads that run beside the identification read, in the real window over the loopback
// station: what the user sees of them and what the decoder is asked.
class RootReads : public MfxWindowOnStation {
protected:
    // What the window shows of a transfer once its redraw has come.
    bool busyShown()
    {
        settle();
        return w->ChasingArrows1->isVisibleTo(w) && w->PushButtonM4Cancel->isEnabled();
    }
    bool idleShown()
    {
        settle();
        return !w->ChasingArrows1->isVisibleTo(w) && !w->PushButtonM4Cancel->isEnabled();
    }
    // After Cancel the indicator goes; the button itself may stay usable.
    bool indicatorGone()
    {
        settle();
        return !w->ChasingArrows1->isVisibleTo(w);
    }
    QStringList reads() const { return decoder.requests.filter(QStringLiteral("read ")); }
};

}

// From the press to the last answer the indicator turns and Cancel can be pressed, also while
// the first group's answers are still to come; Cancel ends the read, and an answer that comes
// after it asks for nothing more.
TEST_F(RootReads, FirmwareAndAnalogReadsShowTheirTransferUntilAnswered)
{
    openOn("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    readStructure();
    ASSERT_FALSE(HasFatalFailure());
    auto* info = w->area<IdentityPanel>();
    ASSERT_NE(info, nullptr);
    w->showPage(mfx::Page::Info);
    const struct {
        const char* name;
        QPushButton* button;
        std::function<bool()> filled;
    } cases[] = {
        {"firmware", w->PushButtonM4ScanVersion,
         [&] { return !w->ListboxM4VersionStrings->Cell(4, 1).isEmpty() && !w->core().busyVisible; }},
        {"command analog", info->PushButtonM4CmdAnalogInfoScan,
         [&] { return !info->EditFieldRootCmdAnalogInfo[2]->text().isEmpty() && !w->core().busyVisible; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.button->isEnabled());
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(cancel ? "cancelled" : "answered");
            decoder.holdAnswers = true;
            decoder.requests.clear();
            QTest::mouseClick(c.button, Qt::LeftButton);
            ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.heldCount() > 0; }, 5000));
            EXPECT_TRUE(busyShown());
            if (cancel) {
                QTest::mouseClick(w->PushButtonM4Cancel, Qt::LeftButton);
                EXPECT_TRUE(indicatorGone());
            }
            const int asked = int(reads().size());
            decoder.holdAnswers = false;
            decoder.releaseHeld();
            if (cancel) {
                settle();
                EXPECT_EQ(int(reads().size()), asked);
                EXPECT_TRUE(indicatorGone());
                continue;
            }
            ASSERT_TRUE(testsupport::waitUntil(c.filled, 5000));
            EXPECT_TRUE(idleShown());
        }
    }
}

// The short way reads the blocks at its fixed places as the identification read reads them:
// every group of each block, whether or not a read came before it; Cancel stops it.
TEST_F(RootReads, ShortWayReadsEveryGroupOfItsBlocks)
{
    openOn("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    // Only the motor block's box: the short way names the blocks up to CV 76.
    for (int box = 0; box < mfx::MfxStructureRead::kReadBasicValues; ++box)
        if (box != mfx::MfxStructureRead::kReadMotor && w->ReadBoxes[size_t(box)]->isChecked())
            QTest::mouseClick(w->ReadBoxes[size_t(box)], Qt::LeftButton);
    w->core().readBox[mfx::MfxStructureRead::kReadBasicValues] = false;
    // The motor block of the image: its description's group count and size give its CVs.
    const QByteArray description = decoder.bytes(12);
    ASSERT_EQ(description.size(), 6);
    QStringList groups;
    for (int cv = 13; cv <= 12 + quint8(description[4]) * quint8(description[5]); ++cv)
        groups << QStringLiteral("read %1,0,1").arg(cv);
    auto* motor = w->area<MotorPanel>();
    ASSERT_NE(motor, nullptr);
    // The motor page as the full read leaves it is what the short way must leave too.
    const auto motorBoxesOn = [&] {
        int on = 0;
        for (QGroupBox* box : motor->GroupBoxMotor)
            on += box && box->isEnabled() ? 1 : 0;
        return on;
    };
    int fullRead = -1;

    for (const bool afterRead : {false, true}) {
        SCOPED_TRACE(afterRead ? "after a read" : "first");
        if (afterRead) {
            readStructure();
            ASSERT_FALSE(HasFatalFailure());
            fullRead = motorBoxesOn();
        }
        decoder.requests.clear();
        QTest::mouseClick(w->PushButtonM4ShortWayMotor, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
        QStringList scanned = reads().filter(QRegularExpression(QStringLiteral(",0,1$")));
        scanned.removeIf([&](const QString& r) { return !groups.contains(r); });
        EXPECT_EQ(scanned, groups);
        EXPECT_TRUE(idleShown());
        EXPECT_EQ(w->ListboxM4Directory[0]->ListCount(), qint64(groups.size()));
        EXPECT_GT(motorBoxesOn(), 1);
        if (afterRead) {
            EXPECT_EQ(motorBoxesOn(), fullRead);
        }
    }

    decoder.holdAnswers = true;
    decoder.requests.clear();
    QTest::mouseClick(w->PushButtonM4ShortWayMotor, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.heldCount() > 0; }, 5000));
    EXPECT_TRUE(busyShown());
    QTest::mouseClick(w->PushButtonM4Cancel, Qt::LeftButton);
    const int asked = int(reads().size());
    decoder.holdAnswers = false;
    decoder.releaseHeld();
    settle();
    EXPECT_EQ(int(reads().size()), asked);
    EXPECT_TRUE(indicatorGone());
    EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
}

// The repeat button sends the last request once more after its read has ended: the window shows
// the transfer until the answer has come and then stands idle again, whichever page's read it
// repeats; the outputs and mapping reads leave their busy state to their sequences, which are over.
TEST_F(RootReads, TheRepeatedRequestShowsItsTransferUntilAnswered)
{
    openOn("loco-decoder.json");
    ASSERT_FALSE(HasFatalFailure());
    readStructure();
    ASSERT_FALSE(HasFatalFailure());
    auto* outputs = w->area<OutputsPanel>();
    auto* motor = w->area<MotorPanel>();
    ASSERT_NE(outputs, nullptr);
    ASSERT_NE(motor, nullptr);
    const struct {
        const char* name;
        mfx::Page page;
        QPushButton* read;
    } cases[] = {
        {"outputs", mfx::Page::Outputs, outputs->PushButtonOutputsReadAllCVs},
        {"motor", mfx::Page::Motor, motor->PushButtonMotorReadCV[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->showPage(c.page);
        decoder.requests.clear();
        QTest::mouseClick(c.read, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !reads().isEmpty() && !w->core().busyVisible; }, 20000));
        settle();
        ASSERT_TRUE(idleShown());
        const QString last = reads().last();
        decoder.requests.clear();
        QTest::mouseClick(w->BevelButtonRepeatGetCV, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !reads().isEmpty(); }, 5000));
        EXPECT_EQ(reads(), QStringList{last});
        EXPECT_TRUE(testsupport::waitUntil([&] { return idleShown(); }, 3000));
    }
}
