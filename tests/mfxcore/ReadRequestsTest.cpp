/*
 * Checks how the read side takes an address, turns read commands into frames and ends its busy
 * state. Most tests call MfxStructureRead on the fake link and compare the frames recorded in
 * link.sent with the busy, cancel and status fields. A request is stored for the repeat button and
 * turns busy just before its frame goes out; the last byte, a cancel or a failed send ends that.
 * The link does not answer by itself here, so a request stays busy until the test passes a byte to
 * ResponseToCVDataAvailable.
 */
#include "ReadCoreFixture.h"
#include "base/BaseSettings.h"

#include <functional>

using namespace mfx;

namespace {

TEST(ReadAddressEntry, TextsTheFieldAcceptsAndRefuses)
{
    ReadFakeLink link;
    MfxStructureRead core(link);
    struct Case {
        const char* typed;
        const char* field;
        bool accepted;
    };
    // Accepted values run from 16384 to 32767, and the field is rewritten as the plain number.
    // "MFX 5" is 16384 + 5 = 16389. "DCC 3" becomes 49152 + 3 = 49155, which is shown in the field
    // but refused, and unreadable text shows as -1.
    const Case cases[] = {
        {"MFX 5", "16389", true},   {"mfx 0", "16384", true},   {"0x4000", "16384", true},
        {"16384", "16384", true},   {"32767", "32767", true},   {"16384.9", "16384", true},
        {"32768", "32768", false},  {"16383", "16383", false},  {"DCC 3", "49155", false},
        {"", "", false},            {"abc", "-1", false},
    };
    for (const Case& c : cases) {
        core.addressText = QString::fromLatin1(c.typed);
        // A leftover text, so that an accepted address can be seen to clear the status.
        core.statusText = QStringLiteral("something");
        EXPECT_EQ(core.EditValueMainAddr_Return(), c.accepted) << c.typed;
        EXPECT_EQ(core.addressText, QString::fromLatin1(c.field)) << c.typed;
        EXPECT_EQ(core.statusText, c.accepted ? QString() : QStringLiteral("No valid M4-address.")) << c.typed;
        EXPECT_EQ(core.statusIsError, !c.accepted) << c.typed;
    }
}

TEST(ReadAddressEntry, GetLocalIDEmptiesAnUnusableFieldAndAnswersAreMatchedWithoutSideEffects)
{
    ReadFakeLink link;
    MfxStructureRead core(link);
    core.addressText = QStringLiteral("mfx 5");
    // GetLocalID reads the field and remembers the result; AnswerAddress only returns what was
    // remembered.
    EXPECT_EQ(core.GetLocalID(), 16389);
    EXPECT_EQ(core.AnswerAddress(), 16389);

    // The user types something else: answers still go by the address last accepted, and
    // matching them neither rewrites the field nor reports anything.
    core.addressText = QStringLiteral("100");
    core.statusText.clear();
    EXPECT_EQ(core.AnswerAddress(), 16389);
    EXPECT_EQ(core.addressText, QStringLiteral("100"));
    EXPECT_TRUE(core.statusText.isEmpty());

    // Now the field is really evaluated: 100 is below 16384, so it is emptied, an error is shown
    // and the remembered address is lost as well.
    EXPECT_EQ(core.GetLocalID(), -1);
    EXPECT_TRUE(core.addressText.isEmpty());
    EXPECT_EQ(core.statusText, QStringLiteral("Error: invalid address"));
    EXPECT_EQ(core.AnswerAddress(), -1);

    core.SetLocalID(32767);
    EXPECT_EQ(core.addressText, QStringLiteral("32767"));
    EXPECT_EQ(core.statusText, QStringLiteral("Error: invalid address"));   // untouched
    // Setting an address outside the range empties the field instead of showing the number, so the
    // next GetLocalID fails.
    core.SetLocalID(5);
    EXPECT_TRUE(core.addressText.isEmpty());
    EXPECT_EQ(core.GetLocalID(), -1);
}

TEST_F(ReadCore, GetMfxCVStoresTheRequestAndSendsOnlyWhatAFrameCanCarry)
{
    // Call type 0 reads a single byte, so the length of 5 is cut to 1 in both the frame and the
    // stored request.
    core->GetMfxCV(0, 16389, 5, 2, 5);
    EXPECT_EQ(link.sent, QStringList{"read 5,2,1"});
    EXPECT_EQ(core->pLastGetCVlength, 1);
    EXPECT_TRUE(core->busyVisible);
    EXPECT_TRUE(core->cancelEnabled);

    link.sent.clear();
    core->GetMfxCV(3, 16389, 5, 0, 1);   // unknown call type: stored, nothing sent
    EXPECT_EQ(core->pLastGetCVCalltype, 3);
    // Repeating goes by the stored call type, so the unknown type 3 sends nothing this time
    // either.
    core->BevelButtonRepeatGetCV_Action();
    EXPECT_TRUE(link.sent.isEmpty());

    // 0x3FFF is 16383, one below the lowest mfx address. Clearing the stored request keeps the
    // repeat button from sending an older one.
    core->GetMfxCV(1, 0x3FFF, 5, 0, 1);   // not an mfx address: the stored request is cleared
    EXPECT_EQ(core->pLastGetCVCalltype, -1);
    EXPECT_EQ(core->pLastGetCVVehicleID, -1);
    core->BevelButtonRepeatGetCV_Action();
    EXPECT_TRUE(link.sent.isEmpty());

    // The repeat asks the decoder the window is at work on (the first request's).
    core->GetMfxCV(1, 16389, 1023, 63, 1);
    // CV 1023 and index 63 are the highest a frame can carry; the repeat sends the same frame once
    // more.
    core->BevelButtonRepeatGetCV_Action();
    EXPECT_EQ(link.sent, (QStringList{"read 1023,63,1", "read 1023,63,1"}));
}

TEST_F(ReadCore, BusyIndicatorOnlyForARequestThatWentOut)
{
    // Starts from the idle state, so that a busy indicator seen later can only come from the
    // requests below.
    core->DisableChasingArrowAndCancelButton();
    // Without a usable channel the link refuses before it runs the callback that starts the busy
    // state, so there is nothing to undo and no message.
    link.channelUsable = false;
    core->MakeMultipleCVMfxRequest(5, 1, 8);
    EXPECT_FALSE(core->busyVisible);
    EXPECT_TRUE(core->statusText.isEmpty());

    link.channelUsable = true;
    core->MakeMultipleCVMfxRequest(1024, 1, 8);   // no frame names CV 1024
    core->MakeMultipleCVMfxRequest(5, 64, 1);     // nor index 64
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_FALSE(core->busyVisible);

    baseSettings().gDevice = 15;
    // The changed device setting takes effect for the read side through this call. After it a
    // request is refused with a message and a beep instead of silently.
    core->DetectDeviceConnected();
    core->MakeMultipleCVMfxRequest(5, 1, 8);
    EXPECT_EQ(core->statusText, QStringLiteral("Device offline or not supported"));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(core->busyVisible);
    EXPECT_EQ(core->pLastGetCVnumber, 5);   // kept for the repeat button
}

// A channel that is there but cannot write (TCP not connected) used to leave every start busy
// for ever with no word: each start now ends at once, says the station is offline, beeps once
// and leaves Read usable.
TEST_F(ReadCore, AChannelThatCannotWriteEndsEveryStartAtOnceWithItsMessage)
{
    struct Case {
        const char* name;
        std::function<void(MfxStructureRead&)> start;
    };
    const Case cases[] = {
        {"panel read", [](MfxStructureRead& c) { c.MakeMultipleCVMfxRequest(5, 1, 8); }},
        {"identification read", [](MfxStructureRead& c) { c.PushButtonM4RootBlockbeschreibung_Action(); }},
        {"signal read with its wake-up",
         [](MfxStructureRead& c) {
             // Makes the wake-up the first frame, so the failure hits that one and not the read
             // behind it.
             c.readLocoOrSignal = 1;
             c.PushButtonM4RootBlockbeschreibung_Action();
         }},
        {"function-range byte before a read",
         [](MfxStructureRead& c) {
             c.prefixByteRow = 0;
             c.PushButtonM4RootBlockbeschreibung_Action();
         }},
        {"speed table",
         [](MfxStructureRead& c) {
             // Without a speed table CV the call would send nothing, and there would be no failure
             // to report.
             c.model.pMotorSpeedTableCV = 24;
             c.MakeAllSpeedTableMFXRequest();
         }},
        {"outputs", [](MfxStructureRead& c) { c.ReadAllOutputsGroupEntries({{41, 4}, {42, 4}}); }},
    };
    // Unlike an unusable channel, an offline one runs the callback first and then reports failure.
    // The busy state has already begun and has to be taken back.
    link.offline = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader for each case, so no state left by an earlier failure can help or hide the
        // next one.
        MfxStructureRead read(link);
        link.core = &read;
        read.beep = [this] { ++beeps; };
        read.addressText = QStringLiteral("16389");
        beeps = 0;
        c.start(read);
        EXPECT_EQ(read.statusText, QStringLiteral("Device offline or not supported"));
        EXPECT_TRUE(read.statusIsError);
        // Exactly one beep, also for the outputs case that asks for two groups: the first failure
        // ends the whole run.
        EXPECT_EQ(beeps, 1);
        EXPECT_FALSE(read.busyVisible);
        EXPECT_FALSE(read.cancelUsable());
        EXPECT_TRUE(read.readButtonEnabled());
    }
    // The loop pointed the link at readers that are gone by now, so it is set back to the
    // fixture's own.
    link.core = core;
}

TEST_F(ReadCore, CancelStopsSingleAndMultipleReadsButNotTheBlockDescription)
{
    core->MakeMultipleCVMfxRequest(5, 1, 8);
    core->PushButtonM4Cancel_Action();
    // The cancel stays in force after the busy state has ended. Until it is lifted, single and
    // multiple reads send nothing and only clear the status text.
    EXPECT_TRUE(core->thisUsercancelOccured);
    EXPECT_FALSE(core->busyVisible);
    EXPECT_TRUE(core->cancelEnabled);
    link.sent.clear();
    core->statusText = QStringLiteral("x");
    core->MakeMultipleCVMfxRequest(5, 1, 8);
    core->MakeSingleCVMFXRequest(5, 1, false);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_TRUE(core->statusText.isEmpty());
    // A block description starts a new pass: it is sent in spite of the cancel and lifts it for
    // the requests that follow.
    core->MakeBlockbeschreibungMfxRequest(12);
    EXPECT_EQ(link.sent, QStringList{"desc 12"});
    EXPECT_FALSE(core->thisUsercancelOccured);
}

TEST_F(ReadCore, TypeByteRequestsAddTheirRowToTheRightList)
{
    // The ranges are chosen to overlap: block 3 reaches from 200 to about 320 and block 4 from 290
    // to about 310, so CV 300 lies in both.
    core->model.pRootBlockStartCV = 0;
    core->model.pRootBlockCount = 8;
    core->model.SetBlockStartCV(3, 200);
    core->model.SetBlockCount(3, 120);
    core->model.SetBlockStartCV(4, 290);
    core->model.SetBlockCount(4, 20);
    core->MakeSingleCVMFXRequest(5, 0, true);
    core->MakeSingleCVMFXRequest(300, 0, true);   // in blocks 3 and 4: the lower type takes it
    core->MakeSingleCVMFXRequest(300, 2, true);   // not a type byte: no row
    core->MakeSingleCVMFXRequest(0, 0, true);     // the root's own CV is no root element
    core->MakeSingleCVMFXRequest(900, 0, true);   // in no range: no row, still requested
    EXPECT_EQ(core->ListboxM4RootElements.RowCount(), 1);
    EXPECT_EQ(core->ListboxM4RootElements.CellText(0, 0), QStringLiteral("CV 5"));
    // The tag holds the CV as a number, so it need not be read back out of the cell's text.
    EXPECT_EQ(core->ListboxM4RootElements.CellTag(0, 0), 5);
    EXPECT_EQ(core->ListboxM4Directory[3].RowCount(), 1);
    // The text adds the CV in hexadecimal here: 300 is 12C.
    EXPECT_EQ(core->ListboxM4Directory[3].CellText(0, 0), QStringLiteral("CV 300 (12Ch)"));
    EXPECT_EQ(core->ListboxM4Directory[4].RowCount(), 0);
    EXPECT_EQ(link.sent, (QStringList{"read 5,0,1", "read 300,0,1", "read 300,2,1", "read 0,0,1", "read 900,0,1"}));
}

TEST_F(ReadCore, WholeTablesAndTheWakeUp)
{
    core->MakeAllSpeedTableMFXRequest();   // no speed table group
    core->model.pMotorSpeedTableCV = 24;
    core->MakeAllSpeedTableMFXRequest();
    core->MakeAllServoListMFXRequest(1);   // no servo group
    // Only servo 1 gets a CV. The request for it reads 16 bytes from index 1 in one frame, while
    // servo 7 has none and sends nothing.
    core->model.pSemaphoreServoServoCV[1] = 40;
    core->MakeAllServoListMFXRequest(1);
    core->MakeAllServoListMFXRequest(7);
    core->MakeEnableSemaphoreMFXRequest();
    EXPECT_EQ(link.sent, (QStringList{"speed 24", "read 40,1,16", "wake"}));
}

}

TEST_F(ReadCore, AMultiByteReadStaysBusyUntilItsLastByte)
{
    core->model.pMotorExtendedCV = 22;
    // Three bytes from index 2 on, so the read is complete with index 4.
    core->MakeMultipleCVMfxRequest(22, 2, 3);
    ASSERT_TRUE(core->busyVisible);
    core->ResponseToCVDataAvailable(22, 2, 0x12);
    core->ResponseToCVDataAvailable(22, 3, 0x34);
    EXPECT_TRUE(core->busyVisible) << "two of three bytes are in";
    core->ResponseToCVDataAvailable(22, 4, 0x56);
    EXPECT_FALSE(core->busyVisible);

    // A single read ends with its byte, and so does an answer the read did not ask for.
    core->MakeSingleCVMFXRequest(22, 1, false);
    core->ResponseToCVDataAvailable(22, 1, 7);
    EXPECT_FALSE(core->busyVisible);
    core->MakeMultipleCVMfxRequest(22, 1, 4);
    // Index 9 lies outside the 1 to 4 asked for. It ends the busy state even though none of the
    // four bytes has come.
    core->ResponseToCVDataAvailable(22, 9, 7);
    EXPECT_FALSE(core->busyVisible);
}
