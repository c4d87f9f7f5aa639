#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <functional>

// What the reply parser (CANMaster13::ParseReplyTVRL) hands received frames to.
//
// The parser never includes a window header. Every window (or the application object) that wants
// to hear from the bus implements one of the small abstract classes below and registers itself
// with a CANReceivers registry, usually the program-wide one, CANReceivers::instance():
//
//   - many-instance windows (loco windows, keyboards, mfx windows) call addXxx() when they are
//     created and removeXxx() in their destructor;
//   - single-instance windows (devices window, set-up window's ping list, traffic log) are reached
//     through an accessor function that the application object installs; the accessor may create
//     the window hidden, exactly as the window's own instance accessor does;
//   - the application object installs itself as the `application` receiver.
//
// A receiver that has not been registered is simply absent: the parser skips it silently. Tests
// register fakes on a registry of their own and give it to the parser with
// CANMaster13::SetReceivers().
//
// Re-entrancy: a receiver method may run a nested wait (the event loop turns, more frames are
// parsed, windows close). The parser therefore walks a snapshot of each list and skips any receiver
// that was removed in the meantime, so a removeXxx() from a destructor during a walk is safe.
// Every method that has a `send` argument is called with send = false: showing a received value
// must never send it back to the bus.

namespace can {

// A loco control window (WindowControlLoco).
class LocoWindowReceiver {
public:
    virtual ~LocoWindowReceiver() = default;
    // UID of the loco the window shows, -1 when none.
    virtual qint64 GetUID() = 0;
    // percent 0..100
    virtual void SetSpeed(qint64 percent, bool send) = 0;
    // true: the direction the station calls 1 (forward), false: 2
    virtual void SetDirection(bool direction, bool send) = 0;
    virtual void ToggleDirection(bool send) = 0;
    // number 0..255 as received; the window ignores numbers above 63
    virtual void SetFunc(qint64 number, bool on, bool send) = 0;
    virtual void SetStop(bool send) = 0;
    virtual void SetGo(bool send) = 0;
    // booster overload; the text is not displayed by a loco window
    virtual void SetUeberlast(const QString& text) = 0;
    // fuel 0..2 (others ignored by the window), value 0..255
    virtual void SetFuelActual(qint64 fuel, qint64 value) = 0;
    // odd index: high byte of the capacity, even index: low byte
    virtual void SetFuelCapacity(qint64 fuel, qint64 value, qint64 index) = 0;
    // switch off, without sending, every function button bound to that memory route
    virtual void CheckForFuncMemoryRouteCallOff(qint64 route) = 0;
};

// An accessory keyboard, memory-route keyboard or sensor list (WindowKeyboard).
class KeyboardReceiver {
public:
    virtual ~KeyboardReceiver() = default;
    // code: 0 green, 1 red, 2 yellow, 3 blue, -1 invalid; addresses the keyboard lacks are ignored
    virtual void SetWeichenstellungOfButtons(qint64 address, qint64 code) = 0;
    virtual void SetWeichenstellungOfButtonsRed(qint64 address) { SetWeichenstellungOfButtons(address, 1); }
    virtual void SetWeichenstellungOfButtonsGreen(qint64 address) { SetWeichenstellungOfButtons(address, 0); }
    virtual void SetWeichenstellungOfButtonsYellow(qint64 address) { SetWeichenstellungOfButtons(address, 2); }
    virtual void SetWeichenstellungOfButtonsBlue(qint64 address) { SetWeichenstellungOfButtons(address, 3); }
    virtual void SetWeichenstellungOfButtonsInvalid(qint64 address) { SetWeichenstellungOfButtons(address, -1); }
    // LinkS88 UID stored in the keyboard, 0 when none
    virtual qint64 GetLinkS88UIDInteger() = 0;
    virtual void SetGeraeteKenner(qint64 id) = 0;
};

// The mfx programming window (WindowMfxProgramming).
class MfxWindowReceiver {
public:
    virtual ~MfxWindowReceiver() = default;
    // the decoder address the window last accepted (0x4000..0x7FFF), -1 when none; asking has no
    // side effects (the window's own GetLocalID normalises its field and reports errors, which
    // must not happen for every frame that passes)
    virtual qint64 AnswerAddress() = 0;
    // cv 0..1023, index 0..63, value 0..255
    virtual void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) = 0;
    // a read answer that carries no value byte: the station could not read the decoder (or the
    // frame came short); there is no value to show or keep
    virtual void ResponseToCVReadFailed(qint64 /*cv*/, qint64 /*index*/) {}
    virtual void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok) = 0;
};

// The station devices window (WindowCS2Specials).
class DevicesWindowReceiver {
public:
    virtual ~DevicesWindowReceiver() = default;
    // whether the window exists and is visible; measured values and descriptions only go to a
    // shown window
    virtual bool IsShown() = 0;
    virtual void SetStop(bool send) = 0;
    virtual void SetGo(bool send) = 0;
    virtual void SetUeberlast(const QString& text) = 0;
    virtual void AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value) = 0;
    virtual void AddPingReply(qint64 uid, const QString& versionText, qint64 deviceType) = 0;
    virtual void AddConfigReplyNameSerialNr(qint64 uid, qint64 channelCount, const QString& descriptionText,
                                            qint64 serialNumber) = 0;
    virtual void AddConfigReplyChannelConfig(qint64 uid, qint64 index, const QByteArray& channelBytes) = 0;
};

// The set-up window's ping list (WindowUDPSetup.ListBoxPingResults): column 0 the UID as
// hexadecimal text, column 1 the device type, column 2 the device id.
class PingListReceiver {
public:
    virtual ~PingListReceiver() = default;
    virtual qint64 RowCount() = 0;
    virtual QString CellText(qint64 row, qint64 column) = 0;
    virtual void SetCellText(qint64 row, qint64 column, const QString& text) = 0;
    // The rows whose UID reads as `uid`. This reads every row; a list that keeps an index of its
    // UIDs answers without, so that an answer costs the same however many devices are listed.
    virtual QVector<qint64> RowsOfUid(qint64 uid);
};

// The traffic log (channels::TrafficLog).
class TrafficLogReceiver {
public:
    virtual ~TrafficLogReceiver() = default;
    // one line behind the time stamp; the log splits at line breaks
    virtual void AddLine(const QString& text) = 0;
};

// What the checks of a completed stream found wrong with it. A stream that can still be read is
// delivered as it arrived all the same; the receiver tells the user, who may otherwise save the
// damaged table over a good file. One that cannot is delivered without text, with the reason it
// was dropped, so that the user learns why the file asked for never came.
struct StreamDamage {
    // The CRC word of the announce does not match the data received.
    bool crcMismatch = false;
    quint16 announcedCrc = 0;
    quint16 receivedCrc = 0;
    // The last package carries data beyond the announced length, where a sender puts only the
    // bytes that fill it up: more data follows than was announced, and the file is cut.
    bool longerThanAnnounced = false;
    qint64 announcedLength = 0;

    enum class Dropped {
        No,
        AnnouncedTooLarge,   // announcedLength is beyond any station file
        CannotUnpack,        // the packed data is cut or garbled
        DeclaredTooLarge,    // declaredSize is beyond any station file
        SizeMismatch,        // the data unpacked to unpackedSize bytes, not declaredSize
        LinkClosed,          // the link closed after receivedLength of announcedLength bytes
    };
    Dropped dropped = Dropped::No;
    qint64 declaredSize = 0;
    qint64 unpackedSize = 0;
    qint64 receivedLength = 0;

    bool any() const { return crcMismatch || longerThanAnnounced || dropped != Dropped::No; }
};

// The application object's part of the bus traffic.
class ApplicationReceiver {
public:
    virtual ~ApplicationReceiver() = default;
    // send the program's ping answer through the active channel
    virtual void CheckCS2ReplyToPing() = 0;
    // send the program's five-frame device description through the active channel
    virtual void CheckCS2ReplyToAbfrageStatusDatenKonfiguration() = 0;
    // enter a device that answered a ping in the ping list
    virtual void AddPingResult(qint64 uid, qint64 deviceType) = 0;
    // the sensor-list keyboard of that feedback device, opened when none exists; nullptr when
    // none can be had
    virtual KeyboardReceiver* FindSensorListWindow(qint64 deviceId) = 0;
    // a configuration file received completely as a stream: code 200, kind 6 (a file); `name` is
    // the stream's file name, already made safe for use as a window title or file name; `damage`
    // what the stream's checks found wrong (nothing for a sound stream); a dropped stream comes
    // with no bytes. The bytes are the file's as the station wrote them, in whatever encoding.
    virtual void ResponseToDataAvailable(qint64 code, const QByteArray& bytes, qint64 kind, const QString& name,
                                         const StreamDamage& damage) = 0;
};

class CANReceivers {
public:
    // The program-wide registry that every CANMaster13 uses unless given another.
    static CANReceivers& instance();

    void addLocoWindow(LocoWindowReceiver* r);
    void removeLocoWindow(LocoWindowReceiver* r);
    void addKeyboard(KeyboardReceiver* r);
    // also clears the MM2, DCC and memory-route slots that point at it
    void removeKeyboard(KeyboardReceiver* r);
    void addMfxWindow(MfxWindowReceiver* r);
    void removeMfxWindow(MfxWindowReceiver* r);

    const QVector<LocoWindowReceiver*>& locoWindows() const { return pLocoWindows; }
    const QVector<KeyboardReceiver*>& keyboards() const { return pKeyboards; }
    const QVector<MfxWindowReceiver*>& mfxWindows() const { return pMfxWindows; }
    bool hasLocoWindow(LocoWindowReceiver* r) const { return pLocoWindows.contains(r); }
    bool hasKeyboard(KeyboardReceiver* r) const { return pKeyboards.contains(r); }
    bool hasMfxWindow(MfxWindowReceiver* r) const { return pMfxWindows.contains(r); }

    // The keyboards the application object holds (App.gWindowKeyboardMM2, ...), nullptr when
    // they do not exist. They need not be in the keyboards() list, but usually are.
    KeyboardReceiver* keyboardMM2 = nullptr;
    KeyboardReceiver* keyboardDCC = nullptr;
    KeyboardReceiver* keyboardMemoryRoutes = nullptr;

    // Single-instance accessors; empty function or nullptr result = absent.
    std::function<DevicesWindowReceiver*()> devicesWindow;
    std::function<PingListReceiver*()> pingList;
    std::function<TrafficLogReceiver*()> trafficLog;

    ApplicationReceiver* application = nullptr;

    // Forget every receiver (tests).
    void clear();

private:
    QVector<LocoWindowReceiver*> pLocoWindows;
    QVector<KeyboardReceiver*> pKeyboards;
    QVector<MfxWindowReceiver*> pMfxWindows;
};

}
