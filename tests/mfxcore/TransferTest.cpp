/*
 * Tests the write path against a fake link that notes each frame as text in link.sent and answers
 * it as link.answers says, counted by frame from 0. The first tests compare status texts by
 * language without sending anything. The later ones call a Send method, which returns only when
 * its own write is answered, timed out, cancelled or refused, so its result can be checked on the
 * next line. Events run during that wait, and the afterSend hook and zero timers use this to press
 * buttons in the middle of a write. Writes pressed then are queued and go out later from the event
 * loop.
 */
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "WriteFakeLink.h"
#include "base/BaseSettings.h"
#include "base/Captions.h"

using namespace mfx;
using Answer = WriteFakeLink::Answer;

namespace {

// --- status texts ---------------------------------------------------------------------------------------

TEST(TransferStatusTexts, ResultTextsAreTheSameInEveryLanguageOnlyBoldDiffers)
{
    // The status is built in the table itself, so that the loop compares finished texts and flags
    // and each row carries its own arguments.
    struct Case {
        qint64 language;
        StatusText s;
        const char* text;
        bool error, bold, beep;
    };
    // Address, CV and index are shown in hexadecimal without leading zeros: index 63 becomes 3Fh
    // and CV 0x3FF becomes 3FFh. The last argument picks okay or error for an answer, and write or
    // read for a time-out. Language 11 is the one expected without bold type.
    const Case cases[] = {
        {0, WriteAnswerStatus(0, 0x4001, 0x112, 3, true), "4001h: CV 112h, idx 3h okay!", false, false, false},
        {11, WriteAnswerStatus(11, 0x4001, 0x112, 3, true), "4001h: CV 112h, idx 3h okay!", false, false, false},
        {0, WriteAnswerStatus(0, 0x4001, 0x112, 3, false), "Error: 4001h: CV 112h, idx 3h", true, true, false},
        {11, WriteAnswerStatus(11, 0x4001, 0x112, 3, false), "Error: 4001h: CV 112h, idx 3h", true, false, false},
        {2, TimeoutStatus(2, 0x4000, 0, 0, true), "Error: Write-Timeout 4000h: CV 0h, idx 0h", true, true, false},
        {0, TimeoutStatus(0, 0x7FFF, 0x3FF, 63, false), "Error: Read-Timeout 7FFFh: CV 3FFh, idx 3Fh", true, true, false},
        {4, DeviceNotSupportedStatus(4), "Device offline or not supported", true, true, true},
        {11, DeviceNotSupportedStatus(11), "Device offline or not supported", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.s.text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.s.isError(), c.error);
        EXPECT_EQ(c.s.bold, c.bold);
        EXPECT_EQ(c.s.beep, c.beep);
    }
}

TEST(TransferStatusTexts, RefusalsInTheUsersLanguageWithEnglishForOtherIds)
{
    struct Case {
        qint64 language;
        const char* noEntry;
        const char* invalidLine;
        const char* noAddress;
    };
    // The last two rows use ids 10 and 25, for which the English text is expected. An id without
    // its own texts must never give an empty message.
    const Case cases[] = {
        {0, "No line(s) selected.", "Speed step 1 and 28 cannot be changed.", "No valid M4-address."},
        {1, "Pas d'entrée choisi.", "Étape 1 et 28 de vitesse ne peut pas être changée.", "Pas de M4-adresse valide."},
        {2, "Kein Eintrag ausgewählt.", "Fahrstufe 1 und 28 sind nicht änderbar.", "Keine gültige M4-Adresse."},
        {7, "Ikke kø udsøgt.", "Hastighed skridt 1 og 28 kan ikke overgå.", "Indeværende er ikke lovlig M4-henvende."},
        {11, "ラインは選ばなかった。", "速度のステップ 1 そして速度のステップ 28 変わることができない。", "有効M4演説しない。"},
        {10, "No line(s) selected.", "Speed step 1 and 28 cannot be changed.", "No valid M4-address."},
        {25, "No line(s) selected.", "Speed step 1 and 28 cannot be changed.", "No valid M4-address."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const StatusText a = NoEntrySelectedStatus(c.language);
        const StatusText b = InvalidLineSelectedStatus(c.language);
        const StatusText d = NoValidMfxAddressStatus(c.language);
        EXPECT_EQ(a.text, QString::fromUtf8(c.noEntry));
        EXPECT_EQ(b.text, QString::fromUtf8(c.invalidLine));
        EXPECT_EQ(d.text, QString::fromUtf8(c.noAddress));
        for (const StatusText& s : {a, b, d}) {
            EXPECT_TRUE(s.isError());
            // Only the weight depends on the language here; a fallback to English, as for ids 10
            // and 25, stays bold.
            EXPECT_EQ(s.bold, c.language != 11);
        }
        // The selection refusals beep, the address refusal does not.
        EXPECT_TRUE(a.beep);
        EXPECT_TRUE(b.beep);
        EXPECT_FALSE(d.beep);
    }
}

// The window's own write messages: a row left to fall back to English, or a translation that lost
// a placeholder, shows the user English or a message without its number.
TEST(TransferStatusTexts, EveryWriteMessageHasItsTextInEveryLanguage)
{
    // The keys are taken from the table itself, so a message added there is covered without a
    // change to this test.
    QFile file(QStringLiteral(":/captions/mfx_write.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QPair<QString, QString>> rows;   // table, key
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Counting starts at 1 because the first line holds the column heads. The newline at the end
    // of a file leaves an empty last piece, which is no key. The key is the first of the
    // tab-separated columns.
    for (int i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            rows.append({QStringLiteral("mfx_write"), QString::fromUtf8(lines[i].split('\t').first())});
    // The pages' own refusals live with the window's phrases.
    for (const char* key : {"SusiEmptyCell", "LanguageTextSidingsIncomplete"})
        rows.append({QStringLiteral("mfx_phrases"), QLatin1String(key)});
    // Without a minimum, a table that was read wrongly could leave too few rows, and the loop
    // below would pass with almost nothing checked.
    ASSERT_GE(rows.size(), 10);
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const auto& [table, key] : rows) {
        // The lookup without fallback is essential: with it, a missing translation would come back
        // as English text and the check for an empty one could not catch it.
        const QString english = captions::textNoFallback(table, key, 0);
        // Collects what the English text contains, for example %1 and %2. A translation must
        // contain the same ones, but may put them in another order.
        QStringList wanted;
        for (auto it = placeholder.globalMatch(english); it.hasNext();)
            wanted << it.next().captured();
        // Language 0 is the reference itself, and 10 is left out because it has no texts of its
        // own and shows English.
        for (qint64 language : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
            const QString text = captions::textNoFallback(table, key, language);
            EXPECT_FALSE(text.isEmpty()) << key.toStdString() << " " << language;
            // A text equal to the English one counts as not translated, so a new message may not
            // be copied over unchanged.
            EXPECT_NE(text, english) << key.toStdString() << " " << language;
            for (const QString& p : wanted)
                EXPECT_TRUE(text.contains(p)) << key.toStdString() << " " << language << " lacks " << p.toStdString();
        }
    }
}

TEST(TransferStatusTexts, ARefusedNumberSaysWhyInTheUsersLanguage)
{
    // Without a third argument the upper limit is 255. The next call passes 65535, and that limit
    // has to appear in the message as well.
    EXPECT_EQ(ValueOutOfRangeStatus(0, 300).text, QStringLiteral("Error: value 300 is not 0 to 255, nothing written"));
    EXPECT_EQ(ValueOutOfRangeStatus(2, 70000, 65535).text,
              QStringLiteral("Fehler: Wert 70000 liegt nicht zwischen 0 und 65535, nichts geschrieben"));
    EXPECT_EQ(ValueOutOfRangeStatus(10, -1).text, QStringLiteral("Error: value -1 is not 0 to 255, nothing written"));
    // Three different refusals in three languages must share the same flags: error, beep and bold.
    for (const StatusText& s : {ValueOutOfRangeStatus(1, 300), NothingChosenStatus(6), RefusalStatus(2, QStringLiteral("x"))}) {
        EXPECT_TRUE(s.isError());
        EXPECT_TRUE(s.beep);
        EXPECT_TRUE(s.bold);
    }
    EXPECT_FALSE(ValueOutOfRangeStatus(11, 300).bold);
}

// --- the single write -----------------------------------------------------------------------------------

using SingleWrite = WriteCore;

TEST_F(SingleWrite, AnsweredWriteShowsOkayAndEndsIdle)
{
    // The link records decimal numbers and the status shows hexadecimal ones, so CV 18 appears as
    // 12h. The fixture's address appears as 4005h, which is 16389.
    transfer->SendSingleCVMFXValue(18, 3, 7);
    EXPECT_EQ(link.sent, QStringList{"write 18,3,7"});
    EXPECT_EQ(core->statusText, QStringLiteral("4005h: CV 12h, idx 3h okay!"));
    EXPECT_FALSE(core->statusIsError);
    // The idle state at the end would also hold if the window had never become busy, so the time
    // in between is checked separately.
    EXPECT_TRUE(everBusy);
    expectIdle();
}

TEST_F(SingleWrite, TimeOutComesAfterTheLongerOfTheTwoDelays)
{
    // The read delay is deliberately the longer one here. A wait that looked only at the write
    // time-out of 60 would end too soon and fail the check for 300 ticks.
    baseSettings().gDelayTicksBetweenMfxCVRead = 300;
    baseSettings().gDelayTicksTimeoutMfxCVWrite = 60;
    link.answers[0] = Answer::None;
    const qint64 start = TickClock::ticks();
    transfer->SendSingleCVMFXValue(18, 3, 7);
    EXPECT_GE(TickClock::ticks() - start, 300);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Write-Timeout 4005h: CV 12h, idx 3h"));
    EXPECT_TRUE(core->statusIsError);
    expectIdle();
}

TEST_F(SingleWrite, ZeroDelaysReportAMissingAnswerAtOnce)
{
    // With both delays at 0 there is no time to wait, but the missing answer must still be
    // reported and not be taken for success.
    baseSettings().gDelayTicksBetweenMfxCVRead = 0;
    baseSettings().gDelayTicksTimeoutMfxCVWrite = 0;
    link.answers[0] = Answer::None;
    transfer->SendSingleCVMFXValue(18, 3, 7);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Write-Timeout 4005h: CV 12h, idx 3h"));
    expectIdle();
}

TEST_F(SingleWrite, ErrorAnswerIsShownInRed)
{
    // An error answer ends the wait just as a good one does; only the text and the error flag
    // differ from a confirmed write.
    link.answers[0] = Answer::Error;
    transfer->SendSingleCVMFXValue(18, 3, 7);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: 4005h: CV 12h, idx 3h"));
    EXPECT_TRUE(core->statusIsError);
    expectIdle();
}

TEST_F(SingleWrite, NothingGoesOutWithoutAUsableDeviceChannelOrAddress)
{
    struct Case {
        const char* name;
        qint64 device;
        bool channel;
        const char* address;
        const char* status;
        int beeps;
    };
    // The addresses 16383 and 32768 are the neighbours just outside the range 0x4000 to 0x7FFF.
    // The first two rows have a valid address, so their refusal can come only from the device or
    // the channel. The last row uses device 9, which passes the device check and fails at the
    // address. Only the refusals for device or channel beep.
    const Case cases[] = {
        {"device not supported", 5, true, "16389", "Device offline or not supported", 1},
        {"no channel", 13, false, "16389", "Device offline or not supported", 1},
        {"address 0x3FFF", 13, true, "16383", "Error: invalid address", 0},
        {"address 0x8000", 13, true, "32768", "Error: invalid address", 0},
        {"empty address", 9, true, "", "Error: invalid address", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so what the case before left behind must be reset, or a
        // beep would be counted twice.
        link.sent.clear();
        beeps = 0;
        everBusy = false;
        core->thisDeviceConnected = c.device;
        link.channelReady = c.channel;
        core->addressText = QString::fromLatin1(c.address);
        transfer->SendSingleCVMFXValue(18, 3, 7);
        EXPECT_TRUE(link.sent.isEmpty());
        EXPECT_EQ(core->statusText, QString::fromLatin1(c.status));
        EXPECT_EQ(beeps, c.beeps);
        // The refusal has to come before the busy display is switched on, since no answer would
        // arrive to switch it off again.
        EXPECT_FALSE(everBusy);
        expectIdle();
    }
}

// A value or target a frame cannot carry is refused before anything goes out, never cut down
// to its low byte or handed to a channel that drops it silently.
TEST_F(SingleWrite, OutOfRangeValuesAndTargetsAreRefusedWithAMessage)
{
    struct Case {
        qint64 cv, index, value;
        const char* status;
    };
    // Most rows sit one step outside a limit: a byte ends at 255, the CV at 1023 (3FFh) and the
    // index at 63. The lowest index is 1, so 0 is refused as well.
    const Case cases[] = {
        {18, 3, 256, "Error: value 256 is not 0 to 255, nothing written"},
        {18, 3, -1, "Error: value -1 is not 0 to 255, nothing written"},
        {1024, 3, 7, "Error: CV 400h, idx 3h out of range, nothing written"},
        {18, 64, 7, "Error: CV 12h, idx 40h out of range, nothing written"},
        {18, 0, 7, "Error: CV 12h, idx 0h out of range, nothing written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        beeps = 0;
        transfer->SendSingleCVMFXValue(c.cv, c.index, c.value);
        EXPECT_TRUE(link.sent.isEmpty());
        EXPECT_EQ(core->statusText, QString::fromLatin1(c.status));
        EXPECT_TRUE(core->statusIsError);
        EXPECT_EQ(beeps, 1);
        expectIdle();
    }
}

TEST_F(SingleWrite, FrameTheChannelRefusesIsReportedNotWaitedFor)
{
    // From here on the channel takes no frame. Since no answer can follow, the write must end at
    // once with its own message and not with a time-out.
    link.refuse = true;
    transfer->SendSingleCVMFXValue(18, 3, 7);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: not sent 4005h: CV 12h, idx 3h"));
    EXPECT_FALSE(everBusy);
    expectIdle();
}

TEST_F(SingleWrite, CancelEndsTheWaitAndTheNextWriteStartsNormally)
{
    link.answers[0] = Answer::None;
    // Cancel is posted with a zero timer instead of being called here, so that it arrives while
    // the write is already waiting. The check on n keeps the second write free of it.
    link.afterSend = [this](int n) {
        if (n == 0)
            QTimer::singleShot(0, core, [this] { core->PushButtonM4Cancel_Action(); });
    };
    const qint64 start = TickClock::ticks();
    transfer->SendSingleCVMFXValue(18, 3, 7);
    EXPECT_LT(TickClock::ticks() - start, 120);   // it did not wait for the time-out
    // Cancel is the user's own wish, so it leaves no message, neither a time-out nor an error.
    EXPECT_EQ(core->statusText, QString());
    expectIdle();

    transfer->SendSingleCVMFXValue(18, 4, 8);
    EXPECT_EQ(link.sent, (QStringList{"write 18,3,7", "write 18,4,8"}));
    EXPECT_EQ(core->statusText, QStringLiteral("4005h: CV 12h, idx 4h okay!"));
}

// The user works on while a write waits (type, Write, type, Write): what is pressed then goes
// out after it, in the order pressed, each byte with its own wait and answer. The identification
// read cannot start meanwhile, and the window shows busy until the last write is over.
TEST_F(SingleWrite, WritesPressedDuringAWaitGoOutAfterItInTheOrderPressed)
{
    bool readUsable = true;
    // The hook runs after each frame, also after those of the queued writes. Without the return
    // for n other than 0, each of them would queue further writes and the test would not end.
    link.afterSend = [&](int n) {
        if (n != 0)
            return;
        readUsable = core->readButtonEnabled();
        transfer->SendSingleCVMFXValue(19, 1, 1);
        transfer->SendMultipleCVMFXValues(20, 1, 2, "0A0B");
        core->PushButtonM4RootBlockbeschreibung_Action();
    };
    QStringList shown;
    // The signal also comes for changes other than the status, so empty texts and repeats are
    // skipped. What remains is the order in which the messages were shown.
    QObject::connect(core, &MfxStructureRead::changed, core, [&] {
        if (!core->statusText.isEmpty() && (shown.isEmpty() || shown.last() != core->statusText))
            shown << core->statusText;
    });
    transfer->SendSingleCVMFXValue(18, 3, 7);
    EXPECT_FALSE(readUsable);
    EXPECT_FALSE(core->thisReadingIsPending);
    // The first call returns after its own byte. The three bytes queued meanwhile have not gone
    // out yet, but the window must already show busy and offer Cancel for them.
    EXPECT_EQ(link.sent, QStringList{"write 18,3,7"});
    EXPECT_TRUE(core->busyShown());
    EXPECT_TRUE(core->cancelUsable());
    // Lets the event loop run, which is what starts the queued writes one after the other.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !core->busyShown(); }));
    // The multiple write counts as one queued entry but sends two frames: 0A is 10 at index 1 and
    // 0B is 11 at index 2.
    EXPECT_EQ(link.sent, (QStringList{"write 18,3,7", "write 19,1,1", "write 20,1,10", "write 20,2,11"}));
    EXPECT_EQ(link.memory.size(), 4);
    EXPECT_EQ(shown, (QStringList{"4005h: CV 12h, idx 3h okay!", "4005h: CV 13h, idx 1h okay!", "4005h: CV 14h, idx 1h okay!",
                                  "4005h: CV 14h, idx 2h okay!"}));
    expectIdle();
}

// Cancel stops the running write and drops those waiting their turn, also when it is pressed in
// the pause after the running write's answer; the next write pressed goes out at once.
TEST_F(SingleWrite, CancelAlsoDropsTheWritesWaitingTheirTurn)
{
    bool usable = false;
    link.afterSend = [&](int n) {
        if (n != 0)
            return;
        // Two writes of different kinds are queued, a single value and the decoder reset, since
        // Cancel has to drop both.
        transfer->SendSingleCVMFXValue(19, 1, 1);
        transfer->SendMFXDecoderReset();
        // Comes after the byte's answer, which the link has already set on its way.
        QTimer::singleShot(0, core, [&] {
            usable = core->cancelUsable();
            core->PushButtonM4Cancel_Action();
        });
    };
    transfer->SendSingleCVMFXValue(18, 3, 7);
    // The running byte has been answered by then, yet Cancel must stay usable because of the pause
    // and the queue behind it.
    EXPECT_TRUE(usable);
    EXPECT_FALSE(core->busyShown());
    expectIdle();
    transfer->SendSingleCVMFXValue(21, 1, 1);
    // Nothing of CV 19 and no reset appears between the two frames. A dropped write must not come
    // back when the next one starts the queue again.
    EXPECT_EQ(link.sent, (QStringList{"write 18,3,7", "write 21,1,1"}));
    expectIdle();
}

// Cancel reaches the writes waiting their turn also where no byte waits for its answer: behind
// a read, and in the turn between one write's end and the next one's start.
TEST_F(SingleWrite, CancelDropsWaitingWritesWhereNoByteWaits)
{
    // Behind a read: the writes wait, and Cancel, which ends the read, ends them too.
    core->thisReadingIsPending = true;
    // With a read pending the call cannot start its write, so it queues it and returns at once.
    transfer->SendSingleCVMFXValue(19, 1, 1);
    transfer->SendSingleCVMFXValue(19, 2, 2);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_TRUE(core->busyShown());
    core->PushButtonM4Cancel_Action();
    // The condition is never true, so this simply runs the event loop for 50 ms. A write wrongly
    // kept in the queue would go out in that time.
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_FALSE(transfer->writesPending());
    EXPECT_FALSE(core->busyShown());

    // Between two writes.
    bool pressed = false;
    // Waits for the short gap in which one write has ended and the next is still queued: nothing
    // is running, but something waits. No timer could hit this moment reliably, so the signal is
    // used.
    QObject::connect(core, &MfxStructureRead::changed, core, [&] {
        if (pressed || core->transferRunning || !core->writesWaiting)
            return;
        // Set before Cancel is called, so that a change signal raised by Cancel itself does not
        // press it a second time.
        pressed = true;
        core->PushButtonM4Cancel_Action();
    });
    link.afterSend = [&](int n) {
        if (n == 0)
            transfer->SendSingleCVMFXValue(20, 1, 1);
    };
    transfer->SendSingleCVMFXValue(18, 3, 7);
    testsupport::waitUntil([] { return false; }, 50);
    // Proves that the gap really occurred and Cancel was pressed in it, not merely that no second
    // frame was seen.
    EXPECT_TRUE(pressed);
    EXPECT_EQ(link.sent, QStringList{"write 18,3,7"});
    EXPECT_FALSE(transfer->writesPending());
    EXPECT_FALSE(core->busyShown());
    EXPECT_FALSE(core->cancelUsable());
}

// --- answers of other bytes ------------------------------------------------------------------------------

TEST_F(WriteCore, LateAnswerForAnEarlierByteDoesNotEndTheNextBytesWait)
{
    // Byte 0's answer arrives only while byte 1 waits; byte 1 is never answered.
    link.answers[0] = Answer::Late;
    link.answers[1] = Answer::None;
    QStringList shown;
    // The late message is soon replaced by the next one, so the texts have to be collected while
    // the write runs.
    QObject::connect(core, &MfxStructureRead::changed, core, [&] {
        if (!core->statusText.isEmpty() && (shown.isEmpty() || shown.last() != core->statusText))
            shown << core->statusText;
    });
    transfer->SendMultipleCVMFXValues(18, 1, 2, "0A0B");
    EXPECT_EQ(link.sent, (QStringList{"write 18,1,10", "write 18,2,11"}));
    // The late answer is shown, but byte 2 still times out instead of counting as confirmed.
    EXPECT_TRUE(shown.contains(QStringLiteral("4005h: CV 12h, idx 1h okay!")));
    // An answer ends a wait only if it belongs to the byte being waited for. Taking the answer for
    // index 1 as the one for index 2 would report a byte as written that was never confirmed.
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Write-Timeout 4005h: CV 12h, idx 2h"));
    expectIdle();
}

TEST_F(WriteCore, AnswerWhileNothingWaitsIsShownAndReturnsToIdle)
{
    // Switches the busy display on by hand, with no write running, to show that an unexpected
    // answer switches it off too.
    core->EnableChasingArrowAndCancelButton();
    transfer->ResponseToWriteMfxCV(0x4005, 1, 2, false);
    EXPECT_EQ(core->statusText, QStringLiteral("Error: 4005h: CV 1h, idx 2h"));
    EXPECT_FALSE(core->busyVisible);
}

// --- the multiple write ------------------------------------------------------------------------------------

using MultipleWrite = WriteCore;

TEST_F(MultipleWrite, BytePairsGoToConsecutiveIndexes)
{
    // Two digits make a byte, in upper or lower case: 0a is 10, 0B is 11 and fF is 255. Each byte
    // goes one index higher, from 5 to 7, and the status left at the end is that of the last.
    transfer->SendMultipleCVMFXValues(18, 5, 3, "0a0BfF");
    EXPECT_EQ(link.sent, (QStringList{"write 18,5,10", "write 18,6,11", "write 18,7,255"}));
    EXPECT_EQ(core->statusText, QStringLiteral("4005h: CV 12h, idx 7h okay!"));
    expectIdle();
}

TEST_F(MultipleWrite, RefusalsSendNothing)
{
    struct Case {
        qint64 cv, first, count;
        QByteArray text;
        const char* status;
    };
    // The text must have exactly twice as many characters as the byte count: 0A0 has three where a
    // count of 2 needs four. The text 0A 1 has the right length and fails on the space. A count of
    // 0 is refused too, although the empty text would fit it.
    const Case cases[] = {
        // a text that is not the byte count's two digits each says so, as a negative place does
        {18, 1, 2, "0A0", "Error: not hexadecimal: 0A0, nothing written"},
        {18, 1, 1, "0A0B", "Error: not hexadecimal: 0A0B, nothing written"},
        {18, 1, 3, "0A0B", "Error: not hexadecimal: 0A0B, nothing written"},
        {-1, 1, 1, "0A", "Error: CV -1h, idx 1h out of range, nothing written"},
        {18, -1, 1, "0A", "Error: CV 12h, idx -1h out of range, nothing written"},
        {18, 1, 0, "", "Error: not hexadecimal: , nothing written"},
        {18, 1, 2, "0Azz", "Error: not hexadecimal: 0Azz, nothing written"},
        {18, 1, 2, "0A 1", "Error: not hexadecimal: 0A 1, nothing written"},
        // every index is checked before the first byte goes out
        {18, 62, 3, "010203", "Error: CV 12h, idx 40h out of range, nothing written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        transfer->SendMultipleCVMFXValues(c.cv, c.first, c.count, c.text);
        // The list is not cleared between cases, so a byte sent by an earlier case would show up
        // here as well.
        EXPECT_TRUE(link.sent.isEmpty());
        EXPECT_EQ(core->statusText, QString::fromLatin1(c.status));
        expectIdle();
    }
}

TEST_F(MultipleWrite, TimeOutOfOneByteGoesOnCancelStops)
{
    // Frames are counted from 0, so the first and the third stay unanswered. The first shows what
    // a time-out does, the third leaves a wait in which Cancel can be pressed.
    link.answers[0] = Answer::None;
    link.answers[2] = Answer::None;
    link.afterSend = [this](int n) {
        if (n == 2)
            QTimer::singleShot(0, core, [this] { core->PushButtonM4Cancel_Action(); });
    };
    transfer->SendMultipleCVMFXValues(18, 1, 4, "01020304");
    // byte 1 timed out and the write went on; Cancel during byte 3 ended it
    EXPECT_EQ(link.sent, (QStringList{"write 18,1,1", "write 18,2,2", "write 18,3,3"}));
    expectIdle();
}

// The channel stops writing after the first byte (the connection went): the rest would not go
// out either, so the write ends there with one message, not one beep per byte.
TEST_F(MultipleWrite, AByteTheChannelCannotSendEndsTheWrite)
{
    // The first frame has already gone out when the hook runs, so the refusal hits the second one,
    // index 2, which the message then names.
    link.afterSend = [this](int n) {
        if (n == 0)
            link.refuse = true;
    };
    transfer->SendMultipleCVMFXValues(18, 1, 3, "010203");
    EXPECT_EQ(link.sent, QStringList{"write 18,1,1"});
    EXPECT_EQ(core->statusText, QStringLiteral("Error: not sent 4005h: CV 12h, idx 2h"));
    EXPECT_EQ(beeps, 1);
    expectIdle();
}

TEST_F(MultipleWrite, DeviceNotSupportedIsSaidOnce)
{
    core->thisDeviceConnected = 0;
    // The device is checked once for the whole write. A check for each byte would beep three times
    // here.
    transfer->SendMultipleCVMFXValues(18, 1, 3, "010203");
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(core->statusText, QStringLiteral("Device offline or not supported"));
}

// --- the decoder reset ----------------------------------------------------------------------------------------

using DecoderReset = WriteCore;

TEST_F(DecoderReset, ConfirmedSendsTheResetFrame)
{
    // Sets how the question is answered in advance. The question's text and its button are noted
    // in asked.
    confirm = true;
    EXPECT_TRUE(transfer->PushButtonM4DecoderReset_Action());
    EXPECT_EQ(asked, (QStringList{"Perform the reset of the decoder ?", "Reset"}));
    EXPECT_EQ(link.sent, QStringList{"reset"});
    // The fake link files the reset under CV 0, index 4, with the value C6. That is why the answer
    // and the status name this place, as for an ordinary write.
    EXPECT_EQ(link.memory.value({0, 4}), 0xC6);
    EXPECT_EQ(core->statusText, QStringLiteral("4005h: CV 0h, idx 4h okay!"));
    expectIdle();
}

TEST_F(DecoderReset, CancelledSendsNothingAndKeepsTheStatus)
{
    // A text set beforehand shows whether the refused question touches the status; an empty one
    // could not tell clearing from leaving alone.
    core->statusText = QStringLiteral("before");
    confirm = false;
    EXPECT_FALSE(transfer->PushButtonM4DecoderReset_Action());
    EXPECT_EQ(asked, (QStringList{"Perform the reset of the decoder ?", "Reset"}));
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(core->statusText, QStringLiteral("before"));
}

TEST_F(DecoderReset, UnansweredResetTimesOutForCV0Index4)
{
    link.answers[0] = Answer::None;
    // The address is taken from the text at the time of sending: 16385 is 4001h, which the
    // time-out message shows in place of the fixture's 4005h.
    core->addressText = QStringLiteral("16385");
    transfer->SendMFXDecoderReset();
    EXPECT_EQ(core->statusText, QStringLiteral("Error: Write-Timeout 4001h: CV 0h, idx 4h"));
    expectIdle();
}

}
