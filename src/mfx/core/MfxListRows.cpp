/*
 * Keeps list rows as cells with text and an optional tag, found again by that tag. Writes to a row
 * or cell that does not exist are ignored, and every change that takes effect raises the revision.
 */
#include "mfx/core/MfxListRows.h"

namespace mfx {

int MfxListRows::AddingRow(const QString& text)
{
    Row r;
    // Must come before the text is set, and needs at least one column, since cell 0 is written
    // unchecked.
    r.cells.resize(columns_);
    r.cells[0].text = text;
    rows_.append(r);
    ++revision;
    return int(rows_.size()) - 1;
}

QString MfxListRows::cellText(int row, int column) const
{
    return validCell(row, column) ? rows_[row].cells[column].text : QString();
}

void MfxListRows::setCellText(int row, int column, const QString& text)
{
    if (!validCell(row, column))
        return;
    rows_[row].cells[column].text = text;
    ++revision;
}

// A 0 can be a stored tag or none at all; hasCellTag tells them apart.
qint64 MfxListRows::cellTag(int row, int column) const
{
    return validCell(row, column) ? rows_[row].cells[column].tag : 0;
}

bool MfxListRows::hasCellTag(int row, int column) const
{
    return validCell(row, column) && rows_[row].cells[column].hasTag;
}

void MfxListRows::setCellTag(int row, int column, qint64 tag)
{
    if (!validCell(row, column))
        return;
    rows_[row].cells[column].tag = tag;
    rows_[row].cells[column].hasTag = true;
    ++revision;
}

void MfxListRows::clearCellTag(int row, int column)
{
    if (!validCell(row, column))
        return;
    rows_[row].cells[column].tag = 0;
    rows_[row].cells[column].hasTag = false;
    ++revision;
}

void MfxListRows::setItalic(int row, bool on)
{
    if (!valid(row))
        return;
    rows_[row].italic = on;
    ++revision;
}

void MfxListRows::setBold(int row, bool on)
{
    if (!valid(row))
        return;
    rows_[row].bold = on;
    ++revision;
}

// The lowest matching row wins; -1 means none, also for a column out of range.
int MfxListRows::findRowByTag(int column, qint64 tag) const
{
    for (int r = 0; r < rows_.size(); ++r)
        if (column >= 0 && column < columns_ && rows_[r].cells[column].hasTag && rows_[r].cells[column].tag == tag)
            return r;
    return -1;
}

}
