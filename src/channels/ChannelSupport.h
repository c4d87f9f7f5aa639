#pragma once
#include <QByteArray>
#include <QString>

#include "channels/TrafficLogModel.h"

// Small pieces the three channels share.
namespace channels {
// Whether the traffic log takes lines; the channels test it before formatting frame texts so
// that a switched-off log costs them nothing.
bool trafficLogOn();
void log(const QString& text);
// A frame's row keeps its bytes and is formatted only when shown, which keeps the log small and
// spares the receive path the text work.
void logFrame(FrameLine kind, const QByteArray& bytes);
// "     (short: 7)" and its kin for a received piece that is not 13 bytes long.
QString lengthNote(qsizetype n);
// The loco name block of a loco-info request: the UTF-8 name in 16 NUL-filled bytes; a longer
// name is cut at 16 bytes.
QByteArray locoNameBlock(const QString& name);
// Hands a received frame's text to the direct command sender while it waits for a reply.
void offerToDirectSender(const QString& text);
}
