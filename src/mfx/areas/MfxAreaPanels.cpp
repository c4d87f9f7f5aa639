#include "mfx/areas/MfxAreaPanels.h"

#include "mfx/areas/FuncMappingPanel.h"
#include "mfx/areas/OutputsPanel.h"

// One line per area; the window places each on its page.
namespace mfx {

std::vector<MfxAreaPanel*> CreateAreaPanels(MfxAreaHost& host)
{
    std::vector<MfxAreaPanel*> panels;
    panels.push_back(new FuncMappingPanel(host));
    panels.push_back(new OutputsPanel(host));
    return panels;
}

}
