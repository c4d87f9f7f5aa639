#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>

// The rows of one of the mfx window's structure lists (the root elements, the directory of one
// block, the group offsets, ...) apart from any widget: the scan writes here and later steps read
// the rows back; the window shows them. Cells carry a text and an optional integer tag.
namespace mfx {

struct MfxCell {
    QString text;
    std::optional<qint64> tag;
    bool operator==(const MfxCell& o) const { return text == o.text && tag == o.tag; }
};

class MfxDirectoryList {
public:
    static constexpr int kColumns = 4;
    using Row = std::array<MfxCell, kColumns>;

    int RowCount() const { return int(mRows.size()); }
    void DeleteAllRows() { mRows.clear(); }
    // Appends a row whose column 0 holds `text` and returns its index.
    int AddRow(const QString& text);
    void RemoveRow(int row);

    // Out-of-range rows or columns read as an empty cell and ignore writes.
    QString CellText(int row, int column) const;
    std::optional<qint64> CellTag(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    void SetCellTag(int row, int column, std::optional<qint64> tag);
    const MfxCell& Cell(int row, int column) const;

    // The first row from the top whose column-0 tag is `cv`, -1 for none.
    int FindRowByCV(qint64 cv) const;

    // Written rows become visible: the window sets the handler, the count is for tests.
    void Redraw();
    void setRedrawHandler(std::function<void()> handler) { mRedraw = std::move(handler); }
    int redrawCount() const { return mRedrawCount; }

private:
    bool valid(int row, int column) const { return row >= 0 && row < RowCount() && column >= 0 && column < kColumns; }
    QVector<Row> mRows;
    std::function<void()> mRedraw;
    int mRedrawCount = 0;
};

}
