/*
 * Builds the clipboard texts from list cells and captions, without touching a list or the
 * clipboard itself. CopyCVLines and CopyValueSequence check rows and columns before they reach
 * cell, which relies on a valid row.
 */
#include "mfx/core/values/MfxCopyLines.h"

#include "mfx/core/MfxValueText.h"

namespace mfx {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// A missing column gives an empty text, but the row is read with at() and has to exist.
QString cell(const CopyListRows& list, qint64 row, qint64 column)
{
    return list.cells.at(int(row)).value(int(column));
}

// The first cell supplies only the index. Cells "3" and "7" with CV 130 and offset 0 give "CV 130,
// Idx 3 =", a TAB and 7.
QString cvLine(const CopyListRows& list, qint64 row, qint64 cv, qint64 indexOffset)
{
    QString line = QStringLiteral("CV %1, Idx %2 =").arg(cv).arg(LeadingNumber(cell(list, row, 0)) + indexOffset);
    for (qint64 c = 1; c < list.columns; ++c)
        line += QLatin1Char('\t') + cell(list, row, c);
    return line;
}
}   // namespace

std::optional<QString> CopyCVLines(const CopyListRows& list, qint64 cv, qint64 indexOffset)
{
    const qint64 rows = list.cells.size();
    if (rows == 0)
        return std::nullopt;
    // A single selected row is not looked at here; the current row is copied instead. Selected
    // rows outside the list are skipped.
    if (list.selected.size() >= 2) {
        QString text;
        for (qint64 r : list.selected)
            if (r >= 0 && r < rows)
                text += cvLine(list, r, cv, indexOffset) + kLineEnd;
        return text;
    }
    if (list.listIndex < 0 || list.listIndex >= rows)
        return std::nullopt;
    return cvLine(list, list.listIndex, cv, indexOffset);
}

std::optional<QString> CopyValueSequence(const CopyListRows& list, qint64 column)
{
    if (list.cells.isEmpty() || column < 0 || column >= list.columns)
        return std::nullopt;
    QStringList values;
    for (qint64 r = 0; r < list.cells.size(); ++r)
        values << cell(list, r, column);
    return QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString CopyPanelText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + kLineEnd;
    return text;
}

QString CopyGroupLine(const QString& caption, const QString& value)
{
    return caption + QStringLiteral(" = ") + value;
}

// An explanation that is present but empty still adds its brackets.
QString CopyExplainedLine(const QString& caption, const QString& value, const std::optional<QString>& explanation)
{
    QString line = CopyGroupLine(caption, value);
    if (explanation)
        line += QStringLiteral(" (") + *explanation + QLatin1Char(')');
    return line;
}

// arg() runs on the fixed text alone, so a percent sign in the caption or value is never taken for
// a placeholder.
QString CopyNumberedByteLine(const QString& caption, int byteNumber, const QString& value)
{
    return caption + QStringLiteral(" Byte #%1 = ").arg(byteNumber) + value;
}

QString CopyTwoByteValue(const QString& first, const QString& second)
{
    return QStringLiteral("Byte #1 = ") + first + QStringLiteral("; Byte #2 = ") + second + QLatin1Char(';');
}

}
