#pragma once

// The active connection: channel objects, sending through the active one, answers to the bus.
class AppConnection {
public:
};
