#pragma once
#include <QString>
#include <array>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/AreaWrites.h"

namespace mfx {

class MfxBlockModel;

// The decoder's counters: operating time, driving time and distance of four bytes, reception
// errors of two, each a big-endian number from index 1 shown in decimal.
class TelemetryValues {
public:
    static constexpr int kRows = 4;

    explicit TelemetryValues(const MfxBlockModel& model) : model(model) { clear(); }

    std::array<QString, kRows> field;
    std::array<ButtonArm, kRows> button;

    qint64 cvOf(int row) const;
    static qint64 byteCountOf(int row) { return row == 3 ? 2 : 4; }

    void byteRead(qint64 cv, qint64 index, qint64 value);
    void fieldEdited(int row, const QString& text);
    Effects readPressed(int row);
    Effects writePressed(int row);
    bool arm(const PanelCall& call);
    void clear();

private:
    const MfxBlockModel& model;
};

}
