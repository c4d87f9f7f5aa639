/*
 * Puts SoundValues through reads, edits, slider moves and button presses, and compares the
 * resulting effects by their described text. Each element has a text field that is the source for
 * writing, while sliders and the announcement controls are views of it. The announcement byte
 * packs a count and three boxes, so changing one part must leave the other bits alone. Arming
 * binds the buttons, and clear undoes both the bindings and the values.
 */
#include <gtest/gtest.h>

#include "base/BaseSettings.h"
#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/values/SoundValues.h"

using namespace mfx;

namespace {

// The model gets volume, mode, mystery and status CVs but none for the brake group, which is how
// its button comes to beep. The fixed language keeps the status texts comparable.
class SoundValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        baseSettings().gLanguage = 0;
        m.pSoundVolumeCV = 49;
        m.pSoundModeCV = 50;
        m.pSoundMysteryCV = 52;
        m.pSoundStatusMultiCV = 53;
    }
    MfxBlockModel m;
    SoundValues v{m};
};

TEST_F(SoundValuesTest, ReadBytesReachTheirFieldsAndViews)
{
    v.byteRead(49, 1, 9);
    v.byteRead(49, 2, 7);   // the volume has no second byte
    v.byteRead(50, 2, 33);
    v.byteRead(52, 1, 40);  // above the direction-change slider's range
    v.byteRead(77, 1, 5);   // no sound CV
    EXPECT_EQ(v.field[0], QStringLiteral("9"));
    EXPECT_EQ(v.slider[0], 9);
    EXPECT_EQ(v.field[1], QString());
    EXPECT_EQ(v.field[2], QStringLiteral("33"));
    EXPECT_EQ(v.field[8], QStringLiteral("40"));
    // The slider stops at its end, 28, while the field keeps the 40. The write takes the field, so
    // a value beyond the slider returns to the decoder unchanged.
    EXPECT_EQ(v.slider[8], 28);
    EXPECT_EQ(describe(v.writePressed(8)), QStringLiteral("WriteSingle(52, 1, 40)"));
}

TEST_F(SoundValuesTest, AnnouncementByteAndItsControls)
{
    // 0x35 splits into the low four bits, 5, for the count and bits 4, 5 and 6 for the boxes. Bits
    // 4 and 5 are set, so the first two are ticked.
    v.byteRead(52, 2, 0x35);
    EXPECT_EQ(v.field[9], QStringLiteral("53"));
    EXPECT_EQ(v.announcementCount, 5);
    EXPECT_EQ(v.announcementBox, (std::array<bool, 3>{true, true, false}));

    // 117 is 0x75. Count 3 makes it 0x73 = 115, and clearing box 1 takes away 32, leaving 83.
    v.byteRead(52, 2, 117);
    v.announcementCountChosen(3);
    EXPECT_EQ(v.field[9], QStringLiteral("115"));
    v.announcementBoxClicked(1, false);
    EXPECT_EQ(v.field[9], QStringLiteral("83"));

    // Bit 7 has no control: a change of the count or a box keeps it.
    v.byteRead(52, 2, 0xFF);
    EXPECT_EQ(v.announcementCount, 15);
    v.announcementCountChosen(14);
    // 0xFF with count 14 is 254; clearing box 2 takes away 64 and leaves 190, with bit 7 still
    // set.
    EXPECT_EQ(v.field[9], QStringLiteral("254"));
    v.announcementBoxClicked(2, false);
    EXPECT_EQ(v.field[9], QStringLiteral("190"));
    EXPECT_EQ(describe(v.writePressed(9)), QStringLiteral("WriteSingle(52, 2, 190)"));

    // Typing spreads the number over the controls.
    v.fieldEdited(9, QStringLiteral("66"));
    EXPECT_EQ(v.announcementCount, 2);
    EXPECT_EQ(v.announcementBox, (std::array<bool, 3>{false, false, true}));
}

TEST_F(SoundValuesTest, ReadAndWriteButtons)
{
    v.fieldEdited(0, QStringLiteral("120"));
    EXPECT_EQ(describe(v.readPressed(0)), QStringLiteral("Read(49, 1, 1)"));
    EXPECT_EQ(v.field[0], QStringLiteral("0"));
    EXPECT_EQ(v.slider[0], 0);

    v.byteRead(52, 2, 0x35);
    // The read zeroes the field, and the count and boxes follow it, so nothing from the earlier
    // 0x35 stays on show.
    EXPECT_EQ(describe(v.readPressed(9)), QStringLiteral("Read(52, 2, 1)"));
    EXPECT_EQ(v.announcementCount, 0);
    EXPECT_EQ(v.announcementBox, (std::array<bool, 3>{false, false, false}));

    EXPECT_EQ(describe(v.readPressed(7)), QStringLiteral("Beep"));   // no brake group
    EXPECT_EQ(describe(v.readPressed(15)), QStringLiteral("Beep"));
    EXPECT_EQ(describe(v.writePressed(10)), QStringLiteral("Beep"));  // the status is read only
    EXPECT_EQ(describe(v.readPressed(10)), QStringLiteral("Read(53, 1, 1)"));

    struct Case { const char* typed; const char* effects; };
    // Empty or unreadable text is written as 0 and a fraction is cut off. Only numbers outside 0
    // to 255 are refused.
    const Case cases[] = {
        {"12.9", "WriteSingle(49, 1, 12)"},
        {"", "WriteSingle(49, 1, 0)"},
        {"x", "WriteSingle(49, 1, 0)"},
        {"255", "WriteSingle(49, 1, 255)"},
        {"300", "Status(Error: value 300 is not 0 to 255, nothing written)"},
        {"-5", "Status(Error: value -5 is not 0 to 255, nothing written)"},
    };
    for (const Case& c : cases) {
        v.fieldEdited(0, QString::fromLatin1(c.typed));
        const Effects e = v.writePressed(0);
        EXPECT_EQ(describe(e), QString::fromLatin1(c.effects)) << c.typed;
        if (e.front().kind == Effect::Kind::Status) {
            EXPECT_TRUE(e.front().status.beep);
        }
    }
}

TEST_F(SoundValuesTest, ArmingCaptionsAndClearing)
{
    // The result says whether the call belongs to this page, not whether a button was bound:
    // elements 15 and -1 are still claimed. The Timer call is left for others.
    EXPECT_TRUE(v.arm({PanelOp::Sound, {1, 50, 1}, true}));
    EXPECT_TRUE(v.arm({PanelOp::SoundModeDiesel, {}, true}));
    EXPECT_TRUE(v.arm({PanelOp::Sound, {15, 50, 1}, true}));
    EXPECT_TRUE(v.arm({PanelOp::Sound, {-1, 50, 1}, true}));
    EXPECT_FALSE(v.arm({PanelOp::Timer, {30, 0, 3}, true}));
    EXPECT_EQ(v.button[1], (ButtonArm{50, 1, 1, true}));
    EXPECT_TRUE(v.dieselCaptions);

    v.byteRead(49, 1, 80);
    v.byteRead(52, 2, 0x35);
    v.clear();
    EXPECT_EQ(v.button[1], ButtonArm{});
    EXPECT_FALSE(v.dieselCaptions);
    EXPECT_EQ(v.field[0], QString());
    // Clearing empties the fields but puts the controls at 0, as a slider has no empty position.
    EXPECT_EQ(v.slider[0], 0);
    EXPECT_EQ(v.field[9], QString());
    EXPECT_EQ(v.announcementCount, 0);
    EXPECT_EQ(v.announcementBox, (std::array<bool, 3>{false, false, false}));
}

TEST_F(SoundValuesTest, SliderWritesItsField)
{
    v.sliderMoved(3, 77);
    EXPECT_EQ(v.field[3], QStringLiteral("77"));
    // The ignored move matters because element 9 is a packed byte, and a plain number would
    // overwrite its boxes.
    v.sliderMoved(9, 5);   // the announcement has no slider
    EXPECT_EQ(v.field[9], QString());
}

}
