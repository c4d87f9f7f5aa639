// Feeds arbitrary bytes to the reply parser and the stream receiver. The input is cut into
// frames of varying length (a length byte, then that many bytes), so short, long and empty
// frames, streams with any announce, CRC and compressed content all occur.
#include <QCoreApplication>

#include "base/BaseSettings.h"
#include "can/CANMaster13.h"
#include "can/CANReceivers.h"

namespace {

// The constant UID gives frames something fixed to be matched against, while the setters discard
// what they get.
struct Loco : can::LocoWindowReceiver {
    qint64 GetUID() override { return 0x4000; }
    void SetSpeed(qint64, bool) override {}
    void SetDirection(bool, bool) override {}
    void ToggleDirection(bool) override {}
    void SetFunc(qint64, bool, bool) override {}
    void SetStop(bool) override {}
    void SetGo(bool) override {}
    void SetUeberlast(const QString&) override {}
    void SetFuelActual(qint64, qint64) override {}
    void SetFuelCapacity(qint64, qint64, qint64) override {}
    void CheckForFuncMemoryRouteCallOff(qint64) override {}
};
struct Keyboard : can::KeyboardReceiver {
    void SetWeichenstellungOfButtons(qint64, qint64) override {}
    // These are the same digits as the first ping list cell, so a reply for this UID concerns both
    // stubs.
    qint64 GetLinkS88UIDInteger() override { return 0x53383801; }
    void SetGeraeteKenner(qint64) override {}
};
struct Mfx : can::MfxWindowReceiver {
    qint64 AnswerAddress() override { return 0x4000; }
    void ResponseToCVDataAvailable(qint64, qint64, qint64) override {}
    void ResponseToWriteMfxCV(qint64, qint64, qint64, bool) override {}
};
struct Devices : can::DevicesWindowReceiver {
    bool IsShown() override { return true; }
    void SetStop(bool) override {}
    void SetGo(bool) override {}
    void SetUeberlast(const QString&) override {}
    void AddSystemStatusReply(qint64, qint64, qint64) override {}
    void AddPingReply(qint64, const QString&, qint64) override {}
    void AddConfigReplyNameSerialNr(qint64, qint64, const QString&, qint64) override {}
    void AddConfigReplyChannelConfig(qint64, qint64, const QByteArray&) override {}
};
struct PingList : can::PingListReceiver {
    // The second row's "0000ZZ" is no hex number, so code reading that cell as one also meets text
    // that does not convert. Cells are indexed directly, so a caller must keep to rows 0 to 1 and
    // columns 0 to 2.
    QString cells[2][3] = {{"53383801", "64", ""}, {"0000ZZ", "", ""}};
    qint64 RowCount() override { return 2; }
    QString CellText(qint64 r, qint64 c) override { return cells[r][c]; }
    void SetCellText(qint64 r, qint64 c, const QString& t) override { cells[r][c] = t; }
};
struct Log : can::TrafficLogReceiver {
    void AddLine(const QString&) override {}
};
struct Application : can::ApplicationReceiver {
    // Stays null until World points it at its keyboard; FindSensorListWindow then returns that one
    // for whatever id is asked.
    Keyboard* sensors = nullptr;
    void CheckCS2ReplyToPing() override {}
    void CheckCS2ReplyToAbfrageStatusDatenKonfiguration() override {}
    void AddPingResult(qint64, qint64) override {}
    can::KeyboardReceiver* FindSensorListWindow(qint64) override { return sensors; }
    // A trap ends the process, so the fuzzer reports a bad name just like a crash. The list name
    // "../x", which an input can select, is there to put this check to work.
    void ResponseToDataAvailable(qint64, const QByteArray& bytes, qint64, const QString& name,
                                 const can::StreamDamage&) override
    {
        // What a receiver may rely on: the name is safe to use as a file name.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
            __builtin_trap();
        (void)bytes;
    }
};

// The receivers hold pointers to sibling members and lambdas that capture this, so a World must
// stay where it was built and must not be copied.
struct World {
    Loco loco;
    Keyboard keyboard;
    Mfx mfx;
    Devices devices;
    PingList ping;
    Log log;
    Application application;
    can::CANReceivers receivers;
    World()
    {
        receivers.addLocoWindow(&loco);
        receivers.addKeyboard(&keyboard);
        // One keyboard stands in for all three roles as well as for the list entry added above.
        receivers.keyboardMM2 = receivers.keyboardDCC = receivers.keyboardMemoryRoutes = &keyboard;
        receivers.addMfxWindow(&mfx);
        receivers.devicesWindow = [this] { return &devices; };
        receivers.pingList = [this] { return &ping; };
        receivers.trafficLog = [this] { return &log; };
        application.sensors = &keyboard;
        receivers.application = &application;
    }
};

// The order matters: application object, then settings store, then the World, each built once on
// the first call and reused for later inputs.
World& world()
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz_can_parser";
    static char* argv[] = {name, nullptr};
    // Kept for the life of the process, as in the program.
    static QCoreApplication* qapp = new QCoreApplication(argc, argv);
    (void)qapp;
    static BaseSettings* store = [] {
        auto* s = new BaseSettings;
        setBaseSettingsStore(s);
        return s;
    }();
    (void)store;
    static World w;
    return w;
}

}

// Built before the first input, so that what lives for the whole process is not taken for
// something an input leaked.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)world();
    return 0;
}

// Byte 0 picks the list name and the rest is a run of length-prefixed frames. For 03 02 AA BB 00
// the name is "0 2", the first frame is AA BB and the second is empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    World& w = world();
    // A fresh parser for each input keeps half-received streams from reaching the next one; only
    // the receivers are shared.
    CANMaster13 can;
    can.SetReceivers(&w.receivers);
    can.Init();
    // Without this return, data[0] below would read past an empty input.
    if (size == 0)
        return 0;
    static const char* const names[] = {"loks", "lokinfo", "gbs-3", "0 2", "../x"};
    can.InitListBuffer(QByteArray(names[data[0] % 5]));
    size_t i = 1;
    while (i < size) {
        // The remainder runs from 0 to 20, so frames fall on both sides of a CAN frame's 13 bytes;
        // a length byte of 34 gives exactly 13.
        const size_t len = data[i] % 21;
        ++i;
        // A length larger than the rest is cut to what is left. As i is at most size here, the
        // subtraction cannot wrap.
        const size_t n = std::min(len, size - i);
        const QByteArray frame(reinterpret_cast<const char*>(data + i), static_cast<int>(n));
        i += n;
        if (can.cdbIsCanDigitalBahnServiceCommand(frame))
            can.cdbParseReply(frame);
        (void)can.IsBootloaderReply(frame);
        (void)can.IsMfxSeek(frame);
        // Unlike cdbParseReply, this gets each frame unfiltered, including empty ones.
        can.ParseReplyTVRL(frame);
    }
    return 0;
}
