#pragma once
#include "app/AppSettings.h"

// The settings store, for the layers below the windows (the frame builder and parser, the station
// file formats, the mfx logic): they read and write `g…` settings and need nothing else of App.
// The application registers itself as the store while it exists; a tool or test that runs those
// layers alone registers a plain AppSettings of its own.
AppSettings& settings();
void setSettingsStore(AppSettings* store);
