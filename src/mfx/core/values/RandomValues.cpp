#include "mfx/core/values/RandomValues.h"

#include "mfx/core/MfxBlockModel.h"

namespace mfx {

RandomValues::RandomValues(const MfxBlockModel& model)
    : SliderRowsValues(model, {3, 100.0, PanelOp::Random, RouteTarget::Random, &MfxBlockModel::pRandomLine1CV})
{
    for (QString& l : label)
        l = QStringLiteral("10 ms");
}

}
