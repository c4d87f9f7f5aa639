#pragma once
#include <QtGlobal>

class BroadcastCU;
class StationSim;

namespace testsupport {
// A UDP port on loopback that nothing holds at the moment of asking.
quint16 freeUdpPort();
// The application's two UDP objects connected as the set-up window's connect does, sending to the
// simulator's UDP port and receiving its replies on a port of their own. False when either port
// could not be opened.
bool connectApplicationUdpTo(StationSim& sim, BroadcastCU*& out, BroadcastCU*& in);
}
