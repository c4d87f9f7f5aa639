// A measurement channel's description arrives from any device on the bus: whatever its bytes,
// the record is filled, its range widths add up to the bar, and its gauge is drawn, without a
// crash, a division by zero or a read past what arrived.
#include <QApplication>

#include "common/Settings.h"
#include "windows/devices/CS2AbfrageKanal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_channel_description";
    static char* argv[] = {name, nullptr};
    static bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)offscreen;
    static QApplication* qapp = new QApplication(argc, argv);
    (void)qapp;
    static AppSettings* store = [] {
        auto* settings = new AppSettings;
        setSettingsStore(settings);
        return settings;
    }();
    (void)store;

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CS2AbfrageKanal k;
    k.ParseKonfigurationsString(bytes);
    if (k.dWidthBereich[0] + k.dWidthBereich[1] + k.dWidthBereich[2] + k.dWidthBereich[3] != 160)
        __builtin_trap();
    // The first bytes double as a reading, so readings off the scale are drawn as well.
    k.SetMesswert(size >= 2 ? qint64(data[0]) * 256 + data[1] - 20000 : 0);
    k.CreatePicture(size % 2 == 0, Qt::white);
    if (k.GrafischeDarstellung.isNull())
        __builtin_trap();
    return 0;
}
