/*
 * Simulates the configuration memory of one decoder behind the station. A request addressed to it
 * is recorded and announced through asked(), then its answers are built and queued. They leave
 * through pump(), driven by a single-shot timer, or wait in a separate list until releaseHeld()
 * moves them over. The switches are read at different points of this path, so changing one can
 * affect answers already queued.
 */
#include "SimMfxDecoder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {
constexpr quint8 kReadConfig = 0x07;
constexpr quint8 kWriteConfig = 0x08;

quint32 uidOf(const QByteArray& f)
{
    return (quint32(quint8(f[5])) << 24) | (quint32(quint8(f[6])) << 16) | (quint32(quint8(f[7])) << 8) |
           quint32(quint8(f[8]));
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, 0);
    b[0] = char(v >> 24);
    b[1] = char(v >> 16);
    b[2] = char(v >> 8);
    b[3] = char(v);
    return b;
}

// Packs the index above the ten bits of the CV number: CV 3 at index 2 gives 2 * 1024 + 3 = 2051,
// or 0x0803.
QByteArray cvWord(int cv, int index)
{
    const int w = (index << 10) | (cv & 0x3FF);
    QByteArray b(2, 0);
    b[0] = char(w >> 8);
    b[1] = char(w);
    return b;
}
}

SimMfxDecoder::SimMfxDecoder(QObject* parent)
    : QObject(parent), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &SimMfxDecoder::pump);
}

bool SimMfxDecoder::loadImage(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    return loadImageJson(f.readAll(), error);
}

bool SimMfxDecoder::loadImageJson(const QByteArray& json, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (!doc.isObject())
        return fail(QStringLiteral("not a decoder image: %1").arg(pe.errorString()));
    const QJsonObject root = doc.object();
    const qint64 a = root.value(QStringLiteral("address")).toInteger(-1);
    // Masking off the low 14 bits leaves the range 0x4000 to 0x7FFF: 0x4005 passes, and a missing
    // address, read as -1, does not.
    if ((a & ~qint64(0x3FFF)) != 0x4000)
        return fail(QStringLiteral("address is not an mfx address"));
    // Filled apart from the live memory, so a bad image leaves the address and the old contents
    // untouched.
    QMap<int, QByteArray> mem;
    const QJsonObject cvs = root.value(QStringLiteral("cvs")).toObject();
    for (auto it = cvs.begin(); it != cvs.end(); ++it) {
        bool ok = false;
        const int cv = it.key().toInt(&ok);
        if (!ok || cv < 0 || cv > 1023)
            return fail(QStringLiteral("bad cv %1").arg(it.key()));
        QByteArray bytes;
        for (const QJsonValue& v : it.value().toArray()) {
            if (v.isString()) {
                bytes += v.toString().toUtf8();
            } else {
                const int b = v.toInt(-1);
                if (b < 0 || b > 255)
                    return fail(QStringLiteral("bad byte in cv %1").arg(cv));
                bytes += char(b);
            }
        }
        if (bytes.size() > 64)
            return fail(QStringLiteral("cv %1 holds more than 64 bytes").arg(cv));
        mem.insert(cv, bytes);
    }
    address = a;
    memory_ = mem;
    return true;
}

void SimMfxDecoder::attach(StationSim& station)
{
    station_ = &station;
    station.addHandler([this](StationSim& s, const QByteArray& f, StationSim::Transport from) {
        return handle(s, f, from);
    });
}

quint8 SimMfxDecoder::byte(int cv, int index) const
{
    const QByteArray b = memory_.value(cv);
    return index >= 0 && index < b.size() ? quint8(b[index]) : 0;
}

void SimMfxDecoder::setByte(int cv, int index, quint8 value)
{
    if (cv < 0 || cv > 1023 || index < 0 || index > 63)
        return;
    QByteArray& b = memory_[cv];
    // Grows the CV just far enough: writing index 5 of an empty CV makes six bytes, the first five
    // zero.
    if (b.size() <= index)
        b.append(QByteArray(index + 1 - b.size(), 0));
    b[index] = char(value);
}

// Bytes that would land past index 63 are dropped by setByte.
void SimMfxDecoder::setBytes(int cv, int firstIndex, const QByteArray& bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        setByte(cv, firstIndex + i, quint8(bytes[i]));
}

bool SimMfxDecoder::handle(StationSim& s, const QByteArray& f, StationSim::Transport from)
{
    if (f.size() != 13 || (quint8(f[1]) & 1))
        return false;
    const quint8 command = quint8(f[1]) >> 1;
    const int dlc = quint8(f[4]);
    // Both commands need the uid, the CV word and one more byte, hence at least 7 data bytes.
    if ((command != kReadConfig && command != kWriteConfig) || dlc < 7 || uidOf(f) != quint32(address))
        return false;
    const int word = (quint8(f[9]) << 8) | quint8(f[10]);
    const int cv = word & 0x3FF;
    const int index = word >> 10;
    if (command == kReadConfig) {
        const int count = quint8(f[11]);
        requests.append(QStringLiteral("read %1,%2,%3").arg(cv).arg(index).arg(count));
        emit asked();
        if (noAnswer)
            return true;
        if (errorAnswer) {
            queue(s.frame(kReadConfig, true, be32(quint32(address)) + cvWord(cv, index)), from);
            return true;
        }
        // Stops at the last index: a read of 8 bytes from index 60 gets four answers, for 60 to
        // 63. A count of 0 gets none.
        for (int i = 0; i < count && index + i <= 63; ++i) {
            QByteArray d = be32(quint32(address)) + cvWord(cv, index + i);
            d += char(byte(cv, index + i));
            queue(s.frame(kReadConfig, true, d), from);
        }
        return true;
    }
    // A write without its eighth byte is claimed but neither recorded nor answered.
    if (dlc < 8)
        return true;
    const quint8 value = quint8(f[11]);
    requests.append(QStringLiteral("write %1,%2,%3").arg(cv).arg(index).arg(value));
    emit asked();
    if (noAnswer)
        return true;
    // With errorAnswer set the memory stays unchanged, and the last byte of the answer is 0x00
    // instead of 0xC0.
    if (!errorAnswer)
        setByte(cv, index, value);
    QByteArray d = be32(quint32(address)) + cvWord(cv, index);
    d += char(value);
    d += char(errorAnswer ? 0x00 : 0xC0);
    queue(s.frame(kWriteConfig, true, d), from);
    return true;
}

void SimMfxDecoder::queue(const QByteArray& frame, StationSim::Transport to)
{
    if (holdAnswers) {
        held_.append({frame, to});
        return;
    }
    outgoing_.append({frame, to});
    // A running timer is left alone, so further answers do not put off those already waiting. Even
    // with a delay of 0 the frames leave from the event loop, after the handler has returned.
    if (!timer_->isActive())
        timer_->start(answerDelayMs);
}

void SimMfxDecoder::releaseHeld()
{
    const QList<Out> held = held_;
    held_.clear();
    // Held answers line up behind those already waiting to go out.
    outgoing_.append(held);
    if (!outgoing_.isEmpty() && !timer_->isActive())
        timer_->start(answerDelayMs);
}

void SimMfxDecoder::pump()
{
    // Without a pause everything queued goes out at once; with one, one answer per pause.
    do {
        if (outgoing_.isEmpty() || !station_)
            return;
        // Once the limit is reached the rest of the queue is thrown away, and answers queued later
        // meet the same end. With a limit of 2, a read of five bytes gets two answers.
        if (answerLimit >= 0 && answersSent >= answerLimit) {
            outgoing_.clear();
            return;
        }
        // Taken off the queue before it is sent, so slots on answered() see the queue without it.
        const Out o = outgoing_.takeFirst();
        station_->sendFrame(o.frame, o.to);
        ++answersSent;
        emit answered();
    } while (answerDelayMs <= 0);
    if (!outgoing_.isEmpty())
        timer_->start(answerDelayMs);
}
