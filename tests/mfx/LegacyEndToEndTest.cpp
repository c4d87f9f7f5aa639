/*
 * Drives the MM group page and the misc page of the programming window with clicks and typed text,
 * and checks what ends up in the decoder's memory. Each test first identifies a decoder from a
 * JSON image, then shows a page, reads CVs, edits the fields and writes them back. Edits wait
 * until the last field read is filled and the window has settled. Expected contents are hex with
 * index 0 first, a byte that lies before the ones edited here.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "SignalLegacyMiscWindow.h"
#include "common/YesNoCancelDialog.h"
#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/LegacyPanel.h"
#include "mfx/areas/MiscPanel.h"

namespace {

// A loco decoder with analog AC, analog DC and MM groups (CVs 61 to 72) and three misc groups
// (CVs 77 to 79).
using LegacyMiscEndToEnd = AreaWindowEndToEnd;

TEST_F(LegacyMiscEndToEnd, TheMMGroupReadChangedAndWritten)
{
    ASSERT_TRUE(identify("legacy-misc-decoder.json", 0));
    LegacyPanel* analog = w->area<LegacyPanel>();
    ASSERT_TRUE(analog);
    // Both pages are LegacyPanel objects with one numbering: the first address label checked is
    // index 8 on the MM page and 0 on the analog page. Button b stands for CV 61 + b, so button 10
    // names CV 71.
    LegacyPanel* p = analog->mmDccPage();
    ASSERT_NE(p, analog);
    w->showPage(mfx::Page::LegacyMMDCC);
    EXPECT_TRUE(p->GroupBoxLegacy[2]->isEnabled());
    EXPECT_EQ(p->PushButtonLegacyReadCV[10]->toolTip(), QStringLiteral("CV 71, Idx 1 - 8"));
    EXPECT_EQ(p->StaticTextLegacyAdr[8]->text(), QStringLiteral("Addr 1:"));
    EXPECT_EQ(analog->StaticTextLegacyAdr[0]->text(), QStringLiteral("Vmin:"));

    for (int b = 8; b <= 11; ++b)
        QTest::mouseClick(p->PushButtonLegacyReadCV[size_t(b)], Qt::LeftButton);
    // Button 11 is pressed last and its CV 72 fills field 41, so a value there means the reads
    // before it were answered too.
    ASSERT_TRUE(testsupport::waitUntil([&] { return p->EditFieldLegacyCV[41]->text() == QLatin1String("0"); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(p->GroupBoxLegacy[2]->title(), QStringLiteral("MM"));
    EXPECT_FALSE(p->PopupMenuLegacyMM2Addressen->isHidden());
    EXPECT_TRUE(p->CheckBoxLegacyGroupActive[2]->isChecked());
    EXPECT_EQ(p->PopupMenuLegacyMM2Addressen->currentIndex(), 1);
    EXPECT_EQ(p->EditFieldLegacyCV[38]->text(), QStringLiteral("80"));
    EXPECT_EQ(p->EditFieldLegacyCV[39]->text(), QStringLiteral("1"));
    EXPECT_EQ(p->EditFieldLegacyCV[37]->text(), QStringLiteral("18"));
    // Function boxes run 64 to a group and 8 to a byte: 128 skips two groups, 56 seven bytes.
    // Field 37 shows that eighth byte, and 18 = 16 + 2 ticks bits 4 and 1.
    EXPECT_TRUE(p->CheckBoxLegacyFunc[128 + 56 + 1]->isChecked());
    EXPECT_TRUE(p->CheckBoxLegacyFunc[128 + 56 + 4]->isChecked());

    // The 5 goes out as 0d, two bits per base-three digit from the low end: 01 counts two, 11
    // counts one, so 2 + 1 * 3 = 5.
    typeInto(p->EditFieldLegacyCV[39], QStringLiteral("5"));
    QTest::mouseClick(p->CheckBoxLegacyFunc[128 + 56], Qt::LeftButton);
    EXPECT_EQ(p->EditFieldLegacyCV[37]->text(), QStringLiteral("19"));
    p->PopupMenuLegacyMM2Addressen->setCurrentIndex(3);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it by hand.
    emit p->PopupMenuLegacyMM2Addressen->activated(3);
    EXPECT_EQ(p->EditFieldLegacyCV[29]->text(), QStringLiteral("13"));
    for (int b = 9; b <= 11; ++b)
        QTest::mouseClick(p->PushButtonLegacyWriteCV[size_t(b)], Qt::LeftButton);

    // Nothing waits here, so the writes must be complete when the last click returns.
    EXPECT_EQ(decoder.bytes(70).toHex(), QByteArray("110d"));
    EXPECT_EQ(decoder.bytes(71).toHex(), QByteArray("120000000000000113"));
    // Address 5 as its MM2 code; the others go back as they came.
    EXPECT_EQ(decoder.bytes(72).toHex(), QByteArray("13000d0155"));
    EXPECT_FALSE(w->core().busyVisible);
}

TEST_F(LegacyMiscEndToEnd, MiscFlagsKeepTheirUnshownBitsAndTheResetAsksFirst)
{
    ASSERT_TRUE(identify("legacy-misc-decoder.json", 0));
    MiscPanel* p = w->area<MiscPanel>();
    ASSERT_TRUE(p);
    w->showPage(mfx::Page::Misc);
    EXPECT_TRUE(p->GroupBoxMisc[2]->isEnabled());
    EXPECT_FALSE(p->GroupBoxMisc[6]->isEnabled());
    for (int row : {0, 2, 11})
        QTest::mouseClick(p->PushButtonMiscReadCV[size_t(row)], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return p->EditFieldMiscCV[11]->text() == QLatin1String("200"); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(p->EditFieldMiscCV[0]->text(), QStringLiteral("5"));
    EXPECT_TRUE(p->CheckBoxMiscPersistenceBit[2]->isChecked());
    EXPECT_TRUE(p->CheckBoxMiscPorts1Bit[6]->isChecked());

    // On the box itself: the rest of a wide check box's row is no click target.
    QTest::mouseClick(p->CheckBoxMiscPorts1Bit[0], Qt::LeftButton, {}, QPoint(6, 11));
    QTest::mouseClick(p->CheckBoxMiscErrorInfoBit[0], Qt::LeftButton, {}, QPoint(6, 11));
    // Bit 0 goes from set to clear in the first field (255 to 254) and from clear to set in the
    // second (200 to 201); the other bits must survive.
    EXPECT_EQ(p->EditFieldMiscCV[2]->text(), QStringLiteral("254"));
    EXPECT_EQ(p->EditFieldMiscCV[11]->text(), QStringLiteral("201"));
    // 300 does not fit a byte. CV 77 must still hold 05 after the write, not the low byte 2c.
    typeInto(p->EditFieldMiscCV[0], QStringLiteral("300"));
    for (int row : {0, 2, 11})
        QTest::mouseClick(p->PushButtonMiscWriteCV[size_t(row)], Qt::LeftButton);
    EXPECT_EQ(decoder.bytes(77).toHex(), QByteArray("1005"));
    EXPECT_EQ(decoder.bytes(78).toHex(), QByteArray("12fe"));
    EXPECT_EQ(decoder.bytes(79).toHex(), QByteArray("16c9"));

    // The reset button shows only while the pointer is over its cover.
    EXPECT_TRUE(p->PushButtonM4DecoderReset->isHidden());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(p->CanvasCoveringDecoderReset, &enter);
    EXPECT_FALSE(p->PushButtonM4DecoderReset->isHidden());
    WindowYesNoCancel::answerHook = [](const WindowYesNoCancel&) { return int(WindowYesNoCancel::Cancel); };
    QTest::mouseClick(p->PushButtonM4DecoderReset, Qt::LeftButton);
    EXPECT_TRUE(decoder.requests.filter(QStringLiteral("write 0,4,")).isEmpty());
    WindowYesNoCancel::answerHook = [](const WindowYesNoCancel&) { return int(WindowYesNoCancel::Yes); };
    QTest::mouseClick(p->PushButtonM4DecoderReset, Qt::LeftButton);
    // The hook is static and would answer the dialogs of later tests too.
    WindowYesNoCancel::answerHook = nullptr;
    // The request log is not cleared between the two answers, so this single entry also proves
    // that Cancel sent nothing.
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write 0,4,")), QStringList{QStringLiteral("write 0,4,198")});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(p->CanvasCoveringDecoderReset, &leave);
    EXPECT_TRUE(p->PushButtonM4DecoderReset->isHidden());
}

}
