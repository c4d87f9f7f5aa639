#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/AreaWrites.h"

namespace mfx {

class MfxBlockModel;

// The voltage buffer: thirteen one-byte rows in five groups. The four bytes of group 0 are
// buffering switches, one check box per bit where the decoder has a switch; the other rows are
// plain numbers (centimetres, 0.05 s, 0.1 V) that the page shows as read.
class EnergyValues {
public:
    static constexpr int kRows = 13;
    static constexpr int kGroups = 5;
    static constexpr int kBoxes = 32;   // elements 8 × row + bit; 4 to 7 and 12 to 15 do not exist

    explicit EnergyValues(const MfxBlockModel& model) : model(model) { clear(); }

    std::array<QString, kRows> field;
    std::array<ButtonArm, kRows> button;
    std::array<bool, kGroups> groupEnabled{};

    static bool boxExists(int box) { return box >= 0 && box < kBoxes && !(box >= 4 && box <= 7) && !(box >= 12 && box <= 15); }
    // A check box shows its bit of its row's field.
    bool boxChecked(int box) const;
    static int groupOf(int row);
    qint64 cvOf(int row) const;
    static qint64 indexOf(int row);

    void byteRead(qint64 cv, qint64 index, qint64 value);
    void fieldEdited(int row, const QString& text);
    // The user's click toggles the box; the row's byte is rebuilt from its boxes.
    void boxClicked(int box);
    Effects readPressed(int row);
    Effects writePressed(int row);
    bool arm(const PanelCall& call);
    void clear();

    // Captions: group 0's box, then the labels of rows 4 to 12.
    QStringList copyLines(const QString& flagsCaption, const std::array<QString, 9>& rowLabels) const;

private:
    const MfxBlockModel& model;
};

}
