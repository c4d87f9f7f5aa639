#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "MappingPagesFixture.h"
#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "menus/MenuRegistry.h"
#include "mfx/areas/MotorPanel.h"
#include "mfx/areas/OutputsPanel.h"

namespace {

// The outputs page of the first decoder, a second decoder behind the station, and the user
// typing on while the writes pressed wait their turn or run.
class OutputsWhileWriting : public MappingAndOutputsPages {
protected:
    void SetUp() override
    {
        MappingAndOutputsPages::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        readDecoder("loco-decoder.json");
        ASSERT_FALSE(HasFatalFailure());
        attachSecondDecoder();
        ASSERT_FALSE(HasFatalFailure());
        outputs = w->area<OutputsPanel>();
        motor = w->area<MotorPanel>();
        ASSERT_TRUE(outputs && motor);
        list = outputs->ListboxOutputs;
        ASSERT_EQ(list->ListCount(), 4);
        settings().gDelayTicksBetweenMfxCVRead = 20;
        w->showPage(mfx::Page::Outputs);
        decoder.requests.clear();
    }
    void motorWrite(int row, const QString& value)
    {
        typeInto(motor->EditFieldMotorCV[size_t(row)], value);
        motor->PushButtonMotorWriteCV[size_t(row)]->click();
    }
    // Types into an outputs cell; the closed editor goes at once, so that the next edit finds its own.
    void edit(qint64 row, const QString& text)
    {
        type(list, row, 5, text);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void pressWrite() { QTest::mouseClick(outputs->PushButtonOutputsWriteSelectedCVs, Qt::LeftButton); }
    // The Dimmer cells of the first two rows, as the list shows them.
    QStringList dimmers() const { return {list->Cell(0, 5), list->Cell(1, 5)}; }

    OutputsPanel* outputs = nullptr;
    MotorPanel* motor = nullptr;
    ListBoxExt* list = nullptr;
};

}  // namespace

// A list write pressed in another write's pause waits its turn with the values of its press.
// What the user types meanwhile, into a row of the write before its turn or into a row the write
// never had while it runs, is not confirmed by it: those rows keep their pencil and the
// selection the user made, and the next press writes them.
TEST_F(OutputsWhileWriting, RowsEditedAfterThePressKeepTheirMarkAndSelection)
{
    edit(0, QStringLiteral("22"));
    bool writeUsable = false;
    when([&] { return w->core().statusText.endsWith(QLatin1String("okay!")); }, [&] {
        writeUsable = outputs->PushButtonOutputsWriteSelectedCVs->isEnabled();
        pressWrite();
        edit(0, QStringLiteral("23"));
    });
    bool editedWhileRunning = false;
    when([&] { return decoder.requests.contains(QStringLiteral("write 41,2,22")); }, [&] {
        editedWhileRunning = w->core().transferRunning;
        edit(1, QStringLiteral("12"));
        list->SetSelected(1, true);
    });
    motorWrite(2, QStringLiteral("12"));
    ASSERT_TRUE(allOver());
    settle();
    EXPECT_TRUE(writeUsable);
    EXPECT_TRUE(editedWhileRunning);
    // Only the Dimmer of the first row holds a value: its other cells were never read.
    EXPECT_EQ(writes().filter(QStringLiteral("write 4")), QStringList{"write 41,2,22"});
    EXPECT_EQ(decoder.byte(41, 2), 22);
    EXPECT_EQ(dimmers(), (QStringList{"23", "12"}));
    for (qint64 row : {0, 1}) {
        EXPECT_TRUE(outputs->values.IsChanged(int(row))) << row;
        EXPECT_EQ(markAt(list, row), Mark::Changed) << row;
        EXPECT_TRUE(list->Selected(row)) << row;
    }

    decoder.requests.clear();
    pressWrite();
    ASSERT_TRUE(allOver());
    settle();
    EXPECT_EQ(decoder.byte(41, 2), 23);
    EXPECT_EQ(decoder.byte(42, 2), 12);
    for (qint64 row : {0, 1})
        EXPECT_EQ(markAt(list, row), Mark::None) << row;
}

// A read of the outputs refills a row whose write waits its turn behind a write for the other
// decoder; the write then sends the value of its press. The row must not look confirmed while
// it shows what the read found and the decoder holds what was written.
TEST_F(OutputsWhileWriting, ARowRefilledByAReadBeforeItsWriteStaysMarked)
{
    bool pressed = false;
    atFirstAnswer([&] {
        pressed = true;
        typeInto(w->EditValueMainAddr, QStringLiteral("16400"));
        motorWrite(2, QStringLiteral("31"));
        typeInto(w->EditValueMainAddr, QStringLiteral("16389"));
        edit(1, QStringLiteral("44"));
        pressWrite();
        edit(1, QStringLiteral("45"));
    });
    QTest::mouseClick(outputs->PushButtonOutputsReadAllCVs, Qt::LeftButton);
    ASSERT_TRUE(allOver());
    settle();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(second.byte(15, 1), 31);
    EXPECT_TRUE(decoder.requests.contains(QStringLiteral("write 42,2,44")));
    EXPECT_EQ(decoder.byte(42, 2), 44);
    // The list shows what the read found, the decoder holds 44: the row keeps its pencil.
    EXPECT_NE(list->Cell(1, 5), QStringLiteral("44"));
    EXPECT_TRUE(outputs->values.IsChanged(1));
    EXPECT_EQ(markAt(list, 1), Mark::Changed);
}

// A read pressed for the other decoder while a write of the first waits is refused, and changes
// nothing: neither the value the write sent nor a value typed and not yet written.
TEST_F(OutputsWhileWriting, ARefusedReadLeavesEveryFieldAsItWas)
{
    w->showPage(mfx::Page::Motor);
    QStringList fields;
    QList<int> sliders;
    when([&] { return w->core().statusText.endsWith(QLatin1String("okay!")); }, [&] {
        typeInto(w->EditValueMainAddr, QStringLiteral("16400"));
        typeInto(motor->EditFieldMotorCV[3], QStringLiteral("33"));
        motor->PushButtonMotorReadCV[3]->click();
        for (int row : {2, 3}) {
            fields << motor->EditFieldMotorCV[size_t(row)]->text();
            sliders << motor->SliderMotorCV[size_t(row)]->value();
        }
    });
    motorWrite(2, QStringLiteral("17"));
    ASSERT_TRUE(allOver());
    EXPECT_EQ(fields, (QStringList{"17", "33"}));
    EXPECT_EQ(sliders, (QList<int>{17, 33}));
    EXPECT_EQ(motor->EditFieldMotorCV[3]->text(), QStringLiteral("33"));
    EXPECT_TRUE(second.requests.isEmpty()) << second.requests.join(u' ').toStdString();
    EXPECT_EQ(decoder.byte(15, 1), 17);
}

// Quitting while writes are not over asks first, naming how many; the answer "Cancel" keeps the
// program and lets every write go out.
TEST_F(OutputsWhileWriting, AQuitWithWritesNotOverAsksFirst)
{
    QStringList questions;
    bool quit = false;
    w->transfer().askYesCancel = [&](const QString& question, const QString& yes, QWidget*) {
        questions << question + QLatin1Char('|') + yes;
        return false;
    };
    when([&] { return w->core().statusText.endsWith(QLatin1String("okay!")); }, [&] {
        motorWrite(3, QStringLiteral("24"));
        quit = menus::askWindowsBeforeQuit();
    });
    EXPECT_TRUE(menus::askWindowsBeforeQuit()) << "nothing pressed yet";
    w->showPage(mfx::Page::Motor);
    motorWrite(2, QStringLiteral("14"));
    ASSERT_TRUE(allOver());
    EXPECT_FALSE(quit);
    EXPECT_EQ(questions, QStringList{"Writes to the decoder not yet done: 2. Quit and drop them?|Quit"});
    EXPECT_EQ(decoder.byte(15, 1), 14);
    EXPECT_EQ(decoder.byte(15, 2), 24);
    EXPECT_TRUE(menus::askWindowsBeforeQuit());
    EXPECT_EQ(questions.size(), 1);
}
