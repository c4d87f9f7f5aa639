#include "mfx/areas/MfxAreaPanels.h"

#include "mfx/areas/LegacyPanel.h"
#include "mfx/areas/MiscPanel.h"
#include "mfx/areas/SignalPanel.h"

// One line per area; the window places each on its page.
namespace mfx {

std::vector<MfxAreaPanel*> CreateAreaPanels(MfxAreaHost& host)
{
    std::vector<MfxAreaPanel*> panels;
    (void)host;
    auto* legacy = new LegacyPanel(host);
    panels.push_back(legacy);
    panels.push_back(new LegacyPanel(host, legacy));
    panels.push_back(new MiscPanel(host));
    panels.push_back(new SignalPanel(host));
    return panels;
}

}
