/*
 * Presses the signal page's Read and Write buttons against a simulated accessory decoder, then
 * compares the widgets and the bytes left in the decoder's memory. An identification read has to
 * come first, since it enables the groups the decoder has and gives their buttons the CV and
 * index. Values arrive later than the click, so the tests wait for an expected text and then for
 * the busy state to end. In the CVs compared here the byte at index 0 stays as it was, and the
 * edited values start at index 1.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "SignalLegacyMiscWindow.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/SignalmastPopup.h"
#include "mfx/areas/SignalPanel.h"

namespace {

using SignalEndToEnd = AreaWindowEndToEnd;

TEST_F(SignalEndToEnd, ReadChangeAndWriteTheSignalGroups)
{
    ASSERT_TRUE(identify("accessory-decoder.json", 1));
    SignalPanel* p = w->area<SignalPanel>();
    ASSERT_TRUE(p);
    w->showPage(mfx::Page::Signal);
    EXPECT_TRUE(p->GroupBoxSemaphoreKonfig[0]->isEnabled());
    EXPECT_EQ(p->PushButtonSemaphoreKonfigReadCV[0]->toolTip(), QStringLiteral("CV 9, Idx 1 - 2"));
    // Groups 5 and 6 are neighbouring bytes of one CV, so group 6 starts at index 2.
    EXPECT_EQ(p->PushButtonSemaphoreKonfigReadCV[6]->CVStartIndex, 2);
    EXPECT_FALSE(p->GroupBoxSemaphoreKonfig[4]->isEnabled());

    // An unfound group beeps and asks nothing.
    const int requestsBefore = decoder.requests.size();
    p->PushButtonSemaphoreKonfigReadCV[4]->setEnabled(true);
    QTest::mouseClick(p->PushButtonSemaphoreKonfigReadCV[4], Qt::LeftButton);
    EXPECT_EQ(decoder.requests.size(), requestsBefore);

    // Pressed without a wait in between. Group 6 comes last, so its value is the one waited for,
    // and settle() covers what is still under way.
    for (int k : {0, 3, 5, 6})
        QTest::mouseClick(p->PushButtonSemaphoreKonfigReadCV[size_t(k)], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return p->EditFieldSemaphoreKonfigCV[6]->text() == QLatin1String("2"); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(p->EditFieldSemaphoreKonfigCV[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(p->EditFieldSemaphoreKonfigCV[3]->text(), QStringLiteral("1"));
    EXPECT_TRUE(p->CheckBoxSemaphoreFlagsBit[0]->isChecked());
    EXPECT_EQ(p->PopupMenuSemaphoreMastTypMain->currentIndex(), 1);
    EXPECT_EQ(p->PopupMenuSemaphoreMastTypVorsignal->currentIndex(), 2);

    // The address typed, the protocol flag ticked, the exit signal chosen; each written.
    p->EditFieldSemaphoreKonfigCV[0]->selectAll();
    QTest::keyClicks(p->EditFieldSemaphoreKonfigCV[0], QStringLiteral("4660"));
    // A check box reacts on its indicator and caption, not over its full width, so the click goes
    // near the left edge.
    QTest::mouseClick(p->CheckBoxSemaphoreFlagsBit[7], Qt::LeftButton, {}, QPoint(6, 12));
    // Bit 7 adds 128 to the 1 read before.
    EXPECT_EQ(p->EditFieldSemaphoreKonfigCV[3]->text(), QStringLiteral("129"));
    p->PopupMenuSemaphoreMastTypMain->setCurrentIndex(4);
    // setCurrentIndex() does not emit activated(), as a user's choice would, so the test emits it.
    emit p->PopupMenuSemaphoreMastTypMain->activated(4);
    EXPECT_EQ(p->EditFieldSemaphoreKonfigCV[5]->text(), QStringLiteral("4"));
    for (int k : {0, 3, 5})
        QTest::mouseClick(p->PushButtonSemaphoreKonfigWriteCV[size_t(k)], Qt::LeftButton);

    // 4660 is 0x1234, stored high byte first. There is no wait before this check, so it relies on
    // a Write click returning after its bytes have arrived.
    EXPECT_EQ(decoder.bytes(9).toHex(), QByteArray("111234"));
    EXPECT_EQ(decoder.bytes(10).toHex(), QByteArray("1081"));
    // The main signal's 4 stands at index 1; the 2 behind it belongs to group 6, which was not
    // written.
    EXPECT_EQ(decoder.bytes(11).toHex(), QByteArray("190402"));
    // One request per byte: two for the address, one for the flags, one for the main signal.
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write")).size(), 4);
    EXPECT_FALSE(w->core().busyVisible);
}

// The turntable's two position bytes read and are typed left to right in index order.
TEST_F(SignalEndToEnd, TurntablePositionFieldsStandInIndexOrder)
{
    // Loaded and identified in two steps, because the block must be changed before the scan looks
    // at it; identify() would do both in one go.
    loadDecoder("accessory-decoder.json");
    // The decoder's flags group becomes a turntable position: index 1 holds 7, index 2 holds 9.
    decoder.setBytes(10, 0, QByteArray("\x24\x07\x09", 3));
    ASSERT_TRUE(identifyLoaded(1));
    SignalPanel* p = w->area<SignalPanel>();
    w->showPage(mfx::Page::Signal);
    ASSERT_TRUE(p->GroupBoxSemaphoreKonfig[21]->isEnabled());
    QTest::mouseClick(p->PushButtonSemaphoreKonfigReadCV[21], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return p->EditFieldSemaphoreKonfigCV[22]->text() == QLatin1String("9"); }));
    ASSERT_TRUE(settle());

    // The group's fields as a user sees them, from the left.
    QList<QLineEdit*> fields = p->GroupBoxSemaphoreKonfig[21]->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 2);
    // findChildren() follows the object tree, not the screen, hence the sort by x.
    std::sort(fields.begin(), fields.end(), [](QLineEdit* a, QLineEdit* b) { return a->x() < b->x(); });
    EXPECT_LE(fields[0]->geometry().right(), fields[1]->x());
    EXPECT_EQ(fields[0]->text() + QStringLiteral(" | ") + fields[1]->text(), QStringLiteral("7 | 9"));
    // The second stands in the column of the other groups' fields.
    EXPECT_EQ(fields[1]->mapTo(w, QPoint()).x(), p->EditFieldSemaphoreKonfigCV[0]->mapTo(w, QPoint()).x());

    for (int i : {0, 1}) {
        fields[i]->selectAll();
        QTest::keyClicks(fields[i], i == 0 ? QStringLiteral("44") : QStringLiteral("5"));
    }
    QTest::mouseClick(p->PushButtonSemaphoreKonfigWriteCV[21], Qt::LeftButton);
    ASSERT_TRUE(settle());
    // 44 is 0x2c at index 1, and 5 stands at index 2.
    EXPECT_EQ(decoder.bytes(10).toHex(), QByteArray("242c05"));
}

TEST_F(SignalEndToEnd, ANewIdentificationReadClearsThePage)
{
    ASSERT_TRUE(identify("accessory-decoder.json", 1));
    SignalPanel* p = w->area<SignalPanel>();
    QTest::mouseClick(p->PushButtonSemaphoreKonfigReadCV[3], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return p->CheckBoxSemaphoreFlagsBit[0]->isChecked(); }));
    ASSERT_TRUE(settle());
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    // Checked before the wait below: the old values must be gone when the press returns, not when
    // the new read ends.
    EXPECT_TRUE(p->EditFieldSemaphoreKonfigCV[3]->text().isEmpty());
    EXPECT_FALSE(p->CheckBoxSemaphoreFlagsBit[0]->isChecked());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
    EXPECT_TRUE(p->GroupBoxSemaphoreKonfig[3]->isEnabled());
}

}
