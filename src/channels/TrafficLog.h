#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

#include "can/CANReceivers.h"
#include "channels/FrameLine.h"

class TrafficLogModel;

namespace channels {
// The traffic log: every line the channels, the reply parser and the rest of the program note,
// kept for the whole run. It lives here, below every window, so that lines are collected from the
// first one on whether or not anybody ever opens the window that shows them; that window only
// looks at the rows.
class TrafficLog : public can::TrafficLogReceiver {
public:
    TrafficLog();
    ~TrafficLog() override;

    // Appends the text as rows, one per stretch between CR and LF, each behind "HH:MM:SS - ".
    void AddLine(const QString& text) override;
    // A sent or received frame as one row; it keeps the bytes and is turned into text when shown.
    void AddFrame(FrameLine kind, const QByteArray& bytes);

    TrafficLogModel* model() const { return model_.get(); }

private:
    void trimOnce(qint64 limit);

    std::unique_ptr<TrafficLogModel> model_;
};

// The log of the running program, made on first use and kept until the process ends.
TrafficLog& trafficLog();

// Whether the log takes lines; the channels test it before formatting frame texts so that a
// switched-off log costs them nothing.
bool trafficLogOn();
void log(const QString& text);
// A frame's row keeps its bytes and is formatted only when shown, which keeps the log small and
// spares the receive path the text work.
void logFrame(FrameLine kind, const QByteArray& bytes);
// A write's line: the frame as gone out, or, when the system refused it, as not sent with the
// system's reason.
void logWrite(bool written, FrameLine kind, const QByteArray& bytes, const QString& reason);
}
