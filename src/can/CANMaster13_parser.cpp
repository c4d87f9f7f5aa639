// The reply parser: decodes one received frame and hands its content to the receivers.
#include "base/BaseSettings.h"
#include "can/CANMaster13.h"
#include "can/CANReceivers.h"
#include "can/CANText.h"
#include "platform/PureHelpers.h"

namespace {

// One frame taken apart. Bytes that are absent read as 0, so a zero in d or uid can mean "not
// sent". The handlers must therefore test dlc before they trust a value.
struct Decoded {
    bool response = false;
    int command = 0;
    qint64 hash = 0;
    int dlc = 0;
    int d[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    qint64 uid = 0;
    QByteArray data;   // frame bytes 5..12 as far as present
};

int byteAt(const QByteArray& f, int i)
{
    // The cast matters where char is signed: without it a byte of 0xFF would come out as -1 and
    // spoil the sums built from it.
    return i < f.size() ? static_cast<quint8>(f[i]) : 0;
}

Decoded decode(const QByteArray& f)
{
    Decoded x;
    // The two head bytes are read as one number. Bytes 0x00 0x31 give 49: the odd value means a
    // response, and 49 / 2 = 24 is command 0x18. The remainder by 256 drops the priority bits of
    // byte 0.
    const int id = byteAt(f, 0) * 256 + byteAt(f, 1);
    x.response = (id & 1) != 0;
    x.command = (id / 2) % 256;
    x.hash = byteAt(f, 2) * 256 + byteAt(f, 3);
    x.dlc = byteAt(f, 4);
    for (int i = 0; i < 8; ++i)
        x.d[i] = byteAt(f, 5 + i);
    // D0 to D3 are joined for every command, even where they are no UID: SensorEvent reads them as
    // device and contact, ConfigStream as a length. The 64-bit sum keeps a first byte of 0x80 or
    // more positive.
    for (int i = 0; i < 4; ++i)
        x.uid = x.uid * 256 + x.d[i];
    if (f.size() > 5)
        x.data = f.mid(5, 8);
    return x;
}

// Walks a snapshot of a receiver list; a receiver removed during an earlier call (a window closed
// inside a nested wait) is skipped.
template <class T, class Still, class F>
void forEachLive(const QVector<T*>& list, Still stillThere, F f)
{
    // The copy keeps the loop valid when a call changes the receiver's own list. It copies
    // pointers only and keeps no window alive, which is why each one is looked up again just
    // before its call. Windows added meanwhile are not called in this round.
    const QVector<T*> snapshot = list;
    for (T* r : snapshot)
        if (stillThere(r))
            f(r);
}

}

// Each command family has a function of its own; they share the decoded frame and the receivers.
struct CANMaster13::ReplyParser {
    // These references are valid for one ParseReplyTVRL call. A frame parsed during a nested wait
    // gets its own Decoded and ReplyParser, so x stays unchanged across window calls, while the
    // fields of m may not.
    CANMaster13& m;
    const Decoded& x;
    can::CANReceivers& r;

    template <class F>
    void locoWindows(F f)
    {
        forEachLive(r.locoWindows(), [&](can::LocoWindowReceiver* w) { return r.hasLocoWindow(w); }, f);
    }
    // Both the accessor and the window it returns may be null. It is asked anew at each use, so no
    // pointer is kept over a call that might close the window.
    can::DevicesWindowReceiver* devicesWindow() const { return r.devicesWindow ? r.devicesWindow() : nullptr; }
    // For answers that matter only while the window is on screen. Stop, go and overload use
    // devicesWindow() instead and reach a hidden window too.
    can::DevicesWindowReceiver* shownDevicesWindow() const
    {
        can::DevicesWindowReceiver* w = devicesWindow();
        return (w && w->IsShown()) ? w : nullptr;
    }

    // Speed (0x04), direction (0x05) and function (0x06) of a loco.
    void LocoCommand();
    // System commands (0x00): stop, go, emergency halt, overload, status and device id.
    void SystemCommand();
    // Accessory switching (0x0B) as the keyboards show it.
    void AccessoryCommand();
    // mfx reads (0x07) and writes (0x08): the mfx windows, then the fuel values of the loco windows.
    void MfxReadWrite();
    // The station's own sensor bus, sixteen contacts per frame (0x10).
    void SensorPoll();
    // One sensor of a feedback device (0x11).
    void SensorEvent();
    // Memory routes (0x30).
    void MemoryRoute();
    // Pings (0x18) and bootloader pings (0x1B).
    void Ping();
    // Device descriptions and channel configurations (0x1D), collected over several frames.
    void StatusData();
    // Configuration data streams: the requested name (0x20), then the announce and the packages (0x21).
    void ConfigStream();
};

void CANMaster13::ReplyParser::LocoCommand()
{
    if (!CheckLocalIDisValidVehicleID(x.uid))
        return;
    locoWindows([&](can::LocoWindowReceiver* w) {
        if (w->GetUID() != x.uid)
            return;
        if (x.command == 0x04) {
            // A shorter frame carries no speed. Its absent bytes would read as 0 and show the loco
            // as stopped.
            if (x.dlc < 6)
                return;
            const int v = x.d[4] * 256 + x.d[5];
            // Bus speeds become steps 0 to 126, then percent, with both divisions rounding down.
            // 500 gives step 62 and 49 percent, 1000 gives step 125 and 99 percent, and only
            // values above 1000 reach 100.
            const int step = v <= 7 ? 0 : (v <= 1000 ? v / 8 : 126);
            w->SetSpeed(step * 100 / 126, false);
        } else if (x.command == 0x05) {
            // Direction 0 changes nothing. Of the rest, 3 toggles, 1 passes true, and any other
            // value passes false.
            if (x.dlc < 5 || x.d[4] < 1)
                return;
            if (x.d[4] == 3)
                w->ToggleDirection(false);
            else
                w->SetDirection(x.d[4] == 1, false);
        } else {
            if (x.dlc < 6)
                return;
            w->SetFunc(x.d[4], x.d[5] > 0, false);
        }
    });
}

void CANMaster13::ReplyParser::SystemCommand()
{
    // D4 selects the sub-command. It also reads as 0 when absent, so the exact DLC test in each
    // case keeps a frame with DLC 0 from passing as a stop. The response bit is not tested, so
    // commands and answers are treated alike.
    switch (x.d[4]) {
    case 0x00:
    case 0x01:
        // Only a stop or go for all devices (UID 0) changes the windows; one sent to a single
        // device is ignored.
        if (x.uid != 0 || x.dlc != 5)
            return;
        if (x.d[4] == 0) {
            locoWindows([](can::LocoWindowReceiver* w) { w->SetStop(false); });
            if (auto* dw = devicesWindow())
                dw->SetStop(false);
        } else {
            locoWindows([](can::LocoWindowReceiver* w) { w->SetGo(false); });
            if (auto* dw = devicesWindow())
                dw->SetGo(false);
        }
        return;
    case 0x03:
        if (x.uid == 0 || x.dlc != 5)
            return;
        // A loco's emergency stop halts that loco only.
        locoWindows([&](can::LocoWindowReceiver* w) {
            if (w->GetUID() == x.uid)
                w->SetSpeed(0, false);
        });
        return;
    case 0x0A:
        if (x.dlc != 6)
            return;
        // Every loco window is told, whichever device reported the overload. The UID only decides
        // the text in the devices window.
        locoWindows([](can::LocoWindowReceiver* w) { w->SetUeberlast(QStringLiteral("Booster")); });
        if (auto* dw = devicesWindow()) {
            if (x.uid != 0)
                dw->SetUeberlast(QStringLiteral("Booster: ") + TranslateUIDtoString(x.d[0], x.d[1], x.d[2], x.d[3]));
            else
                dw->SetUeberlast(QStringLiteral("System"));
        }
        return;
    case 0x0B:
        // D5 is the channel and D6-D7 the value, high byte first: 0x01 0x2C is 300. A frame
        // without the value bytes fails the DLC test.
        if (x.uid == 0 || x.dlc != 8)
            return;
        if (auto* dw = shownDevicesWindow())
            dw->AddSystemStatusReply(x.uid, x.d[5], x.d[6] * 256 + x.d[7]);
        return;
    case 0x0C: {
        if (x.uid == 0 || x.dlc != 7)
            return;
        const qint64 id = x.d[5] * 256 + x.d[6];
        forEachLive(r.keyboards(), [&](can::KeyboardReceiver* k) { return r.hasKeyboard(k); },
                    [&](can::KeyboardReceiver* k) {
                        if (k->GetLinkS88UIDInteger() == x.uid)
                            k->SetGeraeteKenner(id);
                    });
        // Fetched only after the keyboards have been called, so the pointer is not held across
        // those calls.
        can::PingListReceiver* list = r.pingList ? r.pingList() : nullptr;
        if (!list)
            return;
        for (const qint64 row : list->RowsOfUid(x.uid))
            list->SetCellText(row, 2, QString::number(id));
        return;
    }
    default:
        return;
    }
}

void CANMaster13::ReplyParser::AccessoryCommand()
{
    // D5 below 1 is the switching-off half of an accessory command and moves nothing on the
    // keyboards. D4 above 3 has no button colour.
    if (x.dlc < 6 || x.uid < 0x3000 || x.d[5] < 1 || x.d[4] > 3)
        return;
    const bool mm2 = x.uid <= 0x37FF;
    // Addresses count from 1 in both ranges: UID 0x3000 is MM2 address 1, 0x37FF is MM2 address
    // 2048, and 0x3800 is DCC address 1.
    const qint64 address = mm2 ? x.uid - 0x3000 + 1 : x.uid - 0x3800 + 1;
    can::KeyboardReceiver* k = mm2 ? r.keyboardMM2 : r.keyboardDCC;
    if (!k)
        return;
    switch (x.d[4]) {
    case 0: k->SetWeichenstellungOfButtonsRed(address); break;
    case 1: k->SetWeichenstellungOfButtonsGreen(address); break;
    case 2: k->SetWeichenstellungOfButtonsYellow(address); break;
    default: k->SetWeichenstellungOfButtonsBlue(address); break;
    }
}

void CANMaster13::ReplyParser::MfxReadWrite()
{
    const bool read = x.command == 0x07;
    // Requests carry no result and are skipped. A write answer needs all eight bytes, because its
    // outcome stands in D7.
    if (!x.response || (!read && x.dlc != 8))
        return;
    // Clearing the low 14 bits leaves 0x4000 only for UIDs 0x4000 to 0x7FFF, so locos of other
    // protocols stop here.
    if ((x.uid & ~qint64(0x3FFF)) != 0x4000)
        return;
    // D4 holds two values: its low two bits are the top of the CV number, its upper six the index.
    // D4 = 0x0E with D5 = 0x10 gives CV 528, index 3.
    const qint64 cv = (x.d[4] & 3) * 256 + x.d[5];
    const qint64 index = x.d[4] >> 2;
    const qint64 value = x.d[6];
    // Without its value byte a read answer is the station's word that the read failed; the byte
    // behind the frame's end is no value.
    const bool readFailed = read && x.dlc < 7;
    forEachLive(r.mfxWindows(), [&](can::MfxWindowReceiver* w) { return r.hasMfxWindow(w); },
                [&](can::MfxWindowReceiver* w) {
                    if (w->AnswerAddress() != x.uid)
                        return;
                    if (readFailed)
                        w->ResponseToCVReadFailed(cv, index);
                    else if (read)
                        w->ResponseToCVDataAvailable(cv, index, value);
                    else
                        w->ResponseToWriteMfxCV(x.uid, cv, index, (x.d[7] & 0xC0) == 0xC0);
                });
    // The fuel values below need a real value byte, so a failed read ends here. Write answers go
    // on, with the written value in D6.
    if (read && x.dlc != 7)
        return;
    locoWindows([&](can::LocoWindowReceiver* w) {
        if (w->GetUID() != x.uid)
            return;
        // Other CVs share these low bytes (0x191, 0x291, ...) and are no fuel values.
        if (cv == 0x91)
            w->SetFuelActual(index - 1, value);
        else if (cv == 0x92 && index >= 1)
            w->SetFuelCapacity((index - 1) / 2, value, index);
    });
}

void CANMaster13::ReplyParser::SensorPoll()
{
    if (x.dlc != 7 || baseSettings().gSyntaxCS2IgnoreSensorEvents || !r.application)
        return;
    can::KeyboardReceiver* k = r.application->FindSensorListWindow(0);
    if (!k)
        return;
    // The check inside the loop works only for a window that is in the keyboard list. For one that
    // was never listed it would end the loop after the first contact, so it is applied only if the
    // window was found there at the start.
    const bool registered = r.hasKeyboard(k);
    int word = x.d[5] * 256 + x.d[6];
    for (int c = 1; c <= 16; ++c) {
        // The lowest bit is the module's first contact. With D4 = 2 the frame covers contacts 33
        // to 48, and a word of 0x0005 sets 33 and 35 and clears the other fourteen.
        const qint64 contact = qint64(x.d[4]) * 16 + c;
        if (word & 1)
            k->SetWeichenstellungOfButtonsYellow(contact);
        else
            k->SetWeichenstellungOfButtonsInvalid(contact);
        word /= 2;
        // A contact call may close the sensor list inside a nested wait.
        if (registered && !r.hasKeyboard(k))
            return;
    }
}

void CANMaster13::ReplyParser::SensorEvent()
{
    if (x.dlc != 8 || baseSettings().gSyntaxCS2IgnoreSensorEvents || !r.application)
        return;
    const qint64 device = x.d[0] * 256 + x.d[1];
    const qint64 contact = x.d[2] * 256 + x.d[3];
    can::KeyboardReceiver* k = r.application->FindSensorListWindow(device);
    if (!k)
        return;
    // D5 alone decides the state shown; D4 is not read.
    if (x.d[5] >= 1)
        k->SetWeichenstellungOfButtonsYellow(contact);
    else
        k->SetWeichenstellungOfButtonsInvalid(contact);
}

void CANMaster13::ReplyParser::MemoryRoute()
{
    if (x.dlc != 6 || x.uid < 1)
        return;
    const qint64 route = x.uid;
    const int state = x.d[4];
    if (can::KeyboardReceiver* k = r.keyboardMemoryRoutes) {
        switch (state) {
        case 0: k->SetWeichenstellungOfButtonsRed(route); break;
        case 1: k->SetWeichenstellungOfButtonsGreen(route); break;
        case 2: k->SetWeichenstellungOfButtonsYellow(route); break;
        case 5:
        case 254: k->SetWeichenstellungOfButtonsBlue(route); break;
        default: k->SetWeichenstellungOfButtonsInvalid(route); break;
        }
    }
    // These states leave the loco windows alone. Any other, such as 0, is passed on to them, even
    // when no route keyboard is open.
    if (state == 1 || state == 2 || state == 5 || state == 254)
        return;
    locoWindows([&](can::LocoWindowReceiver* w) { w->CheckForFuncMemoryRouteCallOff(route); });
}

void CANMaster13::ReplyParser::Ping()
{
    // Only a plain ping with a hash other than 0 is answered, and only if the setting allows it. A
    // bootloader ping request gets no reply and fails the response test below.
    if (x.command == 0x18 && x.dlc == 0 && x.hash != 0 && !x.response) {
        if (baseSettings().gSyntaxCS2ReplyToPing && r.application)
            r.application->CheckCS2ReplyToPing();
        return;
    }
    if (x.dlc != 8 || !x.response || x.uid == 0)
        return;
    const QString version = QString::number(x.d[4]) + QLatin1Char('.') + QString::number(x.d[5]);
    const qint64 type = x.d[6] * 256 + x.d[7];
    // The first device to answer is kept until the fields are reset. Later answers still reach the
    // window and the application.
    if (m.pDeviceUID <= 0) {
        m.pDeviceUID = x.uid;
        m.pDeviceSWversion = version;
        m.pDeviceType = type;
    }
    if (auto* dw = shownDevicesWindow())
        dw->AddPingReply(x.uid, version, type);
    if (r.application)
        r.application->AddPingResult(x.uid, type);
}

void CANMaster13::ReplyParser::StatusData()
{
    if (!x.response) {
        // Only a request for description index 0 sent to the program's own UID is answered.
        if (x.dlc == 5 && x.d[4] == 0 && x.uid == m.pCS2LocalID && baseSettings().gSyntaxCS2ReplyToPing && r.application)
            r.application->CheckCS2ReplyToAbfrageStatusDatenKonfiguration();
        return;
    }
    if (x.dlc >= 8) {
        // In data packets the hash field tells one packet from the next, so a packet with the same
        // number as the last one is dropped as a repeat. Packets are joined in order of arrival,
        // not sorted.
        if (x.hash == m.pStatusDatenHashNumber)
            return;
        m.pStatusDatenHashNumber = x.hash;
        // Built from the decoded bytes so that a short frame still adds exactly eight. The fixed
        // offsets used below depend on that.
        QByteArray eight(8, '\0');
        for (int i = 0; i < 8; ++i)
            eight[i] = static_cast<char>(x.d[i]);
        m.pStatusDatenBuffer.append(eight);
        return;
    }
    // The closing frame has DLC 5 or 6 and names the device and index that the collected packets
    // belong to.
    if (x.dlc != 5 && x.dlc != 6)
        return;
    const int index = x.d[4];
    if (index == 0 && m.pStatusDatenBuffer.isEmpty())
        return;
    // The buffer is taken and cleared before any window is called, because frames parsed during a
    // nested wait would append to it. Resetting the number lets the next description start with
    // the same one.
    const QByteArray b = m.pStatusDatenBuffer;
    m.pStatusDatenBuffer.clear();
    m.pStatusDatenHashNumber = 0;
    if (index != 0) {
        if (auto* dw = shownDevicesWindow())
            dw->AddConfigReplyChannelConfig(x.uid, index, b);
        return;
    }
    // There is no range check here, so each use tests the size first. Byte 0 exists because an
    // empty buffer has already returned for index 0.
    auto at = [&](int i) { return static_cast<quint8>(b[i]); };
    const qint64 channels = at(0);
    qint64 serial = 0;
    // Bytes 4 to 7, high byte first: 00 00 04 D2 is serial number 1234. The article number follows
    // in bytes 8 to 15, and the name from 16 up to its NUL.
    for (int i = 4; i < 8 && i < b.size(); ++i)
        serial = serial * 256 + at(i);
    QByteArray article;
    for (int i = 8; i < 16 && i < b.size() && at(i) != 0; ++i)
        article.append(b[i]);
    QByteArray name;
    for (int i = 16; i < b.size() && at(i) != 0; ++i)
        name.append(b[i]);
    const bool nameEmpty = b.size() <= 16 || at(16) == 0;
    // A description of just eight bytes has no article field at all, so this is false and the
    // entry is still shown with its channels and serial number.
    const bool articleNul = b.size() > 8 && at(8) == 0;
    if (nameEmpty && articleNul)
        return;
    const QString text =
        can::decodeStationText(name) + QStringLiteral(" [") + can::decodeStationText(article) + QStringLiteral("]");
    if (auto* dw = shownDevicesWindow())
        dw->AddConfigReplyNameSerialNr(x.uid, channels, text, serial);
}

void CANMaster13::ReplyParser::ConfigStream()
{
    if (x.command == 0x20) {
        // Only the answer readies the receiver here; for the program's own request
        // GetConfigDataList has already done so.
        if (x.response)
            m.InitListBuffer(x.data);
        return;
    }
    // The DLC tells the two kinds apart. In an announce D0 to D3 are the length and D4-D5 the CRC,
    // so 00 00 01 2C announces 300 bytes.
    if (x.dlc == 6 || x.dlc == 7)
        m.StreamAnnounce(x.uid, x.d[4] * 256 + x.d[5]);
    else if (x.dlc == 8)
        m.StreamPackage(x.data);
}

// Picks the handler by command number alone and ignores unknown commands. Each handler checks DLC,
// response bit and UID as far as it needs them.
void CANMaster13::ParseReplyTVRL(const QByteArray& frame)
{
    const Decoded x = decode(frame);
    ReplyParser p{*this, x, Receivers()};
    switch (x.command) {
    case 0x04:
    case 0x05:
    case 0x06: p.LocoCommand(); return;
    case 0x00: p.SystemCommand(); return;
    case 0x0B: p.AccessoryCommand(); return;
    case 0x07:
    case 0x08: p.MfxReadWrite(); return;
    case 0x10: p.SensorPoll(); return;
    case 0x11: p.SensorEvent(); return;
    case 0x30: p.MemoryRoute(); return;
    case 0x18:
    case 0x1B: p.Ping(); return;
    case 0x1D: p.StatusData(); return;
    case 0x20:
    case 0x21: p.ConfigStream(); return;
    default: return;
    }
}

// ---- special frames ----------------------------------------------------------------------------

bool CANMaster13::cdbIsCanDigitalBahnServiceCommand(const QByteArray& frame)
{
    if (frame.size() < 4)
        return false;
    // Tests the same three bits that cdbClassifyReply calls marker: binary 10 at the end of byte 2
    // and 1 at the top of byte 3, together 5.
    return (static_cast<quint8>(frame[2]) & 3) == 2 && (static_cast<quint8>(frame[3]) & 0x80) == 0x80;
}

bool CANMaster13::IsBootloaderReply(const QByteArray& frame)
{
    // A prefix that is not exactly two bytes long matches no frame.
    return frame.size() >= 2 && pCS2BootloaderReplyPrefix.size() == 2 && frame.left(2) == pCS2BootloaderReplyPrefix;
}

bool CANMaster13::IsMfxSeek(const QByteArray& frame)
{
    // Ten bytes are needed because D4, at position 9, is read below without a further check.
    if (frame.size() < 10)
        return false;
    const QByteArray head = frame.left(2);
    const bool prefix = (pCS2MfxSeekPrefix.size() == 2 && head == pCS2MfxSeekPrefix) ||
                        (pCS2MfxSeekReplyPrefix.size() == 2 && head == pCS2MfxSeekReplyPrefix);
    return prefix && static_cast<quint8>(frame[9]) == 0x30;
}

CANMaster13::CdbReply CANMaster13::cdbClassifyReply(const QByteArray& frame)
{
    const int b0 = byteAt(frame, 0), b1 = byteAt(frame, 1), b2 = byteAt(frame, 2), b3 = byteAt(frame, 3);
    // The group number is spread over the head: one bit from byte 0, three from byte 1 and four
    // from byte 2. Bytes 00 01 D2 80 give selector 13, service 0, response set and marker 5, which
    // is a ping answer.
    const int highGroup = ((b0 & 1) << 3) | ((b1 >> 5) & 7);
    const int service = (b1 >> 1) & 0x0F;
    const bool response = (b1 & 1) != 0;
    const int lowGroup = (b2 >> 4) & 0x0F;
    const int marker = ((b2 & 3) << 1) | ((b3 >> 7) & 1);
    const int selector = highGroup * 16 + lowGroup;
    if (marker != 5 || !response)
        return CdbReply::None;
    if (service == 0 && selector == 13)
        return CdbReply::PingAnswer;
    if (service == 2) {
        // For service 2 the selector is not tested; D1 alone tells the two answers apart.
        const int d1 = byteAt(frame, 6);
        if (d1 == 0x01)
            return CdbReply::FirmwareVersion;
        if (d1 == 0x10)
            return CdbReply::DeviceId;
    }
    return CdbReply::None;
}

void CANMaster13::cdbParseReply(const QByteArray& frame)
{
    // The modules' answers are recognised but nothing in the program shows them yet.
    (void)cdbClassifyReply(frame);
}
