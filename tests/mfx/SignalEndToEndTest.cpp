#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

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
    EXPECT_EQ(p->PushButtonSemaphoreKonfigReadCV[6]->CVStartIndex, 2);
    EXPECT_FALSE(p->GroupBoxSemaphoreKonfig[4]->isEnabled());

    // An unfound group beeps and asks nothing.
    const int requestsBefore = decoder.requests.size();
    p->PushButtonSemaphoreKonfigReadCV[4]->setEnabled(true);
    QTest::mouseClick(p->PushButtonSemaphoreKonfigReadCV[4], Qt::LeftButton);
    EXPECT_EQ(decoder.requests.size(), requestsBefore);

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
    QTest::mouseClick(p->CheckBoxSemaphoreFlagsBit[7], Qt::LeftButton, {}, QPoint(6, 12));
    EXPECT_EQ(p->EditFieldSemaphoreKonfigCV[3]->text(), QStringLiteral("129"));
    p->PopupMenuSemaphoreMastTypMain->setCurrentIndex(4);
    emit p->PopupMenuSemaphoreMastTypMain->activated(4);
    EXPECT_EQ(p->EditFieldSemaphoreKonfigCV[5]->text(), QStringLiteral("4"));
    for (int k : {0, 3, 5})
        QTest::mouseClick(p->PushButtonSemaphoreKonfigWriteCV[size_t(k)], Qt::LeftButton);

    EXPECT_EQ(decoder.bytes(9).toHex(), QByteArray("111234"));
    EXPECT_EQ(decoder.bytes(10).toHex(), QByteArray("1081"));
    EXPECT_EQ(decoder.bytes(11).toHex(), QByteArray("190402"));
    EXPECT_EQ(decoder.requests.filter(QStringLiteral("write")).size(), 4);
    EXPECT_FALSE(w->core().busyVisible);
}

TEST_F(SignalEndToEnd, ANewIdentificationReadClearsThePage)
{
    ASSERT_TRUE(identify("accessory-decoder.json", 1));
    SignalPanel* p = w->area<SignalPanel>();
    QTest::mouseClick(p->PushButtonSemaphoreKonfigReadCV[3], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return p->CheckBoxSemaphoreFlagsBit[0]->isChecked(); }));
    ASSERT_TRUE(settle());
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    EXPECT_TRUE(p->EditFieldSemaphoreKonfigCV[3]->text().isEmpty());
    EXPECT_FALSE(p->CheckBoxSemaphoreFlagsBit[0]->isChecked());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 20000));
    EXPECT_TRUE(p->GroupBoxSemaphoreKonfig[3]->isEnabled());
}

}
