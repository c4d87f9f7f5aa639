#pragma once

namespace mfx {

// The pages of the mfx window's page panel, in the order of its navigation list: a page's value is
// its row there and the page panel's index. Stored settings keep these numbers.
enum class Page : int {
    Identify = 0,
    Info = 1,
    Motor = 2,
    SpeedTable = 3,
    FuncMapping = 4,
    Timer = 5,   // the timers and the random generator
    Outputs = 6,
    LegacyAnalog = 7,
    LegacyMMDCC = 8,
    Sound = 9,
    Misc = 10,
    Simulation = 11,
    Signal = 12,
    Servo = 13,
    Telemetry = 14,
    Energy = 15,
    Susi = 16,
    Preferences = 17,
};
constexpr int kPageCount = 18;

constexpr int pageIndex(Page page) { return static_cast<int>(page); }
// The page of panel index `index`; only for indexes from 0 to kPageCount - 1.
constexpr Page pageAt(int index) { return static_cast<Page>(index); }
constexpr bool isPage(int index) { return index >= 0 && index < kPageCount; }

// Whether Copy special copies the lines of the page's areas: the identification, list, legacy
// and preferences pages have none of their own.
constexpr bool pageHasCopyLines(Page page)
{
    switch (page) {
    case Page::Motor: case Page::Timer: case Page::Sound: case Page::Misc: case Page::Simulation:
    case Page::Signal: case Page::Servo: case Page::Telemetry: case Page::Energy: case Page::Susi:
        return true;
    default:
        return false;
    }
}

}
