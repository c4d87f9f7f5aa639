/*
 * Gives tests receivers that record the calls made on them as text in one shared log. Since
 * several receivers can write to the same Log, the list also shows the order of calls between
 * them, and a test can compare it with the strings it expects. Most questions a receiver is asked
 * are answered from plain fields the test sets and leave no entry. Each receiver keeps a reference
 * to its Log, so the Log has to outlive it. Two helpers turn frames into readable hex and back.
 */
#pragma once
#include <QStringList>

#include "can/CANMaster13.h"
#include "can/CANReceivers.h"
#include "can/CANText.h"

// Receivers that write every call they get into one list, as "who.Method(args)".
namespace canfakes {

// Upper case with a space between bytes, so 0x0E 0x12 gives "0E 12". An empty array gives an empty
// text, which is how tests see a refused frame.
inline QString hex(const QByteArray& b)
{
    return QString::fromLatin1(b.toHex(' ')).toUpper();
}

// Takes hex in either case, with or without spaces: "00 31 bb" becomes three bytes.
inline QByteArray frame(const char* hexText)
{
    return QByteArray::fromHex(QByteArray(hexText).replace(' ', ""));
}

struct Log {
    QStringList calls;
    void add(const QString& s) { calls.append(s); }
};

// GetUID() answers from uid without logging. Flags appear as 1 or 0, so SetSpeed(500, true) on a
// loco named "A" is logged as "A.SetSpeed(500,1)".
struct Loco : can::LocoWindowReceiver {
    Log& log;
    QString name;
    qint64 uid;
    Loco(Log& l, QString n, qint64 u) : log(l), name(std::move(n)), uid(u) {}
    qint64 GetUID() override { return uid; }
    void SetSpeed(qint64 p, bool s) override { log.add(QStringLiteral("%1.SetSpeed(%2,%3)").arg(name).arg(p).arg(s)); }
    void SetDirection(bool d, bool s) override { log.add(QStringLiteral("%1.SetDirection(%2,%3)").arg(name).arg(d).arg(s)); }
    void ToggleDirection(bool s) override { log.add(QStringLiteral("%1.ToggleDirection(%2)").arg(name).arg(s)); }
    void SetFunc(qint64 n, bool on, bool s) override
    {
        log.add(QStringLiteral("%1.SetFunc(%2,%3,%4)").arg(name).arg(n).arg(on).arg(s));
    }
    void SetStop(bool s) override { log.add(QStringLiteral("%1.SetStop(%2)").arg(name).arg(s)); }
    void SetGo(bool s) override { log.add(QStringLiteral("%1.SetGo(%2)").arg(name).arg(s)); }
    // Passing both texts to one arg() fills them in a single pass, so a "%1" inside the message is
    // kept as it is.
    void SetUeberlast(const QString& t) override { log.add(QStringLiteral("%1.SetUeberlast(%2)").arg(name, t)); }
    void SetFuelActual(qint64 f, qint64 v) override { log.add(QStringLiteral("%1.SetFuelActual(%2,%3)").arg(name).arg(f).arg(v)); }
    void SetFuelCapacity(qint64 f, qint64 v, qint64 i) override
    {
        log.add(QStringLiteral("%1.SetFuelCapacity(%2,%3,%4)").arg(name).arg(f).arg(v).arg(i));
    }
    // Logged under the shorter name RouteCallOff, which is what expected strings have to use.
    void CheckForFuncMemoryRouteCallOff(qint64 r) override
    {
        log.add(QStringLiteral("%1.RouteCallOff(%2)").arg(name).arg(r));
    }
};

// linkS88 is the answer to GetLinkS88UIDInteger() and is 0 unless the test gives another value.
// Button presses are logged as Button, not under the method's name.
struct Keyboard : can::KeyboardReceiver {
    Log& log;
    QString name;
    qint64 linkS88 = 0;
    Keyboard(Log& l, QString n, qint64 s88 = 0) : log(l), name(std::move(n)), linkS88(s88) {}
    void SetWeichenstellungOfButtons(qint64 a, qint64 c) override
    {
        log.add(QStringLiteral("%1.Button(%2,%3)").arg(name).arg(a).arg(c));
    }
    qint64 GetLinkS88UIDInteger() override { return linkS88; }
    void SetGeraeteKenner(qint64 id) override { log.add(QStringLiteral("%1.SetGeraeteKenner(%2)").arg(name).arg(id)); }
};

// CV numbers, values and local IDs are logged in lower-case hex without a prefix, but the index is
// decimal. CV 0x12A, index 2, value 0x55 on "m" gives "m.Read(12a,2,55)".
struct Mfx : can::MfxWindowReceiver {
    Log& log;
    QString name;
    qint64 localId;
    Mfx(Log& l, QString n, qint64 id) : log(l), name(std::move(n)), localId(id) {}
    qint64 AnswerAddress() override { return localId; }
    void ResponseToCVDataAvailable(qint64 cv, qint64 i, qint64 v) override
    {
        log.add(QStringLiteral("%1.Read(%2,%3,%4)").arg(name).arg(cv, 0, 16).arg(i).arg(v, 0, 16));
    }
    void ResponseToCVReadFailed(qint64 cv, qint64 i) override
    {
        log.add(QStringLiteral("%1.ReadFailed(%2,%3)").arg(name).arg(cv, 0, 16).arg(i));
    }
    void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 i, bool ok) override
    {
        log.add(QStringLiteral("%1.Write(%2,%3,%4,%5)").arg(name).arg(loc, 0, 16).arg(cv, 0, 16).arg(i).arg(ok));
    }
};

// Entries start with a fixed "dev", so two of these on one Log cannot be told apart. UIDs are in
// lower-case hex, the other numbers in decimal.
struct Devices : can::DevicesWindowReceiver {
    Log& log;
    // The answer to IsShown(); a test clears it to act as a closed window.
    bool shown = true;
    explicit Devices(Log& l) : log(l) {}
    bool IsShown() override { return shown; }
    void SetStop(bool s) override { log.add(QStringLiteral("dev.SetStop(%1)").arg(s)); }
    void SetGo(bool s) override { log.add(QStringLiteral("dev.SetGo(%1)").arg(s)); }
    void SetUeberlast(const QString& t) override { log.add(QStringLiteral("dev.SetUeberlast(%1)").arg(t)); }
    void AddSystemStatusReply(qint64 u, qint64 c, qint64 v) override
    {
        log.add(QStringLiteral("dev.Status(%1,%2,%3)").arg(u, 0, 16).arg(c).arg(v));
    }
    void AddPingReply(qint64 u, const QString& v, qint64 t) override
    {
        log.add(QStringLiteral("dev.Ping(%1,%2,%3)").arg(u, 0, 16).arg(v).arg(t));
    }
    void AddConfigReplyNameSerialNr(qint64 u, qint64 c, const QString& t, qint64 s) override
    {
        log.add(QStringLiteral("dev.Name(%1,%2,%3,%4)").arg(u, 0, 16).arg(c).arg(t).arg(s));
    }
    // The payload goes through hex(), so it is upper case while the UID is not:
    // "dev.Channel(47437b11,1,0A FF)".
    void AddConfigReplyChannelConfig(qint64 u, qint64 i, const QByteArray& b) override
    {
        log.add(QStringLiteral("dev.Channel(%1,%2,%3)").arg(u, 0, 16).arg(i).arg(hex(b)));
    }
};

// A small table the test fills through rows before use. Only changes are logged; reading the row
// count or a cell is not.
struct PingList : can::PingListReceiver {
    Log& log;
    QVector<QStringList> rows;
    explicit PingList(Log& l) : log(l) {}
    qint64 RowCount() override { return rows.size(); }
    // A column past the end of its row reads as an empty text, but the row itself has to exist.
    QString CellText(qint64 r, qint64 c) override { return rows[int(r)].value(int(c)); }
    void SetCellText(qint64 r, qint64 c, const QString& t) override
    {
        // Unlike reading, writing needs the column to exist already, so rows must be filled to
        // their full width first.
        rows[int(r)][int(c)] = t;
        log.add(QStringLiteral("ping.Set(%1,%2,%3)").arg(r).arg(c).arg(t));
    }
};

struct TrafficLog : can::TrafficLogReceiver {
    Log& log;
    explicit TrafficLog(Log& l) : log(l) {}
    void AddLine(const QString& t) override { log.add(QStringLiteral("log: ") + t); }
};

struct Application : can::ApplicationReceiver {
    Log& log;
    // What FindSensorListWindow() returns for any id; null means that no such window is open. The
    // search is logged either way.
    Keyboard* sensorList = nullptr;
    QVector<QPair<QString, QString>> files;   // name, text
    explicit Application(Log& l) : log(l) {}
    void CheckCS2ReplyToPing() override { log.add(QStringLiteral("app.ReplyToPing")); }
    void CheckCS2ReplyToAbfrageStatusDatenKonfiguration() override { log.add(QStringLiteral("app.ReplyToDescription")); }
    void AddPingResult(qint64 u, qint64 t) override { log.add(QStringLiteral("app.AddPingResult(%1,%2)").arg(u, 0, 16).arg(t)); }
    can::KeyboardReceiver* FindSensorListWindow(qint64 id) override
    {
        log.add(QStringLiteral("app.FindSensorList(%1)").arg(id));
        return sensorList;
    }
    // Filled together with files, so damages[i] belongs to files[i].
    QVector<can::StreamDamage> damages;   // one per file
    void ResponseToDataAvailable(qint64 code, const QByteArray& bytes, qint64 kind, const QString& name,
                                 const can::StreamDamage& damage) override
    {
        const QString text = can::decodeStationText(bytes);
        // The size is counted after decoding, so it is the number of characters in the text and
        // can differ from bytes.size().
        log.add(QStringLiteral("app.File(%1,%2,%3,%4 bytes)").arg(code).arg(kind).arg(name).arg(text.size()));
        files.append({name, text});
        damages.append(damage);
    }
};

}
