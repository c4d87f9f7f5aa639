#pragma once
#include <QImage>

#include "controls/ListBoxExt.h"

// The 64-line function-mapping grid: one row per three-byte mapping entry (trigger, condition,
// effect), the bytes as decimal text in columns 1 to 3, and columns 4 to 6 holding the entry's
// size, CV and first index (text and tag, set by the owner). Column 7's tag is the change mark.
// A byte at (cv, index) belongs to the row whose CV# is cv and whose Idx# s has s <= index <= s+2,
// in column (index - 1) % 3 + 1.
//
// A click on the menu marker at the right end of a value cell opens the cell's menu and writes
// the choice back (marking the row); a click left of it opens the cell for typing. A typed change
// marks the row too. The owner only adds the rows, fills them and reads them back.
class FuncMapMSD3ListBox : public ListBoxExt {
    Q_OBJECT
public:
    explicit FuncMapMSD3ListBox(QWidget* parent = nullptr);

    QImage pPictCharS;
    QImage pPictCharF;
    // Raised after the grid's own drawing of a cell; its answer becomes the grid's.
    std::function<bool(QPainter* g, qint64 row, qint64 column, const QRect& r)> CellBackgroundPaintHandler;

    // Runs once, from the constructor; column widths follow gDebugging at that moment.
    void Event_Open() override;

    void AdjustToLanguage();
    // Empties the value cells of every row or of the selected ones and clears their marks.
    void ClearAllValues(bool all);
    void MarkAllAsChanged(bool changed);
    void MarkAsChanged(qint64 row, bool changed);
    bool IsChanged(qint64 row) const;
    void SetTextSize(qint64 size);
    qint64 GetTextSize() const;
    bool GetMouseOverOpensEditCell() const { return false; }

    // The byte of one value cell (column 1 to 3): 255 out of range or for an empty trigger or
    // effect, 0 for an empty condition; a number outside 0 to 255 gives 255.
    qint64 GetValueM4(qint64 row, qint64 column, qint64 extra = 0) const;
    // True when a read has filled all three bytes of the row since ForgetValuesRead. A row that
    // is not is drawn hatched.
    bool IsRowRead(qint64 row) const;
    void ForgetValuesRead();

    QString TextTriggerMSD3(qint64 code) const;
    // Shows the menu and returns the chosen code, -1 for "edit", 255 for "clear", or `current`.
    qint64 TriggerEffectBox(qint64 current);
    // Shows the menu and returns the new condition byte, -1 for "edit", 0 for "clear", or `current`.
    qint64 ConditionBox(qint64 current);
    bool IsConditionNurImStand(qint64 v) const;
    bool IsConditionNurBeiFahrt(qint64 v) const;
    bool IsConditionNurBeiVorwaerts(qint64 v) const;
    bool IsConditionNurBeiRueckwaerts(qint64 v) const;
    bool IsConditionPegelEin(qint64 v) const;
    bool IsConditionPegelAus(qint64 v) const;
    bool IsConditionFlankeSteigend(qint64 v) const;
    bool IsConditionFlankeFallend(qint64 v) const;
    // A 16 x 12 picture of a letter in a grey box, the menu icon of a motion condition.
    QImage DrawStandFahrt(const QString& text) const;

    // The click on a value cell: x within the cell. True when the grid handled it (a menu or the
    // cell editor was opened); false for other cells, which the list treats as usual.
    bool CellClickMenu(qint64 row, qint64 column, int x);

    // The row holding the byte at (cv, index), -1 when none; and writing a byte read from the
    // decoder into its cell, leaving the row's mark alone.
    qint64 RowOfByte(qint64 cv, qint64 index) const;
    void SetValueM4(qint64 cv, qint64 index, qint64 value);

protected:
    bool Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;
    bool Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;
    bool Event_CellClick(qint64 row, qint64 column, int x, int y) override;
    void Event_CellAction(qint64 row, qint64 column) override;

private:
    bool drawsWhite(qint64 row) const;
};
