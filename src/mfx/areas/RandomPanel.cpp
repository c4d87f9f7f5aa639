/*
 * Configures the slider-row base page for three random values and adds no behaviour of its own.
 */
#include "mfx/areas/RandomPanel.h"

#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/values/RandomValues.h"

// The base takes ownership of the RandomValues object, which is built on the host's model.
RandomPanel::RandomPanel(MfxAreaHost& host, QWidget* parent)
    : SliderRowsPanel(host, std::make_unique<mfx::RandomValues>(host.core().model),
                      {"GroupBoxRandom", "SliderRandomCV", "EditFieldRandomCV", "StaticTextExplainRandomCV",
                       "PushButtonRandomReadCV", "PushButtonRandomWriteCV"},
                      {QStringLiteral("Random 1 - Zufallsintervall  (mSD3)"), QStringLiteral("Random 1 - Mittelwert  (mSD3)"),
                       QStringLiteral("Random 1 - Abweichung  (mSD3)")},
                      250, parent)
{
}
