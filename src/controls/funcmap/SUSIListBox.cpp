/*
 * Holds module values as list rows: rows are added first, then filled by row number, and finally
 * read back as one hexadecimal string.
 */
#include "controls/funcmap/SUSIListBox.h"

#include "controls/funcmap/MappingBlocks.h"

SUSIListBox::SUSIListBox(QWidget* parent) : ListBoxExt(parent)
{
    SetColumnCount(3);
    Event_Open();
}

void SUSIListBox::Event_Open()
{
    for (int c = 0; c < 3; ++c)
        SetColumnType(c, TypeDefault);
    // Cell types are set per existing row, so rows added later stay unopened until this runs
    // again.
    for (qint64 row = 2; row < ListCount(); ++row)
        SetCellType(row, 1, TypeEditable);
    emit Open();
}

void SUSIListBox::AddSUSIRows(qint64 firstCV, qint64 count)
{
    for (qint64 i = 0; i < count; ++i)
        AddingRow(QStringLiteral("CV #") + QString::number(firstCV + i));
    Event_Open();
}

void SUSIListBox::ClearSUSICVvalues(bool all)
{
    for (qint64 row = 0; row < ListCount(); ++row) {
        if (!all && !Selected(row))
            continue;
        SetCell(row, 1, QString());
    }
    viewport()->update();
}

void SUSIListBox::SetSUSICVValue(qint64 row, qint64 value)
{
    if (row >= 0 && row < ListCount())
        SetCell(row, 1, QString::number(value));
}

QString SUSIListBox::GetWritableSUSICVValueHexed() const
{
    QString hexed;
    for (qint64 row = 2; row < ListCount(); ++row) {
        // Each row yields exactly two digits, so a byte's place in the string follows from its
        // row. Only the low byte counts: 300 gives 2C and -1 gives FF.
        const quint64 value = quint64(funcmap::CellNumber(Cell(row, 1)));
        hexed += QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    }
    return hexed;
}
