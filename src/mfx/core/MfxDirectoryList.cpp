/*
 * Stores rows of text and tag cells and finds them again by the CV in column 0; writing does not
 * redraw, so callers finish a row and then call Redraw().
 */
#include "mfx/core/MfxDirectoryList.h"

namespace mfx {

int MfxDirectoryList::AddRow(const QString& text)
{
    Row row;
    row[0].text = text;
    mRows.append(row);
    return RowCount() - 1;
}

// Later rows move up by one, so indexes kept from before are no longer right for them.
void MfxDirectoryList::RemoveRow(int row)
{
    if (row >= 0 && row < RowCount())
        mRows.removeAt(row);
}

const MfxCell& MfxDirectoryList::Cell(int row, int column) const
{
    // Static, so the reference returned for a position outside the list stays valid.
    static const MfxCell empty;
    return valid(row, column) ? mRows[row][size_t(column)] : empty;
}

QString MfxDirectoryList::CellText(int row, int column) const { return Cell(row, column).text; }

std::optional<qint64> MfxDirectoryList::CellTag(int row, int column) const { return Cell(row, column).tag; }

void MfxDirectoryList::SetCellText(int row, int column, const QString& text)
{
    if (valid(row, column))
        mRows[row][size_t(column)].text = text;
}

void MfxDirectoryList::SetCellTag(int row, int column, std::optional<qint64> tag)
{
    if (valid(row, column))
        mRows[row][size_t(column)].tag = tag;
}

int MfxDirectoryList::FindRowByCV(qint64 cv) const
{
    // A cell without a tag never equals a number, so untagged rows are skipped.
    for (int r = 0; r < RowCount(); ++r)
        if (mRows[r][0].tag == cv)
            return r;
    return -1;
}

void MfxDirectoryList::Redraw()
{
    ++mRedrawCount;
    if (mRedraw)
        mRedraw();
}

}
