// The preferences file is read at every start; a damaged one must give the defaults, never a crash.
#include <cstddef>
#include <cstdint>

#include "common/AppSettings.h"
#include "common/PreferencesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    const auto entries = PreferencesFile::parse(text);
    if (!entries)
        return 0;
    AppSettings s;
    QStringList recent;
    PreferencesFile::applyTo(s, *entries, &recent);
    // What was read must write back as a file that reads again.
    const auto again = PreferencesFile::parse(
        PreferencesFile::serialize(PreferencesFile::entriesFrom(s, s.gBroadcastCS2Hash, recent)));
    if (!again)
        __builtin_trap();
    return 0;
}
