/*
 * Keeps the rows of the outputs list, one per CV, from the scan through reading and editing to the
 * write. EnableOutputs must come first, since it creates the row and gives it the type by which
 * OutputValueColumn places each byte in a cell; values for an unknown CV are dropped. CellEdited
 * marks a row as changed, writeRows copies the rows for a write, and takeMarks brings their change
 * marks back.
 */
#include "mfx/core/values/OutputsValues.h"

#include <limits>

#include "mfx/core/MfxValueText.h"

namespace mfx {

namespace {

// One cell for each of the columns 4 to 9 that OutputValueColumn can return.
constexpr int kValueCells = 6;

// Types whose rows are numbered among their own kind ("Sound-Slot 2", "Timer #3").
bool counted(qint64 type)
{
    // Types 16, 17 and 21 are left out: their names come from the output number or the effect
    // code, or they get none.
    return type == 18 || type == 19 || type == 20 || (type >= 22 && type <= 26);
}

}

// Maps a byte's 1-based position to its list column, or -1 when the type shows no such byte. Byte
// 2 of a logical output (17) lands in column 7, byte 3 of a physical one (16) in column 6.
int OutputValueColumn(qint64 type, qint64 position)
{
    switch (type) {
    case 16: return position >= 1 && position <= 3 ? int(3 + position) : -1;
    case 17: return position == 1 ? 4 : position == 2 ? 7 : -1;
    case 18: return position == 1 ? 8 : position == 2 ? 9 : -1;
    case 21: return position == 1 ? 5 : -1;
    default: return -1;
    }
}

QString OutputTypeText(qint64 type)
{
    static const char* const names[] = {"Physical", "Logical", "Sound", "Servo", "Timer", "Hobby Light",
                                        "AND", "OR", "XOR", "FlipFlop", "Bus-Func"};
    return type >= 16 && type <= 26 ? QLatin1String(names[type - 16]) : QString();
}

QString LogicalEffectName(qint64 code)
{
    static const char* const names[] = {"ABV", "Rangier", "Bremsqu. aus", "SHIFT", "DOPPLER", "MUTE",
                                        "Bremsdynamik Spielewelt", "Motor halten", "Fahrtwechsel",
                                        "Richtungswechsel", "Sound Halten", "Alt. Motorsound"};
    // Codes start at 1, so 0 is undefined as well.
    return code >= 1 && code <= 12 ? QLatin1String(names[code - 1]) : QStringLiteral("undefined in v3");
}

QString NormalisedOutputCell(const QString& text)
{
    // An empty cell stays empty, because GetM4Value tells "no value" from 0.
    if (text.isEmpty())
        return text;
    // Limited to 32 bits before the remainder is taken, which affects large input: 3000000000
    // counts as 2147483647 and gives 255. Within the range, 300 gives 44, and -1 stays -1 because
    // the remainder keeps its sign.
    const qint64 n = qBound(qint64(std::numeric_limits<qint32>::min()), LeadingNumber(text),
                            qint64(std::numeric_limits<qint32>::max()));
    return QString::number(n % 256);
}

qint64 OutputsListTextSize(qint64 baseSize)
{
    // Zooming has no end of its own: below 6 points the digits run together, above 40 a row no
    // longer fits the page.
    return qBound(qint64(6), baseSize, qint64(40));
}

OutputsClick OutputsCellClick(bool menuCell, int x, int columnWidth, int zoneWidth)
{
    if (!menuCell)
        return OutputsClick::None;
    // The popup zone lies at the right edge and reaches 2 pixels further left than its width: with
    // a column of 60 and a zone of 16, x 41 opens the editor and 42 the popup.
    return x < columnWidth - zoneWidth - 2 ? OutputsClick::Editor : OutputsClick::Popup;
}

QStringList OutputsContextMenuItems(int rowCount, int selectedCount)
{
    QStringList items;
    if (selectedCount > 0)
        items << QStringLiteral("EditCopy") << QStringLiteral("EditClear");
    if (rowCount > 0) {
        items << QStringLiteral("EditSelectAll");
        if (selectedCount > 0)
            items << QStringLiteral("EditDeselectAll");
    }
    // The separator needs something above it; an empty list with no selection offers "View" alone.
    if (!items.isEmpty())
        items << QStringLiteral("-");
    items << QStringLiteral("View");
    return items;
}

// Adds the row of a CV or updates the one it has, so a repeated call makes no duplicate.
void OutputsValues::EnableOutputs(qint64 cv, qint64 outputNumber, qint64 groupType, qint64 byteCount,
                                  const OutputNameWords& words)
{
    // Indexed by type number, hence 27 slots for types up to 26.
    std::array<int, 27> count{};
    int target = -1;
    for (int r = 0; r < rows.size(); ++r) {
        const qint64 t = rows[r].type;
        // Counted before the CV is compared, so a typed row that is announced again includes
        // itself and keeps its number.
        if (rows[r].typed && counted(t))
            ++count[size_t(t)];
        if (rows[r].cv == cv) {
            target = r;
            break;
        }
    }
    if (target < 0) {
        rows.append(OutputsListRow{});
        target = int(rows.size()) - 1;
        // A new row isn't in the count yet: after two sound rows it becomes "Sound-Slot 3".
        if (counted(groupType))
            ++count[size_t(groupType)];
        buttonsEnabled = true;
    }
    OutputsListRow& row = rows[target];
    row.cv = cv;
    row.number = QStringLiteral("#%1").arg(outputNumber, 2, 10, QLatin1Char('0'));
    // An unknown type leaves a new row with just its CV and number; untyped, it takes no values.
    if (groupType < 16 || groupType > 26)
        return;
    row.typed = true;
    row.type = groupType;
    row.typeText = OutputTypeText(groupType);
    row.byteCount = byteCount;
    // Cleared first, as the row may have had another type with other cells.
    for (int c = 0; c < kValueCells; ++c)
        row.editable[size_t(c)] = false;
    for (int p = 1; p <= 3; ++p) {
        const int c = OutputValueColumn(groupType, p);
        if (c >= 0)
            row.editable[size_t(c - kFirstValueColumn)] = true;
    }
    const QString n = QString::number(count[size_t(groupType)]);
    switch (groupType) {
    case 16:
        // Outputs 1 and 2 are the lights, so AUX numbering starts at the third: output 5 is AUX3.
        if (outputNumber == 1)
            row.name = words.light + u' ' + words.front;
        else if (outputNumber == 2)
            row.name = words.light + u' ' + words.back;
        else
            row.name = QStringLiteral("AUX%1").arg(outputNumber - 2);
        break;
    case 18: row.name = QStringLiteral("Sound-Slot ") + n; break;
    case 19: row.name = QStringLiteral("Servo  #") + n; break;
    case 20: row.name = QStringLiteral("Timer #") + n; break;
    case 22: row.name = QStringLiteral("'AND' #") + n; break;
    case 23: row.name = QStringLiteral("'OR' #") + n; break;
    case 24: row.name = QStringLiteral("'XOR' #") + n; break;
    case 25: row.name = QStringLiteral("'Flip-Flop' #") + n; break;
    case 26: row.name = QStringLiteral("'Bus-Function' #") + n; break;
    default: break;   // logical outputs are named by their first byte, hobby lights not at all
    }
}

void OutputsValues::ClearAllOutputsCVs()
{
    // Rows, types and names stay; only the values and the change marks go.
    for (OutputsListRow& r : rows) {
        r.values.fill(QString());
        r.changed = false;
    }
}

void OutputsValues::SetMFXOutputsValue(qint64 cv, qint64 index, qint64 value)
{
    for (OutputsListRow& r : rows) {
        if (r.cv != cv)
            continue;
        // An untyped row or a byte without a column is ignored.
        const int c = r.typed ? OutputValueColumn(r.type, index) : -1;
        if (c < 0)
            return;
        // The row isn't marked as changed, since a received value is no edit.
        r.values[size_t(c - kFirstValueColumn)] = QString::number(value);
        if (r.type == 17 && index == 1)
            r.name = LogicalEffectName(value);
        return;
    }
}

void OutputsValues::CellEdited(int row, int column, const QString& text)
{
    if (!validRow(row))
        return;
    // Columns outside the value cells store nothing, but the row is still marked below.
    if (column >= kFirstValueColumn && column <= kLastValueColumn)
        rows[row].values[size_t(column - kFirstValueColumn)] = NormalisedOutputCell(text);
    MarkAsChanged(row, true);
}

// Gives the number in the cell of a byte position. No value means a bad row, an untyped one, a
// type without that byte or a blank cell, so callers can tell these from 0.
std::optional<qint64> OutputsValues::GetM4Value(int row, int position) const
{
    if (!validRow(row) || !rows[row].typed)
        return std::nullopt;
    const int c = OutputValueColumn(rows[row].type, position);
    if (c < 0)
        return std::nullopt;
    const QString& text = rows[row].values[size_t(c - kFirstValueColumn)];
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return LeadingNumber(text);
}

bool OutputsValues::IsChanged(int row) const
{
    return validRow(row) && rows[row].changed;
}

void OutputsValues::MarkAsChanged(int row, bool changed)
{
    if (validRow(row))
        rows[row].changed = changed;
}

bool OutputsValues::IsMenuCell(int row, int column) const
{
    if (!validRow(row) || !rows[row].typed)
        return false;
    // In both cases this is the cell of the type's first byte.
    return (column == 4 && rows[row].type == 16) || (column == 8 && rows[row].type == 18);
}

QVector<OutputsRow> OutputsValues::writeRows(const QVector<int>& selectedRows) const
{
    QVector<OutputsRow> out;
    out.reserve(rows.size());
    // Unselected rows are copied too, so that an index here is the same row in the list, which
    // takeMarks needs.
    for (int r = 0; r < rows.size(); ++r)
        out.append(writeRow(r, selectedRows.contains(r)));
    return out;
}

OutputsRow OutputsValues::writeRow(int row, bool selected) const
{
    // No range check: the row must exist, as it does for writeRows.
    const OutputsListRow& l = rows[row];
    OutputsRow w;
    // A row of an unknown type has no byte to write.
    w.cv = l.typed ? l.cv : -1;
    w.type = l.type;
    w.byteCount = l.byteCount;
    w.cells = l.values;
    w.changed = l.changed;
    w.selected = selected;
    return w;
}

void OutputsValues::takeMarks(const QVector<OutputsRow>& written)
{
    // Pairs rows by position, so the list must keep its order between writeRows and this call.
    // Rows beyond the shorter of the two keep their mark.
    for (int r = 0; r < rows.size() && r < written.size(); ++r)
        rows[r].changed = written[r].changed;
}

}
