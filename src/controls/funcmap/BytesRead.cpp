#include "controls/funcmap/BytesRead.h"

#include <QBrush>
#include <QPainter>

#include "platform/ListBox.h"

namespace funcmap {
qint64 BytesRead(const ListBox& list, qint64 row)
{
    if (row < 0 || row >= list.ListCount())
        return 0;
    return list.RowTag(row).toLongLong();
}

void AddByteRead(ListBox& list, qint64 row, int bit)
{
    if (row < 0 || row >= list.ListCount() || bit < 0 || bit > 62)
        return;
    list.SetRowTag(row, BytesRead(list, row) | (qint64(1) << bit));
    // The row's hatch goes with the byte that completes it.
    list.viewport()->update();
}

void ForgetBytesRead(ListBox& list)
{
    for (qint64 row = 0; row < list.ListCount(); ++row)
        list.SetRowTag(row, QVariant());
    list.viewport()->update();
}

void PaintNotRead(QPainter& g, const QRect& cell)
{
    // A hatch, not a colour: the row's selection and its marks stay readable beneath it.
    g.fillRect(cell, QBrush(QColor(0xA0, 0xA0, 0xA0), Qt::BDiagPattern));
}
}
