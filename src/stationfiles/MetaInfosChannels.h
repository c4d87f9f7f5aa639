#pragma once

namespace metainfos {
// Lets the table editor's loco-information request reach the program's channel objects. The
// channels are looked up at each call, since they are created after the windows are set up.
void InstallChannelLinks();
}
