#pragma once
#include <QByteArray>
#include <QString>

// How frames read as text wherever a person sees them: the traffic log, the direct sender's
// answers and the channels' failure lines all use these, so one frame looks the same everywhere
// and lines up with the others. The LocoNet checksum is here because the direct sender appends it
// to bytes the user typed as text.
namespace FrameText {
// A 13-byte CAN frame grouped by its fields; positions a short input lacks show as 00, bytes
// past the thirteenth follow the last field.
QString gmConvertToCANviewString(const QByteArray& frame);
// A Z21 packet: length, header, then the data.
QString gmConvertToZ21viewString(const QByteArray& packet);
QByteArray ExtendStringByLocoNetChecksum(const QByteArray& bytes);
}
