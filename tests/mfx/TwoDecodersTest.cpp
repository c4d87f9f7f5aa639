#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "MotorIdentityWindowFixture.h"
#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/MotorPanel.h"
#include "mfx/areas/OutputsPanel.h"

namespace {

// Two decoders behind the station, the window read on the first; the user types the second's
// address into the field while something of the first still runs or waits its turn.
class TwoDecoders : public DecoderWindow {
protected:
    void SetUp() override
    {
        DecoderWindow::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        attachSecondDecoder();
        ASSERT_FALSE(HasFatalFailure());
        motor = w->area<MotorPanel>();
        ASSERT_TRUE(motor);
        w->showPage(mfx::Page::Motor);
        decoder.requests.clear();
    }
    // Types `value` into a motor row and presses its Write.
    void write(int row, const QString& value)
    {
        typeInto(motor->EditFieldMotorCV[size_t(row)], value);
        motor->PushButtonMotorWriteCV[size_t(row)]->click();
    }
    QStringList writes(const SimMfxDecoder& d) const { return d.requests.filter(QStringLiteral("write")); }

    MotorPanel* motor = nullptr;
};

// Writes waiting their turn go to the decoder of their press, whatever the field holds at their
// turn; the field keeps what the user typed, even a first digit that is no address yet; a write
// pressed after the new address went in goes to the new decoder.
TEST_F(TwoDecoders, AWaitingWriteKeepsTheDecoderAndValueOfItsPress)
{
    settings().gDelayTicksBetweenMfxCVRead = 20;
    const quint8 secondAcceleration = second.byte(15, 1);
    when([&] { return w->core().statusText.endsWith(QLatin1String("okay!")); }, [&] {
        write(3, QStringLiteral("22"));
        typeInto(motor->EditFieldMotorCV[3], QStringLiteral("99"));   // after the press: not written
        typeInto(w->EditValueMainAddr, QStringLiteral("1"));
    });
    // The field as the waiting write's turn finds it: the user goes on typing, and presses Write.
    bool fieldKept = false;
    when([&] { return w->core().transferRunning && decoder.requests.contains(QStringLiteral("write 15,2,22")); }, [&] {
        fieldKept = w->EditValueMainAddr->text() == QLatin1String("1");
        QTest::keyClicks(w->EditValueMainAddr, QStringLiteral("6400"));
        write(22, QStringLiteral("6"));
    });
    write(2, QStringLiteral("12"));
    ASSERT_TRUE(allOver());
    EXPECT_TRUE(fieldKept);
    EXPECT_EQ(writes(decoder), (QStringList{"write 15,1,12", "write 15,2,22"}));
    EXPECT_EQ(decoder.byte(15, 1), 12);
    EXPECT_EQ(decoder.byte(15, 2), 22);
    EXPECT_EQ(writes(second), QStringList{"write 17,1,6"});
    EXPECT_EQ(second.byte(17, 1), 6);
    EXPECT_EQ(second.byte(15, 1), secondAcceleration);
    EXPECT_EQ(w->EditValueMainAddr->text(), QStringLiteral("16400"));
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), QStringLiteral("4010h: CV 11h, idx 1h okay!"));
}

// An identification read asks the decoder it was started for to its end, basic values included;
// the new address in the field reaches neither its requests nor its answers.
TEST_F(TwoDecoders, AReadAsksOnlyTheDecoderItWasStartedFor)
{
    const QStringList firstRead = [&] {
        QStringList rows;
        for (int r = 0; r < w->core().ListboxM4RootGroupOffsets.rowCount(); ++r)
            rows << w->core().ListboxM4RootGroupOffsets.cellText(r, 2);
        return rows;
    }();
    const QString name = w->core().rootInfoName;
    ASSERT_FALSE(name.isEmpty());
    second.setBytes(w->core().model.pRootNameCV, 1, QByteArray("Other decoder\0\0\0", 16));
    const int answersBefore = decoder.answersSent;
    w->PushButtonM4RootBlockbeschreibung->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.answersSent >= answersBefore + 12; }, 5000));
    ASSERT_TRUE(w->core().thisReadingIsPending);
    typeInto(w->EditValueMainAddr, QStringLiteral("16400"));
    ASSERT_TRUE(allOver());
    EXPECT_TRUE(second.requests.isEmpty()) << second.requests.join(u' ').toStdString();
    EXPECT_EQ(w->EditValueMainAddr->text(), QStringLiteral("16400"));
    QStringList rows;
    for (int r = 0; r < w->core().ListboxM4RootGroupOffsets.rowCount(); ++r)
        rows << w->core().ListboxM4RootGroupOffsets.cellText(r, 2);
    EXPECT_EQ(rows, firstRead);
    EXPECT_EQ(w->core().rootInfoName, name);
    EXPECT_FALSE(w->HinweisTextSchreibErfolg->text().startsWith(QLatin1String("Error"))) << w->HinweisTextSchreibErfolg->text().toStdString();
}

// A write pressed while an identification read runs waits its turn behind the read and then
// reaches the decoder with the value typed.
TEST_F(TwoDecoders, AWritePressedDuringAReadGoesOutAfterIt)
{
    w->PushButtonM4RootBlockbeschreibung->click();
    // The scan arms the motor page again early in the read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return motor->PushButtonMotorWriteCV[2]->isEnabled(); }, 10000));
    ASSERT_TRUE(w->core().thisReadingIsPending);
    write(2, QStringLiteral("17"));
    EXPECT_TRUE(w->core().busyShown());
    ASSERT_TRUE(allOver());
    EXPECT_EQ(decoder.byte(15, 1), 17);
    EXPECT_EQ(decoder.requests.last(), QStringLiteral("write 15,1,17")) << "after the read's last request";
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), QStringLiteral("4005h: CV Fh, idx 1h okay!"));
}

// Between the end of one write and the turn of the next, Read is not to be had: a read started
// there would leave the waiting write behind it.
TEST_F(TwoDecoders, NoReadSlipsInBetweenTwoWrites)
{
    bool readStarted = false;
    when([&] { return w->core().statusText.endsWith(QLatin1String("okay!")); }, [&] {
        write(3, QStringLiteral("23"));
    });
    when(
        [&] { return !w->core().transferRunning && w->core().writesWaiting; },
        [&] {
            w->core().PushButtonM4RootBlockbeschreibung_Action();
            readStarted = w->core().thisReadingIsPending;
        },
        true);
    write(2, QStringLiteral("13"));
    ASSERT_TRUE(allOver());
    EXPECT_FALSE(readStarted);
    EXPECT_EQ(writes(decoder), (QStringList{"write 15,1,13", "write 15,2,23"}));
    EXPECT_EQ(decoder.byte(15, 2), 23);
}

// A timed read ends with its last request, before that request's answers: a write for another
// decoder pressed during the read waits for them, so the read keeps its last row.
TEST_F(TwoDecoders, AWriteForAnotherDecoderWaitsForTheReadsLastAnswers)
{
    auto* outputs = w->area<OutputsPanel>();
    ASSERT_TRUE(outputs);
    const qint64 last = outputs->ListboxOutputs->ListCount() - 1;
    ASSERT_GT(last, 0);
    atFirstAnswer([&] {
        typeInto(w->EditValueMainAddr, QStringLiteral("16400"));
        write(2, QStringLiteral("31"));
    });
    w->showPage(mfx::Page::Outputs);
    QTest::mouseClick(outputs->PushButtonOutputsReadAllCVs, Qt::LeftButton);
    ASSERT_TRUE(allOver());
    EXPECT_EQ(writes(second), QStringList{"write 15,1,31"});
    EXPECT_EQ(second.byte(15, 1), 31);
    EXPECT_FALSE(outputs->ListboxOutputs->Cell(last, 5).isEmpty());
}

}
