#include "mfx/areas/MfxAreaPanels.h"

#include "mfx/areas/IdentityPanel.h"
#include "mfx/areas/MotorPanel.h"
#include "mfx/areas/ServoPanel.h"
#include "mfx/areas/SpeedTablePanel.h"
#include "mfx/areas/FuncMappingPanel.h"
#include "mfx/areas/OutputsPanel.h"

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
    return panels;
}

}
