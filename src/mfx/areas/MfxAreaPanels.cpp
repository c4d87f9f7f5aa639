/*
 * Builds the area panels for one host and returns them as raw pointers in the order they were
 * created. A panel such as MiscPanel, whose parent defaults to nullptr, has no Qt owner until the
 * caller gives it one. Callers that walk the vector depend on its order, so moving a line here
 * changes which panel is asked first.
 */
#include "mfx/areas/MfxAreaPanels.h"

#include "mfx/areas/IdentityPanel.h"
#include "mfx/areas/MotorPanel.h"
#include "mfx/areas/ServoPanel.h"
#include "mfx/areas/SpeedTablePanel.h"
#include "mfx/areas/FuncMappingPanel.h"
#include "mfx/areas/OutputsPanel.h"
#include "mfx/areas/EnergyPanel.h"
#include "mfx/areas/RandomPanel.h"
#include "mfx/areas/SimulationPanel.h"
#include "mfx/areas/SoundPanel.h"
#include "mfx/areas/SusiPanel.h"
#include "mfx/areas/TelemetryPanel.h"
#include "mfx/areas/TimerPanel.h"
#include "mfx/areas/LegacyPanel.h"
#include "mfx/areas/MiscPanel.h"
#include "mfx/areas/SignalPanel.h"

// One line per area; the window places each on its page.
namespace mfx {

std::vector<MfxAreaPanel*> CreateAreaPanels(MfxAreaHost& host)
{
    std::vector<MfxAreaPanel*> panels;
    panels.push_back(new IdentityPanel(host));
    panels.push_back(new MotorPanel(host));
    panels.push_back(new SpeedTablePanel(host));
    panels.push_back(new ServoPanel(host));
    panels.push_back(new FuncMappingPanel(host));
    panels.push_back(new OutputsPanel(host));
    panels.push_back(new TimerPanel(host));
    panels.push_back(new RandomPanel(host));
    panels.push_back(new SoundPanel(host));
    panels.push_back(new SimulationPanel(host));
    panels.push_back(new TelemetryPanel(host));
    panels.push_back(new EnergyPanel(host));
    panels.push_back(new SusiPanel(host));
    // The first LegacyPanel is kept in a variable because the second is constructed with a pointer
    // to it, so it has to be made first.
    auto* legacy = new LegacyPanel(host);
    panels.push_back(legacy);
    panels.push_back(new LegacyPanel(host, legacy));
    panels.push_back(new MiscPanel(host));
    panels.push_back(new SignalPanel(host));
    return panels;
}

}
