#include "mfx/areas/MfxAreaPanels.h"

// One line per area; the window places each on its page.
namespace mfx {

std::vector<MfxAreaPanel*> CreateAreaPanels(MfxAreaHost& host)
{
    std::vector<MfxAreaPanel*> panels;
    (void)host;
    return panels;
}

}
