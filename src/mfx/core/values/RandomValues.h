#pragma once
#include "mfx/core/values/TimerValues.h"

namespace mfx {

// The random generator's three bytes (interval, mean value, deviation), 10 ms a step.
class RandomValues : public SliderRowsValues {
public:
    explicit RandomValues(const MfxBlockModel& model);
};

}
