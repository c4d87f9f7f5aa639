#pragma once
#include <QString>
#include <array>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/AreaWrites.h"

namespace mfx {

class MfxBlockModel;

// The sound page: fifteen one-byte groups, most with a slider, group 9 the station announcement
// byte shown as a count popup and three check boxes, group 10 a read-only status byte. Field
// texts are the truth; sliders and announcement controls are views of them.
class SoundValues {
public:
    static constexpr int kGroups = 15;
    static constexpr int kAnnouncement = 9;
    static constexpr int kStatus = 10;

    explicit SoundValues(const MfxBlockModel& model) : model(model) { clear(); }

    // --- state shown by the page ---
    std::array<QString, kGroups> field;
    std::array<int, kGroups> slider{};
    std::array<ButtonArm, kGroups> button;
    int announcementCount = 0;            // popup row, -1 none
    std::array<bool, 3> announcementBox{};
    bool dieselCaptions = false;          // groups 1 and 2 name a diesel drive sound

    static bool hasSlider(int group) { return group >= 0 && group < kGroups && group != kAnnouncement && group != kStatus; }
    static int sliderMaximum(int group) { return group == 8 ? 28 : 255; }
    // The CV property and index a group reads and writes; -1 for a group the decoder lacks.
    qint64 cvOf(int group) const;
    static qint64 indexOf(int group);

    // --- events ---
    // A read answer routed to the sound area.
    void byteRead(qint64 cv, qint64 index, qint64 value);
    void fieldEdited(int group, const QString& text);
    void sliderMoved(int group, int value);
    void announcementCountChosen(int row);
    void announcementBoxClicked(int box, bool checked);
    Effects readPressed(int group);
    Effects writePressed(int group);
    // True when the call is a sound call.
    bool arm(const PanelCall& call);
    void clear();

private:
    void setField(int group, const QString& text);
    void showAnnouncement(qint64 value);
    void rebuildAnnouncement();

    const MfxBlockModel& model;
};

}
