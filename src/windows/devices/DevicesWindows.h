#pragma once

// The application's side of the station devices window: its menu command and its place among
// the receivers of the reply parser.
namespace devices {
void InstallDevicesWindow();
}
