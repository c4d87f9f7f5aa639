#pragma once
#include <QWidget>
#include <vector>

#include "mfx/areas/MfxAreaPanel.h"

namespace mfx {
// Every area page of the mfx window, made for `host`, in the order the window offers them
// bytes, arming calls and clearing.
std::vector<MfxAreaPanel*> CreateAreaPanels(MfxAreaHost& host);
}
