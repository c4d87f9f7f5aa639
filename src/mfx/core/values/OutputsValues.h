#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

#include "mfx/core/MfxWritePlans.h"

// The outputs list of the mfx window as plain rows: one row per output group of the decoder's
// outputs block, its number, name, type and byte count, the group bytes as the texts of the six
// value columns ("Modus" to "Volume", list columns 4 to 9) and the row's changed mark. The scan
// adds rows, reads fill the value texts, the user's edits change them and mark the row; the
// writer takes the marked rows.
namespace mfx {

// The words of the two light outputs' names in the user's language ("Light", "front", "back").
struct OutputNameWords {
    QString light;
    QString front;
    QString back;
};

struct OutputsListRow {
    qint64 cv = -1;                       // column-0 tag: the key of the row
    QString number;                       // "#01"
    QString name;                         // column 1
    bool typed = false;                   // a known group type: columns 2 and 3 are set
    qint64 type = 0;                      // column-2 tag
    QString typeText;                     // column 2
    qint64 byteCount = 0;                 // column-3 tag and text
    std::array<QString, 6> values;        // columns 4 to 9
    std::array<bool, 6> editable{{true, true, true, true, true, true}};
    bool changed = false;                 // column-10 tag
};

class OutputsValues {
public:
    static constexpr int kFirstValueColumn = 4;
    static constexpr int kLastValueColumn = 9;
    static constexpr int kColumnCount = 11;

    QVector<OutputsListRow> rows;
    // PushButtonOutputsReadAllCVs and PushButtonOutputsWriteSelectedCVs.
    bool buttonsEnabled = false;

    // Every row goes (a new decoder's structure is read).
    void InitListboxOutputs() { rows.clear(); }
    // Adds the row of the group at `cv`, or refreshes the one that is there; values and the
    // changed mark of a refreshed row stay.
    void EnableOutputs(qint64 cv, qint64 outputNumber, qint64 groupType, qint64 byteCount, const OutputNameWords& words);
    // Empties the values and changed marks of every row; rows stay.
    void ClearAllOutputsCVs();
    // A byte read from the decoder into the row of its CV (index 1 to 3); the row stays unmarked.
    void SetMFXOutputsValue(qint64 cv, qint64 index, qint64 value);

    // The user finished editing (row, column) to `text`: a number is kept modulo 256 (sign kept),
    // a text without one becomes 0, an empty cell stays empty; the row is marked in every case.
    void CellEdited(int row, int column, const QString& text);
    // The byte of position 1.. of a row for writing. Nothing when the row does not exist, the
    // type has no cell for that position or the cell is empty: such a byte is never written.
    std::optional<qint64> GetM4Value(int row, int position) const;
    bool IsChanged(int row) const;
    void MarkAsChanged(int row, bool changed);

    // The rows as the writer takes them (selection: the list's selected rows), and the marks it
    // leaves back.
    QVector<OutputsRow> writeRows(const QVector<int>& selectedRows) const;
    OutputsRow writeRow(int row, bool selected) const;
    void takeMarks(const QVector<OutputsRow>& written);

    bool validRow(int row) const { return row >= 0 && row < rows.size(); }
    // The cell shows a popup of names (mode of a physical output, type of a sound slot).
    bool IsMenuCell(int row, int column) const;
};

// The list column (4 to 9) of byte position 1.. of a group of `type`; -1 when it has none.
int OutputValueColumn(qint64 type, qint64 position);
// "Physical", "Logical", ... for the type codes 16 to 26; empty for others.
QString OutputTypeText(qint64 type);
// The effect name a logical output's first byte stands for.
QString LogicalEffectName(qint64 code);
// The edited cell's text: the leading number modulo 256 (sign kept), empty stays empty.
QString NormalisedOutputCell(const QString& text);

// The outputs list's text size for the window's base size, held within what can be read.
qint64 OutputsListTextSize(qint64 baseSize);

// What a click at x within a cell of the outputs list opens: nothing of ours, the cell editor, or
// the cell's popup of names (the rightmost zone of a menu cell).
enum class OutputsClick { None, Editor, Popup };
OutputsClick OutputsCellClick(bool menuCell, int x, int columnWidth, int zoneWidth);

// The outputs list's contextual menu, as the names of the Edit menu items ("EditCopy", ...),
// "-" for the separator and "View" for the zoom items.
QStringList OutputsContextMenuItems(int rowCount, int selectedCount);

}
