/*
 * Feeds byte values into the reader core as if a decoder had answered, then checks the version
 * list, the texts, the target fields and the requests that follow. Bytes go in by CV and an index
 * that counts from 1. A completed group in the version chain makes the core ask for the next one,
 * and the link records that request as text. The last test presses the read entry points instead,
 * with and without their group.
 */
#include <functional>

#include "ReadCoreFixture.h"

using namespace mfx;

namespace {

// Gives each root group its own CV number, so a recorded request such as "read 3,1,8" shows which
// group was asked for: CV 3, from index 1, eight bytes.
class ReadRootInfo : public ReadCore {
protected:
    void SetUp() override
    {
        ReadCore::SetUp();
        MfxBlockModel& m = core->model;
        m.pRootProduktCV = 1;
        m.pRootProductionCV = 2;
        m.pRootBootcodeCV = 3;
        m.pRootApplcodeCV = 4;
        m.pRootProtocolCV = 5;
        m.pRootGroupCV = 6;
        m.pRootGPProductCV = 11;
        m.pRootNameCV = 9;
        m.pRootUserCV = 10;
        m.pRootTargetCV = 7;
    }
    // A group's answers; the request for the next group goes out from the event loop.
    void group(qint64 cv, std::initializer_list<int> values, int first = 1)
    {
        int i = first;
        for (int v : values)
            core->SetMFXFirmwareValue(cv, i++, v);
        link.settle();
    }
    QString cell(int row, int column) const { return core->ListboxM4VersionStrings.cellText(row, column); }
};

TEST_F(ReadRootInfo, VersionChainComposesEachGroupAndAsksForTheNext)
{
    // Byte 4 gives the manufacturer, and the last two bytes form the product number high byte
    // first: 1 * 256 + 2 = 258.
    group(1, {0, 0, 0, 131, 0, 0, 1, 2});
    EXPECT_EQ(cell(0, 1), QStringLiteral("manID = 131"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("proID = 258"));
    EXPECT_EQ(core->pActualDecoderManID, 131);
    // The first four bytes are one big-endian number: 1 * 16777216 + 51 * 65536 + 2 * 256 + 241 =
    // 20120305. The other four print as hex without padding, so 1, 2, 171, 255 becomes 12ABFF.
    group(2, {1, 51, 2, 241, 1, 2, 171, 255});   // 20120305 as digits
    EXPECT_EQ(cell(2, 2), QStringLiteral("2012.03.05"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("pInfo = 12ABFF"));
    group(3, {1, 2, 3, 4, 255, 255, 255, 255});
    EXPECT_EQ(cell(3, 1), QStringLiteral("bCode = 1.2.3.4"));
    // Here the date is a count of seconds: 2 * 16777216 + 98 * 65536 + 90 * 256 + 1 = 40000001,
    // which is 462 full days after 2000.01.01.
    group(4, {5, 6, 7, 8, 2, 98, 90, 1});   // 40000001 seconds
    EXPECT_EQ(cell(4, 2), QStringLiteral("2001.04.07"));
    group(5, {1, 0, 0, 0, 3});
    EXPECT_EQ(cell(6, 1), QStringLiteral("1.0"));
    group(6, {1, 2, 3, 4});   // no auth group: on to the hardcode group
    EXPECT_EQ(cell(7, 1), QStringLiteral("1.2.3.4"));
    group(11, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 1, 2});
    EXPECT_EQ(cell(5, 1), QStringLiteral("1.2.3.4.5.6.7.8"));
    EXPECT_EQ(cell(5, 2), QStringLiteral("0.0.1.2 = 258"));
    // CV 1 is absent because the test supplies that group unasked; each later request is set off
    // by the group before it.
    EXPECT_EQ(link.sent, (QStringList{"read 2,1,8", "read 3,1,8", "read 4,1,8", "read 5,1,5", "read 6,1,4",
                                      "read 11,1,12"}));
    EXPECT_FALSE(core->busyVisible);
}

TEST_F(ReadRootInfo, ManufacturerOneFiftyOneReadsOtherFormats)
{
    // Manufacturer 151 switches the formats of the groups that follow, so this group has to come
    // first.
    group(1, {0, 0, 0, 151, 1, 2, 3, 4});
    EXPECT_EQ(cell(1, 1), QStringLiteral("proID = 1.2.3.4"));
    // Four zero bytes count as 0 seconds here, giving the first day of 2000 instead of a date read
    // from decimal digits.
    group(2, {0, 0, 0, 0, 255, 255, 255, 255});
    EXPECT_EQ(cell(2, 2), QStringLiteral("2000.01.01"));
    // The last two version bytes join into one number: 3 * 256 + 4 = 772.
    group(3, {1, 2, 3, 4, 255, 255, 255, 255});
    EXPECT_EQ(cell(3, 1), QStringLiteral("bCode = 1.2.772"));
}

TEST_F(ReadRootInfo, DatesFromSecondsSince2000)
{
    // The cases sit on day borders: 86399 is the last second of day one, day 59 is the leap day,
    // and 31622400 is 366 full days.
    const struct {
        double seconds;
        const char* date;
    } cases[] = {{0, "2000.01.01"},       {86399, "2000.01.01"},        {86400, "2000.01.02"},
                 {59 * 86400.0, "2000.02.29"}, {31622400, "2001.01.01"}, {40000001, "2001.04.07"}};
    for (const auto& c : cases)
        EXPECT_EQ(MfxStructureRead::SecondsSince2000ToDate(c.seconds), QString::fromLatin1(c.date)) << c.seconds;
}

TEST_F(ReadRootInfo, BytesOutsideTheGroupAndAMissingNextGroupEndTheChain)
{
    // The group's indexes run from 1 to 8, so 9 and 0 fall just outside at either end.
    core->SetMFXFirmwareValue(1, 9, 5);
    core->SetMFXFirmwareValue(1, 0, 5);
    EXPECT_TRUE(cell(0, 3).isEmpty());
    // A CV of -1 marks a group the decoder lacks, so completing group 2 must end the chain and not
    // request CV -1.
    core->model.pRootBootcodeCV = -1;
    group(2, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_FALSE(core->busyVisible);
}

TEST_F(ReadRootInfo, CancelDuringTheChainLeavesNoIndicatorForAnAnswerNeverAsked)
{
    core->PushButtonM4Cancel_Action();
    group(1, {0, 0, 0, 131, 0, 0, 1, 2});
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_FALSE(core->busyVisible);
}

TEST_F(ReadRootInfo, NameAndUserTextsPutEachByteAtItsIndex)
{
    group(9, {'B', 'R', ' ', '8', '6', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(core->rootInfoName, QStringLiteral("BR 86"));
    EXPECT_EQ(core->mappingDecoderName, QStringLiteral("BR 86"));

    // A missing byte: the name ends before it; the user text keeps every byte at its place.
    for (int i = 1; i <= 16; ++i) {
        // The gap at 5 also shows that the '6' stored there by the previous name does not survive
        // into the new one, which would read ABCD6.
        if (i == 5)
            continue;
        core->SetMFXFirmwareValue(9, i, 'A' + i - 1);
        core->SetMFXFirmwareValue(10, i, 'A' + i - 1);
    }
    EXPECT_EQ(core->rootInfoName, QStringLiteral("ABCD"));
    EXPECT_EQ(core->rootInfoUser, QStringLiteral("ABCD"));

    // Invalid UTF-8 and an index past the text's end neither crash nor shift anything.
    group(10, {0xC3, 0xA4, 0xFF, 0xFE, 'x'});
    core->SetMFXFirmwareValue(10, 63, 'y');
    EXPECT_TRUE(core->rootInfoUser.startsWith(QStringLiteral("ä")));
    EXPECT_TRUE(core->rootInfoUser.endsWith(QStringLiteral("x")));
    group(9, {0xC3, 0xA4});
    core->SetMFXFirmwareValue(9, 16, 0);
    EXPECT_EQ(core->rootInfoName, QStringLiteral("ä"));
}

TEST_F(ReadRootInfo, TargetBytesFillTheSymbolBox)
{
    // The article number comes from the last two bytes, 1 * 256 + 2 = 258, and manufacturer 162
    // from byte 5 selects row 4.
    group(7, {3, 7, 32, 9, 162, 0, 1, 2});
    EXPECT_TRUE(core->target.ms1);
    EXPECT_EQ(core->target.ms1Symbol, QStringLiteral("7"));
    EXPECT_EQ(core->target.esuKind, 1);
    EXPECT_TRUE(core->target.esuIdx3.isEmpty());
    EXPECT_EQ(core->target.manufacturerRow, 4);
    EXPECT_EQ(core->target.cs2[0], QStringLiteral("162"));
    EXPECT_EQ(core->target.article, QStringLiteral("258"));
    EXPECT_EQ(core->pActualDecoderManID, 162);
    // Byte 3 decides the kind: 32 gave kind 1 with an empty field, while 7 gives kind 2 and is
    // shown itself.
    core->SetMFXFirmwareValue(7, 3, 7);
    EXPECT_EQ(core->target.esuKind, 2);
    EXPECT_EQ(core->target.esuIdx3, QStringLiteral("7"));
    // An unlisted manufacturer selects no row, but its number is still taken over as the
    // decoder's.
    core->SetMFXFirmwareValue(7, 5, 99);
    EXPECT_EQ(core->target.manufacturerRow, -1);
    // Zero does not count as a manufacturer, so the 99 from before stays.
    core->SetMFXFirmwareValue(7, 5, 0);
    EXPECT_EQ(core->pActualDecoderManID, 99);
}

}

// The firmware and analog reads keep the transfer shown until their answers have come; a
// decoder without the group ends them at once and asks for nothing.
TEST_F(ReadRootInfo, RootReadsStayBusyUntilAnsweredOrEndAtOnceWithoutTheirGroup)
{
    struct Case {
        const char* name;
        // Points into the live model, so the loop can give the decoder the group and then take it
        // away.
        qint64* property;
        qint64 cv;
        std::function<void()> press;
        QString request;
    };
    const Case cases[] = {
        {"firmware", &core->model.pRootProduktCV, 1, [this] { core->PushButtonM4ScanVersion_Action(); }, "read 1,1,8"},
        {"command analog", &core->model.pOffsetFuncCmdAnalogCV, 44, [this] { core->CheckM4ValidCmdAnalogInfoGroupEntries(); },
         "read 44,1,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *c.property = c.cv;
        link.sent.clear();
        // Cleared so that a usable Cancel afterwards can only come from this press.
        core->cancelEnabled = false;
        c.press();
        EXPECT_EQ(link.sent, QStringList{c.request});
        EXPECT_TRUE(core->busyVisible);
        EXPECT_TRUE(core->cancelUsable());

        *c.property = -1;
        // The first request is still unanswered, so the second press must itself clear the busy
        // state left by it.
        link.sent.clear();
        c.press();
        EXPECT_TRUE(link.sent.isEmpty());
        EXPECT_FALSE(core->busyVisible);
        EXPECT_FALSE(core->cancelUsable());
    }
}
