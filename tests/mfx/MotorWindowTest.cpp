#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "MotorIdentityWindowFixture.h"
#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/MotorPanel.h"

namespace {

// Reads groups of the motor page, changes them in the page's controls and writes them back: the
// decoder then holds exactly the change, and bits the page has no box for are kept.
TEST_F(DecoderWindow, MotorPageWritesBackExactlyWhatTheUserChanged)
{
    MotorPanel* p = w->area<MotorPanel>();
    ASSERT_TRUE(p);
    w->showPage(mfx::Page::Motor);
    EXPECT_TRUE(p->GroupBoxMotor[2]->isEnabled());
    EXPECT_FALSE(p->GroupBoxMotor[34]->isEnabled()) << "the decoder has no ABC braking";
    EXPECT_EQ(p->PushButtonMotorWriteCV[3]->toolTip(), QStringLiteral("CV 15, Idx 2"));
    EXPECT_EQ(p->PushButtonMotorReadCV[20]->toolTip(), QStringLiteral("CV 14, Idx 1 - 2"));
    QMap<int, QByteArray> expected;
    for (int cv = 13; cv <= 18; ++cv)
        expected[cv] = decoder.bytes(cv);

    // Acceleration: 10 read, one page step up, written.
    p->PushButtonMotorReadCV[2]->click();
    ASSERT_TRUE(idle());
    EXPECT_EQ(p->EditFieldMotorCV[2]->text(), QStringLiteral("10"));
    EXPECT_EQ(p->StaticTextExplainMotorCVAcc->text(), QStringLiteral("2.50 sec."));
    p->SliderMotorCV[2]->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(p->EditFieldMotorCV[2]->text(), QStringLiteral("30"));
    p->PushButtonMotorWriteCV[2]->click();
    expected[15][1] = 30;

    // Braking section 5: bit 2 has no box and must survive the box the user unticks.
    p->PushButtonMotorReadCV[22]->click();
    ASSERT_TRUE(idle());
    EXPECT_EQ(p->EditFieldMotorCV[22]->text(), QStringLiteral("5"));
    QCheckBox* box0 = p->CheckBoxMotorCVMBremsstrecke[0];
    ASSERT_TRUE(box0->isChecked());
    ASSERT_TRUE(box0->isEnabled()) << "a version 1 motor block";
    box0->click();
    EXPECT_EQ(p->EditFieldMotorCV[22]->text(), QStringLiteral("4"));
    p->PushButtonMotorWriteCV[22]->click();
    expected[17][1] = 4;

    // PWM: an unknown word read, then the 30 kHz radio button chosen.
    p->PushButtonMotorReadCV[20]->click();
    ASSERT_TRUE(idle());
    EXPECT_EQ(p->StaticTextMotorCVPWM->text(), QStringLiteral("0102h"));
    EXPECT_FALSE(p->RadioButtonMotorCVPWM[0]->isChecked() || p->RadioButtonMotorCVPWM[1]->isChecked());
    p->RadioButtonMotorCVPWM[1]->click();
    EXPECT_EQ(p->StaticTextMotorCVPWM->text(), QStringLiteral("0C35h"));
    p->PushButtonMotorWriteCV[20]->click();
    expected[14][1] = 0x0C;
    expected[14][2] = 0x35;

    // Motor type from the popup.
    p->PushButtonMotorReadCV[23]->click();
    ASSERT_TRUE(idle());
    EXPECT_EQ(p->PopupMenuMotorCVType->currentIndex(), 3);
    p->PopupMenuMotorCVType->setCurrentIndex(12);
    emit p->PopupMenuMotorCVType->activated(12);
    EXPECT_EQ(p->EditFieldMotorCV[23]->text(), QStringLiteral("21"));
    p->PushButtonMotorWriteCV[23]->click();
    expected[13][1] = 21;

    for (int cv = 13; cv <= 18; ++cv)
        EXPECT_EQ(decoder.bytes(cv).toHex(), expected[cv].toHex()) << "CV " << cv;
    EXPECT_EQ(beeps, 0);

    // A value that is no byte is refused, and nothing goes out.
    const int writesBefore = int(decoder.requests.filter(QStringLiteral("write")).size());
    QTest::keyClick(p->EditFieldMotorCV[3], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->EditFieldMotorCV[3], QStringLiteral("-4"));
    p->PushButtonMotorWriteCV[3]->click();
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write")).size(), writesBefore);
    EXPECT_EQ(beeps, 1);

    const QStringList lines = p->copyLines();
    auto caption = [p](int g) { return p->GroupBoxMotor[size_t(g)]->title(); };
    EXPECT_TRUE(lines.contains(caption(2) + QStringLiteral(" = 30 (7.50 sec.)"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(caption(20) + QStringLiteral(" = 30 kHz")));
    EXPECT_TRUE(lines.contains(caption(23) + QStringLiteral(" = 21 (mLD/mSD: DC soft, dynamisch reduziert)")));
    EXPECT_FALSE(lines.join(u'|').contains(caption(34)));
}

// A new identification read empties and disarms the page.
TEST_F(DecoderWindow, MotorPageIsClearedForANewDecoder)
{
    MotorPanel* p = w->area<MotorPanel>();
    ASSERT_TRUE(p);
    p->PushButtonMotorReadCV[2]->click();
    ASSERT_TRUE(idle());
    decoder.noAnswer = true;
    w->core().PushButtonM4RootBlockbeschreibung_Action();
    settle();
    EXPECT_TRUE(p->EditFieldMotorCV[2]->text().isEmpty());
    EXPECT_EQ(p->SliderMotorCV[2]->value(), 0);
    EXPECT_FALSE(p->GroupBoxMotor[2]->isEnabled());
    EXPECT_FALSE(p->PushButtonMotorReadCV[2]->isEnabled());
    EXPECT_EQ(p->PushButtonMotorReadCV[2]->CVnr, -1);
    w->core().PushButtonM4Cancel_Action();
}

}
