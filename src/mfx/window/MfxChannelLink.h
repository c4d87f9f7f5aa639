#pragma once
#include "mfx/core/MfxLink.h"

namespace mfx {

// The program's link: the active channel with the mfx family's rule.
MfxLink& channelLink();

}
