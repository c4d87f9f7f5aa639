/*
 * Builds and tears down the state that tests of the devices window share. One helper produces the
 * raw description of a channel, another stores such descriptions in a new list row, and the rest
 * read a column back or close the window together with its deferred deletion.
 */
#pragma once
#include <QApplication>
#include <QPointer>
#include <array>

#include "windows/devices/WindowCS2Specials.h"

namespace devicestest {

inline QByteArray channelDescription(quint8 number, const QByteArray& name = "HGL", quint16 end = 4000)
{
    QByteArray b;
    b += char(number);
    b += char(0xFD);
    b += QByteArray::fromHex("30F0E0C0");
    // Four equal steps up to end: 4000 gives 1000, 2000, 3000 and 4000. The products are computed
    // as int, so end * 3 does not overflow 16 bits.
    const std::array<quint16, 5> words{0, quint16(end / 4), quint16(end / 2), quint16(end * 3 / 4), end};
    for (quint16 w : words) {
        b += char(w >> 8);
        b += char(w & 0xFF);
    }
    return b + name + '\0' + "0.000" + '\0' + "4.000" + '\0' + "A" + '\0';
}

// A device row as the ping and the descriptions leave it: channel cells hold their description
// and their number. A negative count is a device not described yet.
inline qint64 addDevice(WindowCS2Specials& w, qint64 uid, qint64 channels)
{
    DevicesListBox* list = w.ListboxConnectedDevices;
    list->AddingRow(QString());
    const qint64 row = list->LastIndex();
    list->SetCellTag(row, WindowCS2Specials::kColUID, uid);
    list->SetCell(row, WindowCS2Specials::kColUID, QString::number(uid, 16).toUpper());
    list->SetCellTag(row, WindowCS2Specials::kColCount, channels);
    // Channel n lives in column n + 6. A count of zero or less skips the loop, and channels beyond
    // the last column are left out.
    for (qint64 n = 1; n <= channels && n + 6 < list->ColumnCount(); ++n) {
        list->SetCellTag(row, n + 6, channelDescription(quint8(n)));
        list->SetCell(row, n + 6, QString::number(n));
    }
    return row;
}

inline QStringList column(WindowCS2Specials& w, qint64 c)
{
    QStringList out;
    for (qint64 r = 0; r < w.ListboxConnectedDevices->ListCount(); ++r)
        out << w.ListboxConnectedDevices->Cell(r, c);
    return out;
}

inline void closeWindow()
{
    if (WindowCS2Specials* w = WindowCS2Specials::existing()) {
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
}
