// The preferences file is read at every start; a damaged one must give what can still be read,
// never a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "common/AppSettings.h"
#include "common/PreferencesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    const PreferencesFile::Reading read = PreferencesFile::parse(text);
    AppSettings s;
    QStringList recent;
    PreferencesFile::applyTo(s, read.entries, &recent);
    // What was read must write back as a file that reads again whole.
    const PreferencesFile::Reading again = PreferencesFile::parse(
        PreferencesFile::serialize(PreferencesFile::entriesFrom(s, s.gBroadcastCS2Hash, recent)));
    if (!again.whole)
        __builtin_trap();
    return 0;
}
