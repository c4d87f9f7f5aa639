/*
 * Keeps one text per sound group and derives the sliders and announcement controls from it.
 * Decoder bytes, typed texts, moved sliders and announcement clicks all end in setField, which
 * stores the text and then refreshes the group's view. Button presses take their CV from the block
 * model and come back as effects for the caller to carry out. A read puts 0 in the field first,
 * and its answer arrives later through byteRead.
 */
#include "mfx/core/values/SoundValues.h"

#include <algorithm>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

namespace {

// Bits 0 to 3 the count, 4 to 6 the boxes; bit 7 belongs to no control.
constexpr qint64 kAnnouncementBits = 0x7F;

}

qint64 SoundValues::cvOf(int group) const
{
    const MfxBlockModel& m = model;
    switch (group) {
    case 0: return m.pSoundVolumeCV;
    case 1: case 2: return m.pSoundModeCV;
    case 3: case 4: return m.pSoundSpeedCV;
    case 5: case 6: return m.pSoundRandomCV;
    case 7: return m.pSoundBrakeCV;
    case 8: case 9: return m.pSoundMysteryCV;
    case 10: return m.pSoundStatusMultiCV;
    case 11: return m.pSoundSyncroPantoCV;
    case 12: return m.pSoundSyncroLastCV;
    case 13: return m.pSoundBandwidthBrakesoundCV;
    case 14: return m.pSoundAuslaufkorrCV;
    default: return -1;
    }
}

// Groups 2, 4, 6 and 9 are the second byte of the CV they share with the group before them: 3 and
// 4 are indexes 1 and 2 of pSoundSpeedCV.
qint64 SoundValues::indexOf(int group)
{
    switch (group) {
    case 2: case 4: case 6: case 9: return 2;
    default: return 1;
    }
}

void SoundValues::setField(int group, const QString& text)
{
    field[size_t(group)] = text;
    const qint64 number = LeadingNumber(text);
    // Only the slider is clamped. A 40 in group 8 leaves the slider at 28, while the text stays 40
    // and is what writePressed uses.
    if (hasSlider(group))
        slider[size_t(group)] = int(std::clamp<qint64>(number, 0, sliderMaximum(group)));
    else if (group == kAnnouncement)
        showAnnouncement(number);
}

void SoundValues::showAnnouncement(qint64 value)
{
    // The double modulo keeps the count in 0 to 15 for negative numbers too: -3 gives 13. A value
    // of 83 (64 + 16 + 3) shows count 3 with boxes 0 and 2 ticked.
    announcementCount = int(((value % 16) + 16) % 16);
    for (int i = 0; i < 3; ++i)
        announcementBox[size_t(i)] = ((value >> (i + 4)) & 1) == 1;
}

void SoundValues::rebuildAnnouncement()
{
    qint64 built = announcementCount >= 0 && announcementCount <= 15 ? announcementCount : 0;
    for (int i = 0; i < 3; ++i)
        if (announcementBox[size_t(i)])
            built += qint64(1) << (i + 4);
    // Bit 7 has no control: what the decoder sent survives a change of the others.
    const qint64 old = ByteValue(LeadingNumber(field[kAnnouncement])).value_or(0);
    // With 200 in the field (128 + 64 + 8), ticking box 0 builds 8 + 16 + 64 = 88, and the kept
    // bit 7 makes the text 216.
    setField(kAnnouncement, QString::number(MergeBits(old, kAnnouncementBits, built)));
}

void SoundValues::byteRead(qint64 cv, qint64 index, qint64 value)
{
    for (int group = 0; group < kGroups; ++group) {
        const qint64 own = cvOf(group);
        if (own < 0 || own != cv)
            continue;
        // The first group of a CV decides whether the CV is the sound area's; its index picks the field.
        for (int g = group; g < kGroups && cvOf(g) == cv; ++g) {
            if (indexOf(g) == index) {
                setField(g, QString::number(value));
                return;
            }
        }
        // No group of this CV has the index, so the byte is dropped. The inner loop stops at the
        // first different CV, so groups sharing one must stay adjacent in cvOf.
        return;
    }
}

void SoundValues::fieldEdited(int group, const QString& text)
{
    if (group >= 0 && group < kGroups)
        setField(group, text);
}

void SoundValues::sliderMoved(int group, int value)
{
    if (hasSlider(group))
        setField(group, QString::number(value));
}

void SoundValues::announcementCountChosen(int row)
{
    if (row < 0 || row > 15)
        return;
    announcementCount = row;
    rebuildAnnouncement();
}

void SoundValues::announcementBoxClicked(int box, bool checked)
{
    if (box < 0 || box > 2)
        return;
    announcementBox[size_t(box)] = checked;
    rebuildAnnouncement();
}

Effects SoundValues::readPressed(int group)
{
    const qint64 cv = cvOf(group);
    // cvOf also gives -1 for a number outside 0 to 14, so this check guards the array access in
    // setField too.
    if (cv < 0)
        return {Effect::beep()};
    setField(group, QStringLiteral("0"));
    return {Effect::read(cv, indexOf(group), 1)};
}

Effects SoundValues::writePressed(int group)
{
    const qint64 cv = cvOf(group);
    // The status byte is the decoder's to report, not the user's to set.
    if (cv < 0 || group == kStatus)
        return {Effect::beep()};
    return WriteByteField(cv, indexOf(group), field[size_t(group)]);
}

bool SoundValues::arm(const PanelCall& call)
{
    switch (call.op) {
    case PanelOp::Sound: {
        if (call.args.size() < 3)
            return true;
        const qint64 group = call.args[0];
        if (group >= 0 && group < kGroups)
            button[size_t(group)] = ButtonArm::set(call.args[1], call.args[2], 1, call.enable);
        return true;
    }
    case PanelOp::SoundModeDiesel:
        dieselCaptions = true;
        return true;
    case PanelOp::SoundModeSteam:
        dieselCaptions = false;
        return true;
    default:
        return false;
    }
}

void SoundValues::clear()
{
    showAnnouncement(0);
    for (int group = 0; group < kGroups; ++group) {
        button[size_t(group)] = ButtonArm{};
        setField(group, QString());
    }
    dieselCaptions = false;
}

}
