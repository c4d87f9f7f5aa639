/*
 * Edits a list of functions, each held as a pair of rows whose cell tags carry three bytes for the
 * decoder. Bytes read arrive through SetM4Value, which fills the tags, clears the change mark and
 * notes the byte as read; GetM4Value puts them together again for writing. Typed and picked
 * numbers both pass through FuncBasicCellAction, which brings the tags in line and sets the mark.
 * The painting methods draw from the tags and from the record of bytes read, so a change to a
 * cell's text alone does not change the picture. The mark and the read record belong to the entry
 * row.
 */
#include "controls/funcmap/FuncMapIconBasic.h"

#include <QHeaderView>
#include <QPainter>

#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "controls/IconPickers.h"
#include "controls/funcmap/BytesRead.h"
#include "controls/funcmap/GridHeader.h"
#include "controls/funcmap/MappingBlocks.h"
#include "pictures/PictureNames.h"
#include "pictures/PictureStore.h"
#include "pictures/PictureTables.h"

namespace {
constexpr int kOffsetColumn = 0;   // entry row: the function's offset in the mapping block
constexpr int kNameColumn = 1;
constexpr int kIconColumn = 2;
constexpr int kSymbolColumn = 3;
constexpr int kPulseColumn = 4;
// This column has width 0 and serves only to hold the change mark in its tag.
constexpr int kChangeColumn = 5;
constexpr qint64 kMaxIconNumber = 65535;

// Entry rows have even indexes and value rows odd ones, so row - row % 2 finds the entry row from
// either: 7 and 6 both give 6.
bool isEntryRow(qint64 row)
{
    return row % 2 == 0;
}

// A tag that was never set reads as 0, so callers that must tell "empty" from 0 check the tag's
// validity themselves.
qint64 tagNumber(const ListBox& list, qint64 row, qint64 column)
{
    return list.CellTag(row, column).toLongLong();
}
}   // namespace

FuncMapIconBasic::FuncMapIconBasic(QWidget* parent) : ListBoxExt(parent)
{
    // In a constructor this virtual call runs this class's version, even if a subclass overrides
    // it.
    Event_Open();
}

void FuncMapIconBasic::Event_Open()
{
    SetDefaultRowHeight(PictureStore::DefaultRowHeight());
    SetColumnCount(6);
    SetColumnWidths(QStringLiteral("24,46,52,52,50,0"));
    // The columns fill the list exactly; a frame's width must not bring up a scroll bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColumnType(kNameColumn, TypeNormal);
    SetColumnType(kIconColumn, TypeEditable);
    SetColumnType(kSymbolColumn, TypeEditable);
    SetColumnType(kPulseColumn, TypeCheckbox);
    SetHasHeading(true);
    funcmap::FitHeadingFont(*this);
    SetHeading(0, QStringLiteral(" "));
    SetHeading(kNameColumn, QStringLiteral("Name"));
    SetHeading(kIconColumn, QStringLiteral("Icon"));
    SetHeading(kSymbolColumn, QStringLiteral("Gruppe"));
    SetHeading(kPulseColumn, QStringLiteral("Moment"));
    emit Open();
}

// The heading font is fitted again after the base has taken the new size.
void FuncMapIconBasic::SetTextSize(qint64 size)
{
    ListBoxExt::SetTextSize(size);
    funcmap::FitHeadingFont(*this);
}

void FuncMapIconBasic::AdjustToLanguage()
{
    if (!HasHeading())
        return;
    SetHeading(0, QStringLiteral(" "));
    SetHeading(kNameColumn, phrases().LanguageStringName());
    SetHeading(kIconColumn, QStringLiteral("Icon"));
    SetHeading(kSymbolColumn, phrases().LanguageStringGroup());
    SetHeading(kPulseColumn, phrases().LanguageStringPulse());
}

// Must append exactly two rows, since every lookup relies on the even and odd positions. The cell
// types set here override the column types: the entry row shows pictures and so is not editable,
// and the value row gets no box.
void FuncMapIconBasic::AddEntry(const QString& text, qint64 value, qint64 offset)
{
    AddingRow(QString());
    const qint64 entry = ListCount() - 1;
    SetCell(entry, kNameColumn, text);
    SetCellTag(entry, kNameColumn, value);
    SetCellTag(entry, kOffsetColumn, offset);
    SetCellType(entry, kIconColumn, TypeNormal);
    SetCellType(entry, kSymbolColumn, TypeNormal);
    SetCellType(entry, kPulseColumn, TypeCheckbox);
    AddingRow(QString());
    SetCellType(ListCount() - 1, kPulseColumn, TypeNormal);
}

// Accepts either row of the pair. An entry without an offset tag counts as a real function; only a
// negative offset makes a placeholder.
bool FuncMapIconBasic::IsPlaceholder(qint64 row) const
{
    if (row < 0 || row >= ListCount())
        return false;
    const qint64 entry = row - row % 2;
    const QVariant offset = CellTag(entry, kOffsetColumn);
    return offset.isValid() && offset.toLongLong() < 0;
}

// ---- marks --------------------------------------------------------------------------------------------

void FuncMapIconBasic::MarkAsChanged(qint64 row, bool changed)
{
    // Clearing a mark is allowed on placeholders too; only setting one is refused below.
    if (row < 0 || row >= ListCount())
        return;
    // A placeholder has nothing on the decoder to write to.
    if (changed && IsPlaceholder(row))
        return;
    SetCellTag(row, kChangeColumn, changed);
    ShowRowChanged(row, changed);
}

void FuncMapIconBasic::MarkAllAsChanged(bool changed)
{
    for (qint64 row = 0; row < ListCount(); ++row)
        MarkAsChanged(row, changed);
}

bool FuncMapIconBasic::IsChanged(qint64 row) const
{
    if (row < 0 || row >= ListCount())
        return false;
    return CellTag(row, kChangeColumn).toBool();
}

// ---- bytes --------------------------------------------------------------------------------------------

qint64 FuncMapIconBasic::GetM4Value(qint64 row, qint64 index) const
{
    if (row < 0 || row >= ListCount() || !isEntryRow(row))
        return 0;
    if (IsPlaceholder(row))
        return -1;
    const qint64 valueRow = row + 1;
    switch (index) {
    // The box is bit 7 above the symbol: symbol 5 with a ticked box gives 133.
    case 1: return tagNumber(*this, valueRow, kSymbolColumn) + (CellCheck(row, kPulseColumn) ? 128 : 0);
    case 2: return tagNumber(*this, row, kIconColumn);
    case 3: return tagNumber(*this, valueRow, kIconColumn);
    default: return 0;
    }
}

// The tag is what the icon picture is drawn from and what a refused entry falls back to; the text
// is what the user edits. Both must change together.
void FuncMapIconBasic::showIconNumber(qint64 valueRow, qint64 icon)
{
    SetCellTag(valueRow, kNameColumn, icon);
    SetCell(valueRow, kIconColumn, QString::number(icon));
}

void FuncMapIconBasic::SetM4Value(qint64 cv, qint64 index, qint64 value)
{
    if (index < 1 || index > 3)
        return;
    for (qint64 entry = 0; entry + 1 < ListCount(); entry += 2) {
        // Without the validity check, an entry with no CV tag would read as 0 and match a cv of 0.
        if (IsPlaceholder(entry) || !CellTag(entry, kNameColumn).isValid()
            || tagNumber(*this, entry, kNameColumn) != cv)
            continue;
        const qint64 valueRow = entry + 1;
        const qint64 byte = value & 0xFF;
        // The byte 0x85 ticks the box and leaves symbol 5, the reverse of what GetM4Value does.
        if (index == 1) {
            SetCellCheck(entry, kPulseColumn, byte & 0x80);
            SetCellTag(valueRow, kSymbolColumn, byte & 0x7F);
            SetCell(valueRow, kSymbolColumn, QString::number(byte & 0x7F));
        } else {
            // The low byte lives on the entry row and the high byte on the value row: high 1 and
            // low 44 show as 1 * 256 + 44 = 300.
            SetCellTag(index == 2 ? entry : valueRow, kIconColumn, byte);
            // Either byte may come first; the number is whole once both are there.
            showIconNumber(valueRow, tagNumber(*this, valueRow, kIconColumn) * 256
                                         + tagNumber(*this, entry, kIconColumn));
        }
        // The value now equals what the decoder sent, so a pending change mark no longer applies.
        MarkAsChanged(entry, false);
        funcmap::AddByteRead(*this, entry, int(index));
        return;
    }
}

bool FuncMapIconBasic::IsRowRead(qint64 row) const
{
    if (row < 0 || row >= ListCount() || IsPlaceholder(row))
        return false;
    // Bit i stands for byte index i, so the three bytes give 2 + 4 + 8 = 14. Bytes 1 and 3 alone
    // give 10, and the function stays hatched.
    return (funcmap::BytesRead(*this, row - row % 2) & 0b1110) == 0b1110;
}

void FuncMapIconBasic::ForgetValuesRead()
{
    funcmap::ForgetBytesRead(*this);
}

// Leaves the record of bytes read as it is; ForgetValuesRead resets that separately.
void FuncMapIconBasic::ClearAllValues()
{
    for (qint64 entry = 0; entry < ListCount(); entry += 2) {
        const qint64 valueRow = entry + 1;
        SetCellTag(valueRow, kNameColumn, QVariant());
        SetCellTag(entry, kIconColumn, QVariant());
        SetCellTag(valueRow, kIconColumn, QVariant());
        SetCellTag(valueRow, kSymbolColumn, QVariant());
        for (int c : {kIconColumn, kSymbolColumn}) {
            SetCell(entry, c, QString());
            SetCell(valueRow, c, QString());
        }
        if (EffectiveCellType(entry, kPulseColumn) == TypeCheckbox)
            SetCellCheck(entry, kPulseColumn, false);
        MarkAsChanged(entry, false);
    }
}

// Reads the new value from the cell's text, so the text must be set before the call. Changes on an
// entry row matter only for the box. CellAction is emitted in every case, also after a refused
// number or for a row out of range.
void FuncMapIconBasic::FuncBasicCellAction(qint64 row, qint64 column)
{
    if (row >= 0 && row < ListCount()) {
        if (isEntryRow(row)) {
            if (column == kPulseColumn)
                MarkAsChanged(row, true);
        } else if (column == kIconColumn) {
            const qint64 entry = row - 1;
            const qint64 icon = funcmap::CellNumber(Cell(row, kIconColumn));
            if (icon < 0 || icon > kMaxIconNumber) {
                // The decoder keeps two bytes: a number beyond them must not be cut to fit.
                helpers().Beep();
                // The value row's name column still holds the last accepted number, because it is
                // overwritten only once the new one has passed the check. If there was none, the
                // cell becomes empty.
                const QVariant stored = CellTag(row, kNameColumn);
                SetCell(row, kIconColumn, stored.isValid() ? QString::number(stored.toLongLong()) : QString());
            } else {
                SetCellTag(row, kNameColumn, icon);
                // 300 splits into high byte 1 and low byte 44.
                SetCellTag(row, kIconColumn, (icon >> 8) & 0xFF);
                SetCellTag(entry, kIconColumn, icon & 0xFF);
                SetCell(entry, kIconColumn, QStringLiteral(" "));
                // A new icon number also replaces the symbol, with the low four bits of the
                // number: 300 has low byte 44, which gives symbol 12. A symbol chosen by hand must
                // therefore be entered after the icon.
                const qint64 symbol = (icon & 0xFF) & 15;
                SetCellTag(row, kSymbolColumn, symbol);
                SetCell(row, kSymbolColumn, QString::number(symbol));
                SetCell(entry, kSymbolColumn, QStringLiteral(" "));
                MarkAsChanged(entry, true);
            }
        } else if (column == kSymbolColumn) {
            const qint64 entry = row - 1;
            // Only four bits are kept, so a typed 18 is stored and shown as 2.
            const qint64 symbol = funcmap::CellNumber(Cell(row, kSymbolColumn)) & 15;
            SetCellTag(row, kSymbolColumn, symbol);
            SetCell(row, kSymbolColumn, QString::number(symbol));
            SetCell(entry, kSymbolColumn, QStringLiteral(" "));
            MarkAsChanged(entry, true);
        }
    }
    emit CellAction(row, column);
}

// ---- events -------------------------------------------------------------------------------------------

void FuncMapIconBasic::Event_CellAction(qint64 row, qint64 column)
{
    FuncBasicCellAction(row, column);
}

// Returns true only for clicks handled here, which are those on the two number cells of a value
// row.
bool FuncMapIconBasic::Event_CellClick(qint64 row, qint64 column, int x, int y)
{
    ListBoxExt::Event_CellClick(row, column, x, y);
    if (row < 0 || row >= ListCount() || isEntryRow(row) || (column != kIconColumn && column != kSymbolColumn))
        return false;
    SetListIndex(row);
    // The left part of the cell opens the editor and the right end the picture menu. With a column
    // of 52 and a menu zone of 12, the menu starts at x = 38.
    if (x < ColumnWidth(column) - 2 - PictureStore::IconMenuZoneWidth()) {
        EditCell(row, column);
    } else {
        const qint64 number = funcmap::CellNumber(Cell(row, column));
        QString chosen;
        qint64 choice = 0;
        if (column == kIconColumn) {
            chosen = IconPickers::IconCS3FuncBox(QString(), pictureTables().GetFuncIconText(number));
            choice = pictureTables().TextToIconID(chosen);
        } else {
            chosen = IconPickers::IconMS1FuncBox(QString(), pictureTables().Index2MS1IconText(number));
            choice = pictureTables().TextToMS1IconID(chosen) & 15;
        }
        // No picture was chosen, so the user can type a number instead.
        if (chosen.isEmpty()) {
            EditCell(row, column);
        } else {
            SetCell(row, column, QString::number(choice));
            // Setting the text from code is followed by an explicit call, so a picked number
            // updates tags, symbol and mark just as a typed one does.
            FuncBasicCellAction(row, column);
        }
    }
    viewport()->update();
    return true;
}

// The order of drawing matters: selection bar first, the hatch for unread values over it, and the
// menu triangle last so that it stays visible.
bool FuncMapIconBasic::Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    if (!g || row < 0 || row >= ListCount())
        return true;
    // A pale bar keeps the black text and the pictures readable on a selected row.
    if (Selected(row))
        g->fillRect(r, HasFocus ? QColor(0xAB, 0xB9, 0xF0) : QColor(0xD0, 0xD0, 0xD0));
    if ((column == kIconColumn || column == kSymbolColumn || column == kPulseColumn) && !IsPlaceholder(row)
        && !IsRowRead(row))
        funcmap::PaintNotRead(*g, r);
    if (!isEntryRow(row) && (column == kIconColumn || column == kSymbolColumn)) {
        const QImage marker = pictures::blacktriangleformenu();
        g->drawImage(r.left() + r.width() - 2 - marker.width(), r.top() + 1, marker);
    }
    return true;
}

// Only the entry row's two picture cells are drawn here; their numbers come from the tags of the
// value row beneath. Everything else goes to the base class.
bool FuncMapIconBasic::Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    if (!g || row < 0 || row >= ListCount() || !isEntryRow(row)
        || (column != kIconColumn && column != kSymbolColumn))
        return ListBoxExt::Event_CellTextPaint(g, row, column, r);
    const qint64 valueRow = row + 1;
    QImage picture;
    if (column == kIconColumn) {
        const qint64 icon = tagNumber(*this, valueRow, kNameColumn);
        // 0 means no picture, and so does an empty tag, which reads as 0.
        if (icon != 0)
            picture = pictureTables().Name2Icon(pictureTables().GetFuncIconText(icon));
    } else {
        const qint64 symbol = tagNumber(*this, valueRow, kSymbolColumn);
        if (symbol != 0)
            picture = pictureTables().Name2Icon(pictureTables().Index2MS1IconText(symbol));
    }
    if (!picture.isNull())
        g->drawImage(r.left(), r.top() + (r.height() - picture.height()) / 2, picture);
    return false;
}
