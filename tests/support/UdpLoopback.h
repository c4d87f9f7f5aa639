#pragma once
#include <QtGlobal>

#include "FreeUdpPort.h"
#include "StationSim.h"

class BroadcastCU;
class EthernetCU;

namespace testsupport {
// The settings under which the application talks to a station of the usual family on this
// machine: over the network at 127.0.0.1, no serial port, the shortest pause between commands,
// and replies taken from every sender, since the simulator answers from ports of its own.
void useLoopbackStation();
// Makes the application's UDP object the receiving one, on 127.0.0.1 at a port that nobody held
// (its `localPort()`). False when it could not be opened.
bool listenOnFreePort(BroadcastCU* in);
// The application's two UDP objects connected as the set-up window's connect does, sending to the
// simulator's UDP port and receiving its replies on a port of their own. False when either port
// could not be opened.
bool connectApplicationUdpTo(StationSim& sim, BroadcastCU*& out, BroadcastCU*& in);
// The application's channel of that transport connected to the simulator, with the protocol and
// syntax settings of that transport: UDP through the two UDP objects, TCP through the TCP object,
// which is waited for until the simulator holds its connection. False when it did not connect.
bool connectApplicationTo(StationSim& sim, StationSim::Transport transport, BroadcastCU*& out, BroadcastCU*& in,
                          EthernetCU*& tcp);
// Takes down what those connected (any of them may be missing): the TCP connection at once, the
// UDP objects closed.
void closeApplicationChannels(BroadcastCU* out, BroadcastCU* in, EthernetCU* tcp = nullptr);
}
