#pragma once
#include "controls/ListBoxExt.h"
#include "controls/funcmap/MappingBlocks.h"

// The 16-line function-mapping grid of the mfx programming window: one row per mapping line and
// direction, check columns for the outputs and effects a line switches, and a text column with
// its sound-slot numbers. The decoder family (the layout code) decides which columns are shown
// and how the row's mapping bytes, blocks A to D (E), map onto its cells.
//
// Columns: 0 change mark, 1 label (tag: the line's offset in the mapping block, set by the
// owner), 2 to 17 check cells (column 2's tag: the CV the row stands for, set by the owner),
// 18 sound-slot list, 19 hidden (tag: the change mark).
//
// How the owner uses it:
//  - AddRowLabel for each line and direction, then SetCellTag(row, 1, offset) and
//    SetCellTag(row, 2, cv); a negative offset marks a placeholder line with no group in the
//    block: such rows are never filled and never give a byte (MappingCV is -1 for them).
//  - One of the column operations (AdjustColumnsM4LoPi, AdjustColumnsMSD2011DCC) per layout.
//  - Each byte read: SetValueM4(cv, index, value, code). To write a row: GetValueM4(row, index,
//    code) for each index; a negative result means "nothing to write".
//  - The grid marks a row changed itself when the user ticks a cell or edits the slot list.
class FuncMapListBox : public ListBoxExt {
    Q_OBJECT
public:
    explicit FuncMapListBox(QWidget* parent = nullptr);

    QString thisTextStand;
    QString thisTextFahrt;
    QString thisTextForward;
    QString thisTextReverse;
    qint64 pLastSetDecoderType = 0;

    // Runs once, from the constructor: columns, widths, row height and the German words.
    void Event_Open() override;

    void AdjustToLanguage();
    // Unticks the check cells (hidden ones too), empties the slot list and forgets the bytes as
    // read, for every row or only the selected ones; the rows lose their change marks.
    void ClearAllValues(bool allRows);
    bool GetMouseOverOpensEditCell() const { return false; }
    qint64 GetTextSize() const;
    void SetTextSize(qint64 size);

    void MarkAsChanged(qint64 row, bool changed);
    void MarkAllAsChanged(bool changed);
    bool IsChanged(qint64 row) const;
    void AddRowLabel(const QString& label);

    // The CV whose mapping bytes the row stands for; -1 for a row out of range, without a CV,
    // or a placeholder line. Rows with -1 are neither read nor written.
    qint64 MappingCV(qint64 row) const;

    // --- layouts ----------------------------------------------------------------------------------
    // The MSD layout, codes 21 to 23; other codes change no column. Either way the code becomes
    // the layout code.
    void AdjustColumnsMSD2011DCC(qint64 code);
    // The layouts of the mfx families (codes 0, 1, 2, 11, 12, 24); other codes change no column.
    void AdjustColumnsM4LoPi(qint64 code);

    // A byte read from (cv, index 1 to 5) into the first row standing for that CV, by the family
    // of `code`; the row is left unmarked. Other indexes change nothing.
    void SetValueM4(qint64 cv, qint64 index, qint64 value, qint64 code);
    // True when the row stands for a CV and a read has filled its bytes 1 to 4 (all a write
    // sends) since ForgetValuesRead. A row that is not is drawn hatched.
    bool IsRowRead(qint64 row) const;
    void ForgetValuesRead();
    // The byte for (row, index) by the family of `code`: -1 when the row is out of range or
    // stands for no CV, 0 for an index that names no block of the family.
    qint64 GetValueM4(qint64 row, qint64 index, qint64 code) const;

    // Per family and block. Setters fill the first row standing for `cv` and set its change
    // mark to `changed`; getters give -1 for a row that stands for no CV.
    void SetValueM4MSDA(qint64 cv, qint64 value, bool changed);
    void SetValueM4MSDB(qint64 cv, qint64 value, bool changed);
    void SetValueM4MSDC(qint64 cv, qint64 value, bool changed);
    void SetValueM4MSDD(qint64 cv, qint64 value, bool changed);
    void SetValueM4MSDE(qint64 cv, qint64 value, bool changed);
    qint64 GetValueM4MSDA(qint64 row) const;
    qint64 GetValueM4MSDB(qint64 row) const;
    qint64 GetValueM4MSDC(qint64 row) const;
    qint64 GetValueM4MSDD(qint64 row) const;
    qint64 GetValueM4MSDE(qint64 row) const;

    void SetValueM4LS3A(qint64 cv, qint64 value, bool changed);
    void SetValueM4LS3B(qint64 cv, qint64 value, bool changed);
    void SetValueM4LS3C(qint64 cv, qint64 value, bool changed);
    void SetValueM4LS3D(qint64 cv, qint64 value, bool changed);
    void SetValueM4LS4A(qint64 cv, qint64 value, bool changed);
    void SetValueM4LS4B(qint64 cv, qint64 value, bool changed);
    void SetValueM4LS4C(qint64 cv, qint64 value, bool changed);
    void SetValueM4LS4D(qint64 cv, qint64 value, bool changed);
    void SetValueM4InsolvenzA(qint64 cv, qint64 value, bool changed);
    void SetValueM4InsolvenzB(qint64 cv, qint64 value, bool changed);
    void SetValueM4InsolvenzC(qint64 cv, qint64 value, bool changed);
    void SetValueM4InsolvenzD(qint64 cv, qint64 value, bool changed);
    void SetValueM4SpWv2A(qint64 cv, qint64 value, bool changed);
    void SetValueM4SpWv2B(qint64 cv, qint64 value, bool changed);
    void SetValueM4SpWv2C(qint64 cv, qint64 value, bool changed);
    void SetValueM4SpWv2D(qint64 cv, qint64 value, bool changed);
    qint64 GetValueM4LS3A(qint64 row) const;
    qint64 GetValueM4LS3B(qint64 row) const;
    qint64 GetValueM4LS3C(qint64 row) const;
    qint64 GetValueM4LS3D(qint64 row) const;
    qint64 GetValueM4LS4A(qint64 row) const;
    qint64 GetValueM4LS4B(qint64 row) const;
    qint64 GetValueM4LS4C(qint64 row) const;
    qint64 GetValueM4LS4D(qint64 row) const;
    qint64 GetValueM4InsolvenzA(qint64 row) const;
    qint64 GetValueM4InsolvenzB(qint64 row) const;
    qint64 GetValueM4InsolvenzC(qint64 row) const;
    qint64 GetValueM4InsolvenzD(qint64 row) const;
    qint64 GetValueM4SpWv2A(qint64 row) const;
    qint64 GetValueM4SpWv2B(qint64 row) const;
    qint64 GetValueM4SpWv2C(qint64 row) const;
    qint64 GetValueM4SpWv2D(qint64 row) const;

    // The row's cells as plain values, and back (only the cells a block owns are written).
    funcmap::RowCells RowCellsOf(qint64 row) const;

protected:
    void Event_CellAction(qint64 row, qint64 column) override;
    bool Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;

private:
    void setBlock(funcmap::Family family, int block, qint64 cv, qint64 value, bool changed);
    qint64 getBlock(funcmap::Family family, int block, qint64 row) const;
    void storeRowCells(qint64 row, const funcmap::RowCells& cells);
    void setWidths(std::initializer_list<int> columns, int width);
    void applyWidths();
    void fitHeader();

    std::array<int, funcmap::kColumnCount> m_widths{};
};
