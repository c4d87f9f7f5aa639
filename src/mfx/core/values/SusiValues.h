#pragma once
#include <QString>
#include <array>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/AreaWrites.h"

namespace mfx {

class MfxBlockModel;

// The SUSI page: the participant number (read only), CVs 1020 and 1021 in fields 0 to 2, and
// the 40 values of each of three SUSI modules in lists 3 to 5, of which rows 2 to 39 are
// written back together.
class SusiValues {
public:
    static constexpr int kGroups = 6;
    static constexpr int kFields = 3;
    static constexpr int kModuleRows = 40;
    static constexpr int kFirstWritableRow = 2;

    explicit SusiValues(const MfxBlockModel& model) : model(model) { clear(); }

    std::array<QString, kFields> field;
    // cells[m][r]: module m (0 to 2, list 3 + m), row r's value.
    std::array<std::array<QString, kModuleRows>, 3> cells;
    std::array<ButtonArm, kGroups> button;

    qint64 cvOf(int group) const;
    // "CV #900" ... the label of a module row.
    static QString rowLabel(int group, int row);

    void byteRead(qint64 cv, qint64 index, qint64 value);
    void fieldEdited(int group, const QString& text);
    void cellEdited(int group, int row, const QString& text);
    Effects readPressed(int group);
    Effects writePressed(int group);
    bool arm(const PanelCall& call);
    void clear();

private:
    const MfxBlockModel& model;
};

}
