#pragma once
#include <QByteArray>
#include <QString>

#include "channels/TrafficLog.h"

// Small helpers the three channels share; they log through channels/TrafficLog.h.
namespace channels {
// "     (short: 7)" and its kin for a received piece that is not 13 bytes long.
QString lengthNote(qsizetype n);
// The loco name block of a loco-info request: the UTF-8 name in 16 NUL-filled bytes; a longer
// name is cut at 16 bytes.
QByteArray locoNameBlock(const QString& name);
// Hands a received frame's text to the direct command sender while it waits for a reply.
void offerToDirectSender(const QString& text);
}
