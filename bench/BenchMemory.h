#pragma once
// What the benchmarks read of their own memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchsupport {

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"), or -1 where there is none.
inline long statusKiB(const char* key)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, std::strlen(key)) == 0)
            value = std::atol(line + std::strlen(key));
    std::fclose(f);
    return value;
}

// Starts the high-water mark ("VmHWM:") afresh from the memory in use now.
inline void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
}
