#pragma once
#include "app/AppSettings.h"

// The settings store, for the layers below the windows (the frame builder and parser, the station
// file formats, the mfx logic): they read and write `g…` settings and need nothing else of App.
AppSettings& settings();
