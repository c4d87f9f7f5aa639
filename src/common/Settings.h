#pragma once
#include "common/AppSettings.h"

// The program's full settings store, for the code above the lower libraries: the application
// registers its store while it exists, and the same store then serves baseSettings() below.
AppSettings& settings();
void setSettingsStore(AppSettings* store);
