#pragma once
#include <QString>
#include <vector>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/MfxReplyRouter.h"
#include "mfx/core/values/AreaWrites.h"

namespace mfx {

class MfxBlockModel;

// Rows of one group whose row r is byte r + 1, each shown as a slider, a field and a time label:
// the timer and the random generator of the function-mapping block differ only in the row
// count, the time of one step and the group they belong to.
class SliderRowsValues {
public:
    struct Kind {
        int rows;
        double stepsPerSecond;
        PanelOp op;
        RouteTarget target;
        qint64 MfxBlockModel::*property;
    };

    SliderRowsValues(const MfxBlockModel& model, const Kind& kind);

    int rows() const { return kind.rows; }
    std::vector<QString> field;
    std::vector<int> slider;
    std::vector<ButtonArm> button;
    // The time label of a row, "1.50 sec."; the layout's text until the slider first moves.
    std::vector<QString> label;

    qint64 cv() const;

    // True when the byte is this group's (it is then shown).
    bool byteRead(RouteTarget target, qint64 cv, qint64 index, qint64 value);
    void fieldEdited(int row, const QString& text);
    void sliderMoved(int row, int value);
    Effects readPressed(int row);
    Effects writePressed(int row);
    bool arm(const PanelCall& call);
    void clear();

private:
    void setSlider(int row, int value);
    const MfxBlockModel& model;
    Kind kind;
};

// Four timer bytes, 0.25 s a step.
class TimerValues : public SliderRowsValues {
public:
    explicit TimerValues(const MfxBlockModel& model);
};

}
