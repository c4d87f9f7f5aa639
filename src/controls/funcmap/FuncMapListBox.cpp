/*
 * Shows a function mapping table, one row per mapping line, with check boxes for conditions and
 * outputs and a text cell for slots. A value travels as a numbered block: the setters find the row
 * by its CV, gather its cells into a RowCells, let FillBlock change them and store them back,
 * while the getters pass the gathered cells to ReadBlock. The decoder code selects the block
 * family and, separately, which columns are visible. SetValueM4 also records which bytes were
 * read, and rows with gaps in that record are drawn hatched. Rows need their CV tag before values
 * can reach them.
 */
#include "controls/funcmap/FuncMapListBox.h"

#include <QHeaderView>
#include <QStringList>

#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/funcmap/BytesRead.h"
#include "controls/funcmap/GridHeader.h"
#include "pictures/PictureStore.h"

using namespace funcmap;

namespace {
const QString kTable = QStringLiteral("funcmap");
constexpr int kCheckWidth = 45;
constexpr int kSlotWidth = 60;

// The row's bytes as last read, kept in the slot column's tag.
QVariant asReadTag(const std::array<int, 5>& bytes)
{
    QVariantList list;
    for (int b : bytes)
        list.append(b);
    return list;
}
}   // namespace

FuncMapListBox::FuncMapListBox(QWidget* parent) : ListBoxExt(parent)
{
    // The constructor runs this class's Event_Open, so the grid is fully set up before the owner
    // adds rows.
    Event_Open();
}

void FuncMapListBox::Event_Open()
{
    // Neither the focus nor the alternating colours of the base: the grid sits among many
    // controls of its window and shows its rows plain.
    RowBackColorAlternating = false;
    SetColumnCount(kColumnCount);
    SetHasHeading(true);
    // The check columns are narrow for their words ("post. Light"): headings break onto a
    // second line instead of being cut.
    header()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    fitHeader();
    SetColumnType(0, TypeNormal);
    SetColumnType(1, TypeNormal);
    for (int c = kFirstCheckColumn; c <= kLastCheckColumn; ++c)
        SetColumnType(c, TypeCheckbox);
    SetColumnType(kSlotColumn, TypeEditable);
    // One width per column, in column order. The layouts below hide a column by giving it width 0,
    // which leaves its cells and values in place.
    m_widths = {24, 55, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 60, 0};
    applyWidths();
    SetDefaultRowHeight(PictureStore::DefaultRowHeight());
    // German texts stand in until AdjustToLanguage replaces them.
    thisTextStand = QStringLiteral("Stand");
    thisTextFahrt = QStringLiteral("Fahrt");
    thisTextForward = QStringLiteral(" v");
    thisTextReverse = QStringLiteral(" r");
    emit Open();
}

void FuncMapListBox::AdjustToLanguage()
{
    const qint64 language = settings().gLanguage;
    auto text = [language](const char* key) { return captions::text(kTable, QLatin1String(key), language); };
    if (HasHeading()) {
        SetHeading(2, text("Heading2"));
        SetHeading(3, text("Heading3"));
        // AUX1 to AUX6 go to columns 4 to 9.
        for (int aux = 1; aux <= 6; ++aux)
            SetHeading(3 + aux, QStringLiteral("AUX%1").arg(aux));
        SetHeading(10, text("Heading10"));
        SetHeading(11, text("Heading11"));
        SetHeading(12, text("Heading12"));
        SetHeading(13, QStringLiteral("Shift"));
        SetHeading(14, QStringLiteral("Fan"));
        SetHeading(15, QStringLiteral("Doppler"));
        SetHeading(17, text("Heading17"));
        SetHeading(18, text("Heading18"));
    }
    thisTextStand = text("Stand");
    thisTextFahrt = text("Fahrt");
    thisTextForward = text("Forward");
    thisTextReverse = text("Reverse");
    if (HasHeading()) {
        SetHeading(0, QStringLiteral(" "));
        SetHeading(1, phrases().LanguageStringName());
        SetHeading(16, phrases().LanguageStringVolume());
        SetHeading(19, QString());
        // Column 13 was set to "Shift" above, so the special heading for type 24 has to be put
        // back after every language change.
        if (pLastSetDecoderType == 24)
            SetHeading(13, QStringLiteral("Alt-Snd"));
    }
}

// Without allRows only the selected rows are emptied. Names, CVs and the record of bytes read
// stay.
void FuncMapListBox::ClearAllValues(bool allRows)
{
    for (qint64 row = 0; row < ListCount(); ++row) {
        if (!allRows && !Selected(row))
            continue;
        for (int c = kFirstCheckColumn; c <= kLastCheckColumn; ++c)
            SetCellCheck(row, c, false);
        SetCell(row, kSlotColumn, QString());
        // The remembered bytes must go with the visible values, or RowCellsOf would feed the old
        // ones into the next block read or filled.
        SetCellTag(row, kSlotColumn, QVariant());
        MarkAsChanged(row, false);
    }
}

// The fraction is dropped, so 9.5 points gives 9. Qt reports -1 for a font whose size was set in
// pixels.
qint64 FuncMapListBox::GetTextSize() const
{
    return qint64(font().pointSizeF());
}

void FuncMapListBox::SetTextSize(qint64 size)
{
    ListBoxExt::SetTextSize(size);
    fitHeader();
}

void FuncMapListBox::fitHeader()
{
    funcmap::FitHeadingFont(*this);
    // Leaves room for two lines of heading: a font height of 14 gives 34 pixels.
    header()->setMinimumHeight(2 * header()->fontMetrics().height() + 6);
}

// The tag is what IsChanged reads; the italic first cell is only an extra sign while debugging.
void FuncMapListBox::MarkAsChanged(qint64 row, bool changed)
{
    if (row < 0 || row >= ListCount())
        return;
    SetCellTag(row, kChangeColumn, changed);
    if (settings().gDebugging)
        SetCellItalic(row, 0, changed);
    ShowRowChanged(row, changed);
}

void FuncMapListBox::MarkAllAsChanged(bool changed)
{
    for (qint64 row = 0; row < ListCount(); ++row)
        MarkAsChanged(row, changed);
}

bool FuncMapListBox::IsChanged(qint64 row) const
{
    if (row < 0 || row >= ListCount())
        return false;
    return CellTag(row, kChangeColumn).toBool();
}

void FuncMapListBox::AddRowLabel(const QString& label)
{
    AddingRow(QString());
    SetCell(ListCount() - 1, 1, label);
}

// The owner keeps the offset in column 1's tag and the CV in column 2's. A row fresh from
// AddRowLabel has neither tag, so its CV reads as 0 and the result is -1. The same -1 marks
// placeholders with a negative offset, so callers need only this one test.
qint64 FuncMapListBox::MappingCV(qint64 row) const
{
    if (row < 0 || row >= ListCount())
        return -1;
    const QVariant offset = CellTag(row, 1);
    if (offset.isValid() && offset.toLongLong() < 0)
        return -1;
    const qint64 cv = CellTag(row, 2).toLongLong();
    return cv >= 1 ? cv : -1;
}

// ---- layouts -------------------------------------------------------------------------------------

void FuncMapListBox::setWidths(std::initializer_list<int> columns, int width)
{
    // Only records the widths; nothing changes on screen until applyWidths runs.
    for (int c : columns)
        m_widths[c] = width;
}

void FuncMapListBox::applyWidths()
{
    QStringList parts;
    for (int w : m_widths)
        parts << QString::number(w);
    SetColumnWidths(parts.join(QLatin1Char(',')));
}

// Codes other than 21 to 23 leave the columns as they are, but the code is remembered in every
// case because AdjustToLanguage looks at it.
void FuncMapListBox::AdjustColumnsMSD2011DCC(qint64 code)
{
    if (code >= 21 && code <= 23) {
        setWidths({8, 9, 12, 17}, kCheckWidth);
        setWidths({13, 14, 15, 16}, 0);
        setWidths({kSlotColumn}, kSlotWidth);
        applyWidths();
    }
    pLastSetDecoderType = code;
}

void FuncMapListBox::AdjustColumnsM4LoPi(qint64 code)
{
    switch (code) {
    case 0:
    case 11:
        // These codes keep only columns 2 to 7, 10 and 11 visible among the check columns, and no
        // slot column.
        setWidths({8, 9, 12, 13, 14, 15, 16, 17, 18}, 0);
        break;
    case 1:
    case 24:
        setWidths({12, 13, 17}, kCheckWidth);
        setWidths({kSlotColumn}, kSlotWidth);
        setWidths({8, 9, 14, 15, 16}, 0);
        // Codes 1 and 24 share a layout, but column 13 has a different heading in each, so it is
        // set both ways when switching between them.
        if (HasHeading())
            SetHeading(13, code == 24 ? QStringLiteral("Alt-Snd") : QStringLiteral("Shift"));
        break;
    case 2:
        setWidths({8, 9, 12, 17}, kCheckWidth);
        setWidths({kSlotColumn}, kSlotWidth);
        setWidths({13, 14, 15, 16}, 0);
        break;
    case 12:
        setWidths({12, 17}, kCheckWidth);
        setWidths({kSlotColumn}, kSlotWidth);
        setWidths({8, 9, 13, 14, 15, 16}, 0);
        break;
    default:
        // An unknown code keeps the layout of the code before it.
        pLastSetDecoderType = code;
        return;
    }
    applyWidths();
    pLastSetDecoderType = code;
}

// ---- values --------------------------------------------------------------------------------------

RowCells FuncMapListBox::RowCellsOf(qint64 row) const
{
    RowCells cells;
    for (int c = kFirstCheckColumn; c <= kLastCheckColumn; ++c)
        cells.check[c] = CellCheck(row, c);
    cells.slotList = Cell(row, kSlotColumn);
    // A row without remembered bytes gives an empty list, and asRead then keeps its initial
    // values. A shorter or longer list is tolerated: at most five entries are taken.
    const QVariantList read = CellTag(row, kSlotColumn).toList();
    for (int b = 0; b < 5 && b < read.size(); ++b)
        cells.asRead[b] = read.at(b).toInt();
    return cells;
}

// Counterpart of RowCellsOf: both must cover the same cells and the slot column's tag, or a block
// change would lose part of the row.
void FuncMapListBox::storeRowCells(qint64 row, const RowCells& cells)
{
    for (int c = kFirstCheckColumn; c <= kLastCheckColumn; ++c) {
        if (CellCheck(row, c) != cells.check[c])
            SetCellCheck(row, c, cells.check[c]);
    }
    SetCell(row, kSlotColumn, cells.slotList);
    SetCellTag(row, kSlotColumn, asReadTag(cells.asRead));
}

// Changes one block while the rest of the row passes through unchanged unless FillBlock alters it.
// Only the first row with this CV is filled, and an unknown CV changes nothing. cv should be 1 or
// more, as -1 stands for a row without one.
void FuncMapListBox::setBlock(Family family, int block, qint64 cv, qint64 value, bool changed)
{
    for (qint64 row = 0; row < ListCount(); ++row) {
        if (MappingCV(row) != cv)
            continue;
        RowCells cells = RowCellsOf(row);
        FillBlock(family, block, value, cells);
        storeRowCells(row, cells);
        MarkAsChanged(row, changed);
        return;
    }
}

qint64 FuncMapListBox::getBlock(Family family, int block, qint64 row) const
{
    // A placeholder has no byte to write; -1 lets the caller tell it from a real 0.
    if (MappingCV(row) < 0)
        return -1;
    return ReadBlock(family, block, RowCellsOf(row));
}

// index counts from 1 but blocks count from 0, so index 3 fills block 2. An index beyond the
// family's blocks is ignored.
void FuncMapListBox::SetValueM4(qint64 cv, qint64 index, qint64 value, qint64 code)
{
    const Family family = FamilyOfCode(code);
    if (index < 1 || index > BlockCount(family))
        return;
    setBlock(family, int(index - 1), cv, value, false);
    // Looks for the same first matching row that setBlock filled, so the read record lands on the
    // row that got the value. The bit number is the index itself, not the block number.
    for (qint64 row = 0; row < ListCount(); ++row) {
        if (MappingCV(row) == cv) {
            funcmap::AddByteRead(*this, row, int(index));
            return;
        }
    }
}

bool FuncMapListBox::IsRowRead(qint64 row) const
{
    constexpr qint64 kBytesWritten = 0b11110;   // bytes 1 to 4
    // Bits 1 to 4 make 2 + 4 + 8 + 16 = 30. A fifth byte, as the MSD family has, may be missing
    // and the row still counts as read.
    return MappingCV(row) >= 0 && (funcmap::BytesRead(*this, row) & kBytesWritten) == kBytesWritten;
}

void FuncMapListBox::ForgetValuesRead()
{
    funcmap::ForgetBytesRead(*this);
}

bool FuncMapListBox::Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    // The base paints first so that the hatch lies over its background. Columns 0 and 1 stay clear
    // because they hold no decoder value.
    const bool own = ListBoxExt::Event_CellBackgroundPaint(g, row, column, r);
    // A placeholder line has nothing on the decoder to read: only lines that could be read and
    // were not are hatched.
    if (g && column >= 2 && MappingCV(row) >= 0 && !IsRowRead(row))
        funcmap::PaintNotRead(*g, r);
    return own;
}

qint64 FuncMapListBox::GetValueM4(qint64 row, qint64 index, qint64 code) const
{
    const Family family = FamilyOfCode(code);
    if (index < 1 || index > BlockCount(family))
        return 0;
    return getBlock(family, int(index - 1), row);
}

// Each use defines one setter and getter for a fixed family and block: SetValueM4MSDC(cv, value,
// true) becomes setBlock(Family::MSD, 2, cv, value, true). Unlike SetValueM4, these setters let
// the caller decide on the change mark and do not record the byte as read.
#define TAVREL_FUNCMAP_BLOCK(Name, family, block)                                            \
    void FuncMapListBox::SetValueM4##Name(qint64 cv, qint64 value, bool changed)            \
    {                                                                                        \
        setBlock(Family::family, block, cv, value, changed);                                 \
    }                                                                                        \
    qint64 FuncMapListBox::GetValueM4##Name(qint64 row) const                                \
    {                                                                                        \
        return getBlock(Family::family, block, row);                                         \
    }
TAVREL_FUNCMAP_BLOCK(MSDA, MSD, 0)
TAVREL_FUNCMAP_BLOCK(MSDB, MSD, 1)
TAVREL_FUNCMAP_BLOCK(MSDC, MSD, 2)
TAVREL_FUNCMAP_BLOCK(MSDD, MSD, 3)
TAVREL_FUNCMAP_BLOCK(MSDE, MSD, 4)
TAVREL_FUNCMAP_BLOCK(LS3A, LS3, 0)
TAVREL_FUNCMAP_BLOCK(LS3B, LS3, 1)
TAVREL_FUNCMAP_BLOCK(LS3C, LS3, 2)
TAVREL_FUNCMAP_BLOCK(LS3D, LS3, 3)
TAVREL_FUNCMAP_BLOCK(LS4A, LS4, 0)
TAVREL_FUNCMAP_BLOCK(LS4B, LS4, 1)
TAVREL_FUNCMAP_BLOCK(LS4C, LS4, 2)
TAVREL_FUNCMAP_BLOCK(LS4D, LS4, 3)
TAVREL_FUNCMAP_BLOCK(InsolvenzA, Insolvenz, 0)
TAVREL_FUNCMAP_BLOCK(InsolvenzB, Insolvenz, 1)
TAVREL_FUNCMAP_BLOCK(InsolvenzC, Insolvenz, 2)
TAVREL_FUNCMAP_BLOCK(InsolvenzD, Insolvenz, 3)
TAVREL_FUNCMAP_BLOCK(SpWv2A, SpWv2, 0)
TAVREL_FUNCMAP_BLOCK(SpWv2B, SpWv2, 1)
TAVREL_FUNCMAP_BLOCK(SpWv2C, SpWv2, 2)
TAVREL_FUNCMAP_BLOCK(SpWv2D, SpWv2, 3)
#undef TAVREL_FUNCMAP_BLOCK

void FuncMapListBox::Event_CellAction(qint64 row, qint64 column)
{
    // Only boxes and the slot text hold values to write, so edits elsewhere leave the row
    // unmarked. The mark is set before the base class handles the event.
    if (column >= kFirstCheckColumn && column <= kSlotColumn)
        MarkAsChanged(row, true);
    ListBoxExt::Event_CellAction(row, column);
}
