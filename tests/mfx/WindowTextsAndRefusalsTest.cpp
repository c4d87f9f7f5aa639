/*
 * Clicks through a programming window connected to a simulated decoder and compares the texts it
 * shows with literal strings in several languages. The tests set settings().gLanguage, act on the
 * window's panels, then read its labels, its captions or the text handed to the question's hook.
 * Where a write must not happen, the decoder's request log, and for refused values its memory too,
 * is checked as well. Language and hook outlive a test, so the fixture puts both back.
 */
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "SignalLegacyMiscWindow.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/LegacyPanel.h"
#include "mfx/areas/MiscPanel.h"
#include "mfx/areas/MotorPanel.h"
#include "mfx/areas/ServoPanel.h"
#include "mfx/areas/SignalPanel.h"
#include "mfx/areas/SoundPanel.h"
#include "mfx/window/MfxRelabel.h"

namespace {

// The real window after an identification read, worked as a user works it: what it says in its
// status line, its question and its captions.
class WindowTexts : public AreaWindowEndToEnd {
protected:
    void TearDown() override
    {
        // The hook set by the reset test holds references to that test's local strings, so it must
        // be gone before another test can bring up a question.
        WindowYesNoCancel::answerHook = nullptr;
        settings().gLanguage = 0;
        AreaWindowEndToEnd::TearDown();
    }
    static QString u(const char* s) { return QString::fromUtf8(s); }
    // Another decoder is read in a window of its own, as a user opens one per decoder.
    bool identifyInNewWindow(const char* image, int locoOrSignal)
    {
        w->close();
        // Deletions posted by closing are carried out now instead of at the next turn of the event
        // loop, so the old window does not linger beside the new one. Panel and widget pointers
        // taken before this call must be fetched again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = mfx::NewMfxProgrammingWindow();
        return identify(image, locoOrSignal);
    }
    // The status line as drawn once the window has rendered.
    bool statusShows(const QString& text)
    {
        // The whole text must match; the wait ends as soon as it does, and false means it never
        // did within the limit.
        return testsupport::waitUntil([&] { return w->HinweisTextSchreibErfolg->text() == text; }, 2000);
    }
};

// A number that does not fit where it goes is refused on every page with the same rule and the
// same words, in the user's language, and nothing reaches the decoder.
TEST_F(WindowTexts, ARefusedWriteSaysWhyOnEveryPage)
{
    struct Field {
        QLineEdit* field;
        QPushButton* write;
    };
    struct Case {
        const char* page;
        const char* image;
        int locoOrSignal;
        mfx::Page shown;
        const char* typed;
        const char* largest;
        // A function rather than stored pointers, because the widgets belong to a window that is
        // replaced whenever the image changes.
        std::function<Field(WindowMfxProgramming*)> find;
    };
    // Cases with the same image stand next to each other, so six cases need only three
    // identifications. A case put elsewhere still works but costs another window.
    const Case cases[] = {
        {"motor byte", "loco-decoder.json", 0, mfx::Page::Motor, "300", "255",
         [](WindowMfxProgramming* w) {
             auto* p = w->area<MotorPanel>();
             return Field{p->EditFieldMotorCV[0], p->PushButtonMotorWriteCV[0]};
         }},
        {"sound", "loco-decoder.json", 0, mfx::Page::Sound, "300", "255",
         [](WindowMfxProgramming* w) {
             auto* p = w->area<SoundPanel>();
             return Field{p->EditFieldSoundCV[0], p->PushButtonSoundWriteCV[0]};
         }},
        {"signal byte", "accessory-decoder.json", 1, mfx::Page::Signal, "256", "255",
         [](WindowMfxProgramming* w) {
             auto* p = w->area<SignalPanel>();
             return Field{p->EditFieldSemaphoreKonfigCV[3], p->PushButtonSemaphoreKonfigWriteCV[3]};
         }},
        {"signal word", "accessory-decoder.json", 1, mfx::Page::Signal, "70000", "65535",
         [](WindowMfxProgramming* w) {
             // Entry 0 of this array takes values up to 65535 while entry 3 stops at 255, so it
             // needs 70000 to be refused; 300 would be within its range.
             auto* p = w->area<SignalPanel>();
             return Field{p->EditFieldSemaphoreKonfigCV[0], p->PushButtonSemaphoreKonfigWriteCV[0]};
         }},
        {"MM address", "legacy-misc-decoder.json", 0, mfx::Page::LegacyMMDCC, "300", "255",
         [](WindowMfxProgramming* w) {
             auto* p = w->area<LegacyPanel>()->mmDccPage();
             // Fields and write buttons are numbered separately on this page: field 39 belongs to
             // button 11.
             return Field{p->EditFieldLegacyCV[39], p->PushButtonLegacyWriteCV[11]};
         }},
        {"misc", "legacy-misc-decoder.json", 0, mfx::Page::Misc, "-3", "255",
         [](WindowMfxProgramming* w) {
             auto* p = w->area<MiscPanel>();
             return Field{p->EditFieldMiscCV[0], p->PushButtonMiscWriteCV[0]};
         }},
    };
    const char* image = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        if (!image || qstrcmp(image, c.image) != 0) {
            ASSERT_TRUE(identifyInNewWindow(c.image, c.locoOrSignal));
            image = c.image;
        }
        int beeps = 0;
        // Set again for each case, as the counter lives for one pass of the loop and a new window
        // has its own transfer.
        w->transfer().beep = [&beeps] { ++beeps; };
        w->showPage(c.shown);
        const Field f = c.find(w);
        ASSERT_TRUE(f.write->isEnabled()) << "the group is on the decoder";
        // The contents of CVs 0 to 255 before anything is typed, compared one by one after the
        // three refused clicks.
        const QList<QByteArray> memory = [&] {
            QList<QByteArray> m;
            for (int cv = 0; cv < 256; ++cv)
                m << decoder.bytes(cv);
            return m;
        }();
        const int requests = decoder.requests.size();
        typeInto(f.field, QLatin1String(c.typed));
        const struct {
            qint64 language;
            QString text;
        } languages[] = {
            {0, QStringLiteral("Error: value %1 is not 0 to %2, nothing written").arg(c.typed, c.largest)},
            {2, u("Fehler: Wert %1 liegt nicht zwischen 0 und %2, nichts geschrieben").arg(c.typed, c.largest)},
            {6, u("Error: el valor %1 no está entre 0 y %2, no se ha escrito nada").arg(c.typed, c.largest)},
        };
        // The typed number stays in the field for all three clicks. Only the setting changes and
        // the window is not relabelled, so the message has to take its language at the moment of
        // the click.
        for (const auto& l : languages) {
            settings().gLanguage = l.language;
            const int beepsBefore = beeps;
            QTest::mouseClick(f.write, Qt::LeftButton);
            EXPECT_TRUE(statusShows(l.text)) << w->HinweisTextSchreibErfolg->text().toStdString();
            EXPECT_TRUE(w->HinweisTextSchreibErfolg->font().bold());
            EXPECT_EQ(beeps, beepsBefore + 1) << "one beep with the message";
        }
        settings().gLanguage = 0;
        // Equal counts mean that not even a read went out; on failure the extra requests are
        // printed.
        EXPECT_EQ(decoder.requests.size(), requests) << decoder.requests.mid(requests).join(QLatin1Char(' ')).toStdString();
        for (int cv = 0; cv < 256; ++cv)
            EXPECT_EQ(decoder.bytes(cv), memory[cv]) << cv;
        // A refusal must not leave the window looking busy, since no answer will come to end that
        // state.
        EXPECT_FALSE(w->core().busyVisible);
    }
}

TEST_F(WindowTexts, TheResetAsksInTheUsersLanguage)
{
    ASSERT_TRUE(identify("legacy-misc-decoder.json", 0));
    MiscPanel* p = w->area<MiscPanel>();
    w->showPage(mfx::Page::Misc);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The reset button lies behind a covering canvas. A made-up enter event stands for the mouse
    // moving onto it, and only then can the button be clicked.
    QApplication::sendEvent(p->CanvasCoveringDecoderReset, &enter);
    ASSERT_FALSE(p->PushButtonM4DecoderReset->isHidden());
    // Language 10 expects the English question, the same as 0. The caption of the confirming
    // button is "Reset" in all five cases.
    const struct {
        qint64 language;
        const char* question;
    } cases[] = {{0, "Perform the reset of the decoder ?"},
                 {1, "Réinitialiser le décodeur ?"},
                 {2, "Reset des Decoders durchführen ?"},
                 {11, "デコーダーをリセットする ?"},
                 {10, "Perform the reset of the decoder ?"}};
    QString asked, yes;
    // Takes the place of the user: it notes what the dialog would show and answers Cancel, so the
    // clicks below must not write.
    WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
        asked = d.Text();
        yes = d.YesCaption();
        return int(WindowYesNoCancel::Cancel);
    };
    for (const auto& c : cases) {
        settings().gLanguage = c.language;
        // Emptied before each click, so that a question that fails to appear cannot pass on the
        // text of the previous language.
        asked.clear();
        QTest::mouseClick(p->PushButtonM4DecoderReset, Qt::LeftButton);
        EXPECT_EQ(asked, u(c.question)) << c.language;
        EXPECT_EQ(yes, QStringLiteral("Reset")) << c.language;
    }
    EXPECT_TRUE(decoder.requests.filter(QStringLiteral("write")).isEmpty());
}

// The mode boxes name the sound the decoder has (type 17 diesel, 18 steam), also after the
// window relabels itself.
TEST_F(WindowTexts, SoundModeCaptionsFollowTheSoundTypeInGermanAndEnglish)
{
    const struct {
        const char* image;
        qint64 language;
        const char* first;
        const char* second;
    } cases[] = {
        {"loco-decoder.json", 2, "Geräuschabstand bei Fahrstufe 1", "Geräuschabstand ab Fahrstufe 2"},
        {"loco-decoder.json", 0, "Interval of the drive sound at speed level 1", "Interval of the drive sound starting at speed level 2"},
        {"sound-decoder.json", 2, "Soundabstand der Dampfstöße bei Fahrstufe 1", "Soundabstand der Dampfstöße ab Fahrstufe 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        // The language is set before the window is made, so pass 0 sees the captions as the
        // identification left them.
        settings().gLanguage = c.language;
        ASSERT_TRUE(identifyInNewWindow(c.image, 0));
        SoundPanel* p = w->area<SoundPanel>();
        // Pass 0 checks the titles after the read, pass 1 after the relabelling at the end of pass
        // 0. A relabelling that put back a general caption would show up only in pass 1.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(p->GroupBoxSound[1]->title(), u(c.first)) << c.language << " pass " << pass;
            EXPECT_EQ(p->GroupBoxSound[2]->title(), u(c.second)) << c.language << " pass " << pass;
            mfx::AdjustToLanguage(*w, 14);
        }
    }
}

// Rows 8 to 11 of the misc page keep "Read CV" / "Write CV" in every language; the rows above
// take the motor buttons' words.
TEST_F(WindowTexts, MiscRowButtonsInEveryLanguage)
{
    MiscPanel* p = w->area<MiscPanel>();
    MotorPanel* motor = w->area<MotorPanel>();
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        settings().gLanguage = language;
        mfx::AdjustToLanguage(*w, 14);
        for (int row = 0; row < 12; ++row) {
            // The expected words are read from the motor page after the relabelling, so the test
            // needs no table of translations: row 7 must match the motor button, row 8 the fixed
            // English text.
            const QString read = row < 8 ? motor->PushButtonMotorReadCV[0]->text() : QStringLiteral("Read CV");
            const QString write = row < 8 ? motor->PushButtonMotorWriteCV[0]->text() : QStringLiteral("Write CV");
            EXPECT_EQ(p->PushButtonMiscReadCV[size_t(row)]->text(), read) << language << " row " << row;
            EXPECT_EQ(p->PushButtonMiscWriteCV[size_t(row)]->text(), write) << language << " row " << row;
        }
    }
}

}
