#pragma once
#include <QtGlobal>

class ListBox;
class QPainter;
class QRect;

// The mapping grids show bytes the user can change and write back; a byte the decoder never sent
// would go out as whatever the grid happens to hold. Each grid therefore remembers, per row, which
// of its bytes a read has filled since its values were last emptied for a read: bit i for the
// row's byte i, kept as the row's tag.
namespace funcmap {
qint64 BytesRead(const ListBox& list, qint64 row);
void AddByteRead(ListBox& list, qint64 row, int bit);
// Every row of the list holds nothing read any more.
void ForgetBytesRead(ListBox& list);
// Laid over each cell of a row that holds no value read from the decoder.
void PaintNotRead(QPainter& g, const QRect& cell);
}
