#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "MappingPagesFixture.h"
#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/FuncMappingPanel.h"
#include "mfx/areas/IdentityPanel.h"
#include "mfx/areas/MotorPanel.h"
#include "mfx/areas/OutputsPanel.h"

namespace {

// A read cancelled midway and another read pressed after it, in the real window over the
// loopback station.
class ReadAfterCancel : public MfxWindowOnStation {
protected:
    // A read button of a page: what it asks the decoder and what its field then shows.
    struct PageRead {
        const char* name;
        mfx::Page page;
        QPushButton* button;
        QString request;
        QLineEdit* field;
        QString shown;
    };
    PageRead minimumSpeed()
    {
        auto* motor = w->area<MotorPanel>();
        return {"minimum speed", mfx::Page::Motor, motor->PushButtonMotorReadCV[0], QStringLiteral("read 18,1,1"),
                motor->EditFieldMotorCV[0], QString::number(decoder.byte(18, 1))};
    }
    PageRead decoderName()
    {
        auto* identity = w->area<IdentityPanel>();
        return {"decoder name", mfx::Page::Info, identity->PushButtonRootInfoReadCV[0], QStringLiteral("read 9,1,16"),
                identity->EditFieldRootInfo[0], QStringLiteral("BR 86")};
    }

    void open()
    {
        openOn("loco-decoder.json");
        ASSERT_FALSE(HasFatalFailure());
        // A minimum speed no other byte of the decoder has, so that the field shows this read's.
        decoder.setByte(18, 1, 37);
    }
    // From the decoder's nth request on, counted from now, its answers wait for releaseHeld().
    void holdFromRequest(int n)
    {
        decoder.requests.clear();
        decoder.holdAnswers = false;
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(&decoder, &SimMfxDecoder::asked, w, [this, n, once] {
            if (decoder.requests.size() < n)
                return;
            decoder.holdAnswers = true;
            QObject::disconnect(*once);
        });
    }
    // As the user does: once the window offers Cancel.
    void pressCancel()
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4Cancel->isEnabled(); }, 3000));
        QTest::mouseClick(w->PushButtonM4Cancel, Qt::LeftButton);
        settle();
    }
    // The read pressed on its page reaches the station at once, and its answer is shown.
    void pressAndSeeShown(const PageRead& r)
    {
        SCOPED_TRACE(r.name);
        const int before = int(decoder.requests.size());
        w->showPage(r.page);
        ASSERT_TRUE(r.button->isEnabled());
        QTest::mouseClick(r.button, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.requests.mid(before).contains(r.request); }, 1000))
            << "asked since: " << decoder.requests.mid(before).join(u' ').toStdString() << "; status \""
            << w->HinweisTextSchreibErfolg->text().toStdString() << '"';
        EXPECT_TRUE(testsupport::waitUntil([&] { return r.field->text() == r.shown; }, 3000))
            << r.field->text().toStdString();
    }
    bool idleShown()
    {
        settle();
        return !w->ChasingArrows1->isVisibleTo(w) && !w->PushButtonM4Cancel->isEnabled()
               && w->PushButtonM4RootBlockbeschreibung->isEnabled();
    }
};

}

// Cancel pressed inside the identification read's chain: after the first request of the sound
// block (the window then looks idle), amid the mapping groups and after the last input group. A
// read pressed next goes out at once and shows its answer. The answer that was outstanding at
// the Cancel comes only after that read, and the cancelled read asks nothing more.
TEST_F(ReadAfterCancel, AReadPressedAfterACancelOfTheIdentificationReadGoesOut)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        int request;
        const char* asked;
        PageRead read;
    } cases[] = {
        {27, "read 49,0,1", minimumSpeed()},
        {34, "read 33,0,1", minimumSpeed()},
        {42, "read 27,0,1", minimumSpeed()},
        {42, "read 27,0,1", decoderName()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("cancelled after request %1, then the %2")
                         .arg(c.request)
                         .arg(QLatin1String(c.read.name))
                         .toStdString());
        holdFromRequest(c.request);
        ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }, 3000));
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.heldCount() > 0; }, 20000));
        ASSERT_EQ(decoder.requests.size(), c.request);
        ASSERT_EQ(decoder.requests.last().toStdString(), c.asked);
        pressCancel();
        ASSERT_FALSE(HasFatalFailure());
        const int asked = int(decoder.requests.size());
        decoder.holdAnswers = false;

        pressAndSeeShown(c.read);
        ASSERT_FALSE(HasFatalFailure());
        decoder.releaseHeld();
        EXPECT_TRUE(idleShown());
        EXPECT_EQ(decoder.requests.mid(asked), QStringList{c.read.request});
    }
}

// What a Cancel stopped stays stopped when a read pressed after the Cancel has gone out before
// the stopped read would have gone on: the version chain when the answer outstanding at the
// Cancel comes, a timed read at the end of the pause the Cancel came in.
TEST_F(ReadAfterCancel, AReadPressedAfterACancelTakesNothingCancelledUpAgain)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    readStructure();
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("version chain");
        holdFromRequest(1);
        w->showPage(mfx::Page::Info);
        QTest::mouseClick(w->PushButtonM4ScanVersion, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.heldCount() > 0; }, 5000));
        pressCancel();
        ASSERT_FALSE(HasFatalFailure());
        decoder.holdAnswers = false;
        pressAndSeeShown(minimumSpeed());
        ASSERT_FALSE(HasFatalFailure());
        decoder.releaseHeld();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->ListboxM4VersionStrings->Cell(0, 1).isEmpty(); }, 3000));
        EXPECT_TRUE(idleShown());
        EXPECT_EQ(decoder.requests, (QStringList{"read 1,1,8", "read 18,1,1"}));
    }
    // The timed reads run inside their button's press: the user's Cancel and the next read come
    // in the first pause, once the first request has reached the decoder. The mapping read is
    // one whose pauses go on after a Cancel, with nothing asked in them.
    settings().gDelayTicksBetweenMfxCVRead = 60;
    // The mapping is read for a decoder type the user has chosen.
    auto* mapping = w->area<FuncMappingPanel>();
    mapping->PopupMenuM4FuncMapping->setCurrentIndex(2);
    emit mapping->PopupMenuM4FuncMapping->activated(2);
    const struct {
        const char* name;
        mfx::Page page;
        QPushButton* button;
    } timedReads[] = {
        {"outputs read", mfx::Page::Outputs, w->area<OutputsPanel>()->PushButtonOutputsReadAllCVs},
        {"mapping read", mfx::Page::FuncMapping, mapping->PushButtonMappingReadAllCVs},
    };
    for (const auto& t : timedReads) {
        SCOPED_TRACE(t.name);
        decoder.requests.clear();
        // A speed the field has not shown yet.
        decoder.setByte(18, 1, decoder.byte(18, 1) + 1);
        const PageRead read = minimumSpeed();
        bool cancelUsable = false;
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(&decoder, &SimMfxDecoder::asked, w, [&, once] {
            QObject::disconnect(*once);
            QMetaObject::invokeMethod(
                w,
                [&] {
                    cancelUsable = w->PushButtonM4Cancel->isEnabled();
                    QTest::mouseClick(w->PushButtonM4Cancel, Qt::LeftButton);
                    w->showPage(read.page);
                    QTest::mouseClick(read.button, Qt::LeftButton);
                },
                Qt::QueuedConnection);
        });
        w->showPage(t.page);
        QTest::mouseClick(t.button, Qt::LeftButton);
        ASSERT_FALSE(decoder.requests.isEmpty());
        EXPECT_TRUE(cancelUsable);
        EXPECT_TRUE(testsupport::waitUntil([&] { return read.field->text() == read.shown; }, 3000));
        EXPECT_TRUE(idleShown());
        EXPECT_EQ(decoder.requests, (QStringList{decoder.requests.first(), read.request}));
    }
}
