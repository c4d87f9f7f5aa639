/*
 * Checks how the window behaves during and after a write, with a recording channel in place of a
 * station. No decoder answers, so the test calls ResponseToWriteMfxCV itself, once during the wait
 * and twice when nothing is waiting.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "RecordingChannel.h"
#include "TestSupport.h"
#include "common/Settings.h"
#include "mfx/window/WindowMfxProgramming.h"

namespace {

class WriteWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings& a = settings();
        a.gDevice = 13;
        a.gSyntax = 61;
        a.gDelayTicksBetweenMfxCVRead = 1;
        a.gDelayTicksTimeoutMfxCVWrite = 600;
        a.gLanguage = 0;
        w = mfx::NewMfxProgrammingWindow();
        w->transfer().beep = [] {};
        w->core().addressText = QStringLiteral("16389");
    }
    void TearDown() override
    {
        if (w)
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The condition is never true, so this waits its full time and lets the window catch up.
    void settle() { testsupport::waitUntil([] { return false; }, 20); }
    bool red() const { return w->HinweisTextSchreibErfolg->styleSheet().contains(QStringLiteral("255, 1, 1")); }

    QPointer<WindowMfxProgramming> w;
};

TEST_F(WriteWindow, WriteWaitsWithReadDisabledAndShowsItsAnswer)
{
    testsupport::RecordingChannel channel;
    // Starts as true, so the check below also fails if the timer never fires.
    bool readUsableWhileWaiting = true;
    channel.afterSend = [&] {
        // The answer has to come while the send is still waiting, hence a timer: the send must
        // keep handling events for it to fire. The timeout of 600 set above leaves room for the
        // delay.
        QTimer::singleShot(30, w, [&] {
            readUsableWhileWaiting = w->PushButtonM4RootBlockbeschreibung->isEnabled();
            w->ResponseToWriteMfxCV(0x4005, 18, 3, true);
        });
    };
    w->transfer().SendSingleCVMFXValue(18, 3, 7);
    settle();
    // 16389 is 4005h, the address in the status text.
    EXPECT_EQ(channel.summary(), QStringList{"SetCVmfxSingle(16389,18,3,7;61)"});
    EXPECT_FALSE(readUsableWhileWaiting);
    EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), QStringLiteral("4005h: CV 12h, idx 3h okay!"));
    EXPECT_FALSE(w->HinweisTextSchreibErfolg->font().bold());
    EXPECT_FALSE(red());

    // An error answer arriving while nothing waits is shown all the same, red, bold but in Japanese.
    w->ResponseToWriteMfxCV(0x4005, 18, 3, false);
    settle();
    EXPECT_EQ(w->HinweisTextSchreibErfolg->text(), QStringLiteral("Error: 4005h: CV 12h, idx 3h"));
    EXPECT_TRUE(red());
    EXPECT_TRUE(w->HinweisTextSchreibErfolg->font().bold());
    settings().gLanguage = 11;
    w->ResponseToWriteMfxCV(0x4005, 18, 3, false);
    settle();
    EXPECT_FALSE(w->HinweisTextSchreibErfolg->font().bold());
}

}
