// A stand-in for libz that loads in its place and answers every uncompress with "buffer too
// small", as a library may for a cut or garbled stream: the tests see what the caller asks of it.
#include <cstring>

namespace {
constexpr int kBufError = -5;
unsigned long gLargestRequest = 0;
int gCalls = 0;
bool gReportProgress = false;
}

extern "C" {
__attribute__((visibility("default"))) const char* zlibVersion()
{
    return "stub";
}

__attribute__((visibility("default"))) int compress(unsigned char*, unsigned long*, const unsigned char*, unsigned long)
{
    return kBufError;
}

__attribute__((visibility("default"))) int uncompress(unsigned char* dest, unsigned long* destLen, const unsigned char*,
                                                      unsigned long)
{
    ++gCalls;
    if (*destLen > gLargestRequest)
        gLargestRequest = *destLen;
    // A library that tells how far it got reports the room it did not fill.
    if (gReportProgress && *destLen > 0) {
        std::memset(dest, 'x', 1);
        *destLen = 1;
    }
    return kBufError;
}

// The stub's own controls for the tests.
__attribute__((visibility("default"))) void stubzlibReset(bool reportProgress)
{
    gLargestRequest = 0;
    gCalls = 0;
    gReportProgress = reportProgress;
}
__attribute__((visibility("default"))) unsigned long stubzlibLargestRequest()
{
    return gLargestRequest;
}
__attribute__((visibility("default"))) int stubzlibCalls()
{
    return gCalls;
}
}
