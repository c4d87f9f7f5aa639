#pragma once
#include "controls/ListBoxExt.h"

// The function list of the mfx programming window: per function an entry row E (name, icon and
// symbol pictures, momentary box) and below it a value row V (icon and symbol numbers, editable,
// each with a menu of pictures at the right end of its cell). The grid keeps the function's three
// bytes in cell tags:
//   index 1: symbol (V column 3 tag) + 128 when E's momentary box (column 4) is ticked,
//   index 2: the icon number's low byte (E column 2 tag),
//   index 3: its high byte (V column 2 tag);
// V column 1's tag is the whole icon number, E column 1's tag the function's CV, column 5's tag
// the change mark.
//
// How the owner uses it: AddEntry(name, cv, offset) per function; SetM4Value(cv, index, byte)
// per byte read; GetM4Value(entryRow, index) for the bytes to write. An entry added with a
// negative offset is a placeholder that stands for no group of the mapping block: it is never
// filled, marked or written (IsPlaceholder).
class FuncMapIconBasic : public ListBoxExt {
    Q_OBJECT
public:
    explicit FuncMapIconBasic(QWidget* parent = nullptr);

    // Runs once, from the constructor: columns, widths, cell kinds, row height, headings.
    void Event_Open() override;

    void MarkAsChanged(qint64 row, bool changed);
    void MarkAllAsChanged(bool changed);
    bool IsChanged(qint64 row) const;
    // One byte (index 1 to 3) of the function whose entry row is `row`; 0 for a value row, a row
    // out of range or another index; -1 for a placeholder, which has no byte to write.
    qint64 GetM4Value(qint64 row, qint64 index) const;
    // Empties every function's numbers, pictures and box; names and CVs stay, marks go.
    void ClearAllValues();
    // Brings tags, texts and mark in line after a cell of `row` changed. A typed icon number
    // outside 0 to 65535 is refused with a beep and the cell shows the stored number again.
    void FuncBasicCellAction(qint64 row, qint64 column);
    void AdjustToLanguage();
    void SetTextSize(qint64 size);
    // Appends the row pair of one function. `offset` is the function's CV offset in the
    // mapping block; a negative one marks a placeholder.
    void AddEntry(const QString& text, qint64 value, qint64 offset = 0);

    // A byte read from the decoder into the first function whose CV is `cv`; the function is
    // left unmarked. Placeholders and indexes other than 1 to 3 are left alone.
    void SetM4Value(qint64 cv, qint64 index, qint64 value);
    bool IsPlaceholder(qint64 row) const;
    // True when a read has filled all three bytes of the function of `row` (either of its two
    // rows) since ForgetValuesRead; never for a placeholder. A function that is not is drawn
    // hatched.
    bool IsRowRead(qint64 row) const;
    void ForgetValuesRead();

protected:
    void Event_CellAction(qint64 row, qint64 column) override;
    bool Event_CellClick(qint64 row, qint64 column, int x, int y) override;
    bool Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;
    bool Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;

private:
    void showIconNumber(qint64 valueRow, qint64 icon);
};
