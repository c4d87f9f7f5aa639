#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "MfxStationFixture.h"
#include "controls/ListBoxExt.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "controls/funcmap/FuncMapListBox.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "mfx/areas/FuncMappingPanel.h"
#include "shell/AppMenus.h"

namespace {

// The identification read in the real window, over UDP to the loopback station and its
// simulated decoders.
class IdentificationRead : public MfxStationFixture {
protected:
    // Starts the read of the decoder at `address` as a loco (0) or signal (1) decoder.
    void startRead(qint64 address, int locoOrSignal)
    {
        w->SetLocalID(address);
        QTest::mouseClick(w->RadioButtonM4RootReadLocoOrSignal[size_t(locoOrSignal)], Qt::LeftButton);
        // As the user sees it: the end of the last read reaches the button a turn later.
        ASSERT_TRUE(testsupport::waitUntil([&] { return w->PushButtonM4RootBlockbeschreibung->isEnabled(); }));
        QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    }
    // The read of `address` to its end, and its last answers in.
    bool read(qint64 address, int locoOrSignal)
    {
        startRead(address, locoOrSignal);
        return !HasFatalFailure() && testsupport::waitUntil([&] { return w && !w->core().thisReadingIsPending; }, 20000)
               && testsupport::waitUntil([&] { return w && !w->core().busyVisible; }, 5000);
    }
    // Every structure list and mapping grid of the window as text, a line per row, and whether
    // the mapping page's buttons are armed.
    QString structure() const
    {
        QList<QPair<QString, ListBox*>> lists = {{"root elements", w->ListboxM4RootElements},
                                                 {"group offsets", w->ListboxM4RootGroupOffsets}};
        for (int t = 0; t < mfx::kBlockKinds; ++t)
            lists.append({QStringLiteral("directory %1").arg(t), w->ListboxM4Directory[size_t(t)]});
        const FuncMappingPanel* mapping = w->area<FuncMappingPanel>();
        lists.append({QStringLiteral("functions"), mapping->ListboxFuncBasic});
        lists.append({QStringLiteral("mapping 16"), mapping->ListboxFuncMapping16});
        lists.append({QStringLiteral("mapping 64"), mapping->ListboxFuncMapping64});
        QString text;
        for (const auto& [name, list] : lists) {
            text += name + QLatin1Char(':');
            for (qint64 r = 0; r < list->ListCount(); ++r) {
                QStringList cells;
                for (qint64 c = 0; c < list->ColumnCount(); ++c)
                    cells << list->Cell(r, c);
                text += QLatin1String("\n  ") + cells.join(QLatin1String(" | "));
            }
            text += QLatin1Char('\n');
        }
        for (const QPushButton* b : {mapping->PushButtonMappingReadAllCVs, mapping->PushButtonMappingWriteSelectedCVs,
                                     mapping->PushButtonMappingReadIconCVs})
            text += QStringLiteral("%1: %2\n").arg(b->objectName(), b->isEnabled() ? "on" : "off");
        return text;
    }
};

// The station falls silent after n answers, anywhere in the read. From the last answer on the
// window shows either a read at work (the busy marker with Cancel) or a read that has ended with
// its read time-out and Read usable again, never a read stopped unseen; and it has ended within
// the answer time-out. The pause and the answer time-out are equal, as by default (2 s each), but
// at a tenth of that, so that a read with its twelve pauses takes seconds, not minutes.
TEST_F(IdentificationRead, AStationFallingSilentAnywhereEndsTheReadWithItsTimeOut)
{
    constexpr qint64 kTicks = 12;
    AppSettings& a = settings();
    a.gDelayTicksBetweenMfxCVRead = kTicks;
    a.gDelayTicksTimeoutMfxCVWrite = kTicks;
    loadDecoder("loco-decoder.json");
    struct Case {
        int answers;
        const char* where;
        const char* request;   // the one left unanswered
    };
    const Case cases[] = {
        {3, "root description", "CV 0h, idx 0h"},
        {10, "root elements", "CV 5h, idx 0h"},
        {20, "group offsets", "CV 8h, idx 1h"},
        {50, "block descriptions", "CV 1Ch, idx 0h"},
        {80, "first group of the motor block, just set up", "CV Dh, idx 0h"},
        {84, "motor groups", "CV 11h, idx 0h"},
        {102, "first input's line, a timed read", "CV 19h, idx 1h"},
        {104, "last input's line, no pause after it", "CV 1Bh, idx 1h"},
        {105, "first output group, after the inputs' pauses", "CV 29h, idx 0h"},
        {129, "target, after the name", "CV 7h, idx 1h"},
        {140, "first function icon", "CV 1Dh, idx 1h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        w = mfx::NewMfxProgrammingWindow();
        decoder.answersSent = 0;
        decoder.answerLimit = c.answers;
        const QString timeOut = QStringLiteral("Error: Read-Timeout 4005h: %1").arg(QLatin1String(c.request));
        // What the window shows, looked at all the time the read runs.
        QStringList unseen;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            const bool working = w->ChasingArrows1->isVisible() && w->PushButtonM4Cancel->isEnabled();
            const bool ended = !w->ChasingArrows1->isVisible() && w->PushButtonM4RootBlockbeschreibung->isEnabled()
                               && w->HinweisTextSchreibErfolg->text() == timeOut;
            if (!working && !ended && unseen.size() < 5)
                unseen << QStringLiteral("after %1 answers: busy %2, Cancel %3, Read %4, status \"%5\"")
                              .arg(decoder.answersSent)
                              .arg(w->ChasingArrows1->isVisible())
                              .arg(w->PushButtonM4Cancel->isEnabled())
                              .arg(w->PushButtonM4RootBlockbeschreibung->isEnabled())
                              .arg(w->HinweisTextSchreibErfolg->text());
        });
        look.start(5);
        startRead(decoder.address, 0);
        ASSERT_TRUE(testsupport::waitUntil([&] { return decoder.answersSent == c.answers; }, 20000))
            << "answers " << decoder.answersSent << ", status \"" << w->HinweisTextSchreibErfolg->text().toStdString()
            << "\", pending " << w->core().thisReadingIsPending;
        // The answer time-out, with room for a busy machine.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !w->core().thisReadingIsPending; }, 5000));
        testsupport::waitUntil([&] { return w->HinweisTextSchreibErfolg->text() == timeOut; }, 1000);
        look.stop();
        EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(w->HinweisTextSchreibErfolg->text().toStdString(), timeOut.toStdString());
        EXPECT_FALSE(w->ChasingArrows1->isVisible());
        EXPECT_FALSE(w->PushButtonM4Cancel->isEnabled());
        EXPECT_TRUE(w->PushButtonM4RootBlockbeschreibung->isEnabled());
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A loco decoder read first, then an accessory decoder in the same window: the second read finds
// what a read in a window of its own finds, and asks the accessory decoder the same, none of the
// loco's function icons among it.
TEST_F(IdentificationRead, ASecondDecoderInTheSameWindowIsReadAsInAFreshWindow)
{
    loadDecoder("loco-decoder.json");
    SimMfxDecoder accessory;
    ASSERT_TRUE(accessory.loadImage(testsupport::fixturePath(QStringLiteral("mfx/accessory-decoder.json"))));
    accessory.attach(sim);

    w = mfx::NewMfxProgrammingWindow();
    ASSERT_TRUE(read(accessory.address, 1));
    ASSERT_GT(w->ListboxM4Directory[mfx::kBlockSignal]->ListCount(), 0);
    const QStringList freshRequests = accessory.requests;
    const QString freshStructure = structure();
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = mfx::NewMfxProgrammingWindow();
    ASSERT_TRUE(read(decoder.address, 0));
    EXPECT_EQ(w->ListboxM4Directory[mfx::kBlockMotor]->ListCount(), 6);
    EXPECT_GT(w->area<FuncMappingPanel>()->ListboxFuncBasic->ListCount(), 0);
    ASSERT_TRUE(w->core().readBox[mfx::MfxStructureRead::kClearValuesOnNewSearch]);
    accessory.requests.clear();
    ASSERT_TRUE(read(accessory.address, 1));
    EXPECT_EQ(accessory.requests.join(QLatin1Char('\n')).toStdString(),
              freshRequests.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(structure().toStdString(), freshStructure.toStdString());
}


// The version list's rows are named in the window's language. The values of a version read fill
// the other columns and leave those names, and the rows the user selected, as they were.
TEST_F(IdentificationRead, AVersionReadKeepsTheRowNamesOfTheWindowsLanguage)
{
    loadDecoder("loco-decoder.json");
    w = mfx::NewMfxProgrammingWindow();
    ASSERT_TRUE(read(decoder.address, 0));

    const qint64 language = settings().gLanguage;
    appMenuCommands().SetLanguage(2);
    ListBoxExt* versions = w->ListboxM4VersionStrings;
    const auto names = [versions] {
        QStringList n;
        for (qint64 r = 0; r < versions->ListCount(); ++r)
            n << versions->Cell(r, 0);
        return n;
    };
    const QStringList german = names();
    ASSERT_EQ(german.size(), 9);
    EXPECT_EQ(german[2], QStringLiteral("Produktionsdatum"));
    EXPECT_EQ(german[3], QStringLiteral("Bootloader"));
    versions->SetSelected(4, true);

    w->showPage(mfx::Page::Info);
    QTest::mouseClick(w->PushButtonM4ScanVersion, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !versions->Cell(6, 1).isEmpty(); }, 5000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !w->core().busyVisible; }, 5000));
    EXPECT_EQ(versions->Cell(0, 1), QStringLiteral("manID = 131"));
    EXPECT_EQ(versions->Cell(4, 1), QStringLiteral("aCode = 5.6.7.8"));
    EXPECT_EQ(names(), german);
    EXPECT_EQ(versions->SelectedRows(), QList<qint64>({4}));
    appMenuCommands().SetLanguage(language);
}

}
