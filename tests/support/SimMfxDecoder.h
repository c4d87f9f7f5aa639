#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include "StationSim.h"

class QTimer;

// A simulated mfx decoder behind the loopback station. It keeps the decoder's memory (CV 0..1023,
// each up to 64 bytes at indexes 0..63) and answers the configuration reads and writes that carry
// its own address, as the station relays them: one read answer per byte (the CV word with that
// byte's index and the byte), one write answer per written byte. Other addresses are left to
// the station's other handlers.
//
// Switches for the failure cases: no answer at all, an error answer (a read answer without its
// value byte, as a station sends when the decoder did not answer), held answers that go out
// only on releaseHeld() (a late answer), a pause between two answers, and silence after a given
// number of answers.
class SimMfxDecoder : public QObject {
    Q_OBJECT
public:
    explicit SimMfxDecoder(QObject* parent = nullptr);

    // Reads an image of ours: {"address": 16389, "cvs": {"0": [1, 1, 1, 0, 0, 9], ...}}. Byte
    // lists start at index 0; strings in a list are taken as their UTF-8 bytes. False with
    // `error` set when the file cannot be read or is not such an image.
    bool loadImage(const QString& path, QString* error = nullptr);
    bool loadImageJson(const QByteArray& json, QString* error = nullptr);

    // Hands the decoder to the station; answers go back over the transport the request came in.
    void attach(StationSim& station);

    qint64 address = 0x4005;
    bool noAnswer = false;
    // The decoder falls silent for good once it has sent this many answers (-1: never), as a
    // station does that is switched off in the middle of a read.
    int answerLimit = -1;
    bool errorAnswer = false;
    bool holdAnswers = false;
    int answerDelayMs = 0;

    // Memory. A byte never written reads 0.
    quint8 byte(int cv, int index) const;
    void setByte(int cv, int index, quint8 value);
    void setBytes(int cv, int firstIndex, const QByteArray& bytes);
    QByteArray bytes(int cv) const { return memory_.value(cv); }

    // Sends the held answers now, in order (honours answerDelayMs).
    void releaseHeld();
    int heldCount() const { return held_.size(); }

    // What the decoder was asked, in order: "read cv,index,count", "write cv,index,value".
    QList<QString> requests;
    int answersSent = 0;

signals:
    // A request has been taken down in `requests`; its answers are queued after this, so a slot
    // that sets holdAnswers holds them.
    void asked();
    void answered();

private:
    struct Out {
        QByteArray frame;
        StationSim::Transport to;
    };
    bool handle(StationSim& station, const QByteArray& frame, StationSim::Transport from);
    void queue(const QByteArray& frame, StationSim::Transport to);
    void pump();

    StationSim* station_ = nullptr;
    QMap<int, QByteArray> memory_;
    QList<Out> held_;
    QList<Out> outgoing_;
    QTimer* timer_ = nullptr;
};
