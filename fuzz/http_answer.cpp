// HTTP answers come from whatever server answers at the station's address. Whatever the bytes,
// reading them ends with a body or a reason, never a crash or a hang, and the answer does not
// depend on how the bytes were split into reads: the first byte says how long the reads are.
#include <QByteArray>

#include "base/BaseSettings.h"
#include "stationfiles/HttpAnswer.h"

namespace {
HttpAnswer readInSteps(const QByteArray& bytes, qsizetype step)
{
    HttpAnswer a;
    for (qsizetype at = 0; at < bytes.size() && a.malformed.isEmpty() && !a.complete; at += step)
        a.take(bytes.mid(at, step));
    if (!a.complete)
        a.endOfConnection();
    return a;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reasons are looked up in the language in force.
    static BaseSettings settings;
    setBaseSettingsStore(&settings);
    if (size < 1)
        return 0;
    const qsizetype step = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    HttpAnswer whole = readInSteps(bytes, qMax<qsizetype>(1, bytes.size()));
    HttpAnswer split = readInSteps(bytes, step);
    if (whole.complete != split.complete || whole.body != split.body || whole.malformed != split.malformed)
        __builtin_trap();
    if (whole.complete && whole.body.size() > bytes.size())
        __builtin_trap();   // a body is never longer than what came
    return 0;
}
