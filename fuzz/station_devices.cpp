// The station's device list is parsed as it arrives over HTTP: whatever the bytes, reading the
// storage media ends with a list or a parse error, never a crash or a hang.
#include <QByteArray>
#include <exception>

#include "base/BaseSettings.h"
#include "setup/StationDevices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A reader's errors are told in the language in force.
    static BaseSettings settings;
    setBaseSettingsStore(&settings);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QVector<stationdevices::StorageMedium> media;
    try {
        stationdevices::ReadStorageMedia(bytes, &media);
    } catch (const std::exception&) {
    }
    for (const auto& m : media)
        if (m.path.isEmpty())
            __builtin_trap();   // a medium always names where it is mounted
    return 0;
}
