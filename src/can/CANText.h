#pragma once
#include <QByteArray>
#include <QString>

namespace can {
// Text that arrives from the station: UTF-8, with every byte that is not part of a valid UTF-8
// sequence read as Windows-1252 instead, so that nothing is lost or replaced by U+FFFD.
QString decodeStationText(const QByteArray& bytes);
}
