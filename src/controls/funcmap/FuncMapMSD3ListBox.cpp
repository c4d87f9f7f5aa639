/*
 * Shows and edits three-byte mapping entries, keeping the whole state in the grid itself: byte
 * text in the value cells, CV and first index in cell tags, the change mark in a hidden column's
 * tag. Bytes read arrive through SetValueM4, which finds the row by those tags, so the tags must
 * be set before a read can land. User changes come from a menu choice or a typed edit, and both
 * mark the row as changed. GetValueM4 turns the text back into bytes, and painting derives each
 * value's meaning from the same text.
 */
#include "controls/funcmap/FuncMapMSD3ListBox.h"

#include <QHeaderView>
#include <QPainter>

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/funcmap/BytesRead.h"
#include "controls/funcmap/GridHeader.h"
#include "controls/funcmap/MappingBlocks.h"
#include "controls/funcmap/Msd3Codes.h"
#include "pictures/PictureHelpers.h"
#include "pictures/PictureNames.h"
#include "pictures/PictureStore.h"
#include "pictures/PictureTables.h"

namespace {
// Has width 0 in both width sets, because the column exists to carry the change mark in its tag.
constexpr int kChangeColumn = 7;
constexpr int kSizeColumn = 4;
constexpr int kCvColumn = 5;
constexpr int kIndexColumn = 6;

// Trigger, condition and effect sit in columns 1, 2 and 3; clicks, edits, reading back and
// painting all use this one test.
bool isValueColumn(qint64 column)
{
    return column >= 1 && column <= 3;
}
}   // namespace

FuncMapMSD3ListBox::FuncMapMSD3ListBox(QWidget* parent) : ListBoxExt(parent)
{
    // While the constructor runs, this virtual call reaches this class's own version, even if a
    // further class overrides it.
    Event_Open();
}

void FuncMapMSD3ListBox::Event_Open()
{
    SetColumnCount(8);
    SetHasHeading(true);
    funcmap::FitHeadingFont(*this);
    const char* headings[] = {".", "Byte1", "Byte2", "Byte3", "Size", "CV#", "Idx#", "Change"};
    for (int c = 0; c < 8; ++c)
        SetHeading(c, QLatin1String(headings[c]));
    SetColumnType(0, TypeNormal);
    for (int c = 1; c <= 3; ++c)
        SetColumnType(c, TypeEditable);
    for (int c = kSizeColumn; c <= kChangeColumn; ++c) {
        SetColumnType(c, TypeNormal);
        SetColumnAlignment(c, AlignRight);
    }
    // Debugging also shows the size and first-index columns; otherwise they get width 0, but their
    // tags stay usable by RowOfByte.
    SetColumnWidths(settings().gDebugging ? QStringLiteral("24,*,*,*,50,50,50,0") : QStringLiteral("24,*,*,*,0,40,0,0"));
    // Made once here and handed to each condition menu that ConditionBox builds.
    pPictCharS = DrawStandFahrt(QStringLiteral("S"));
    pPictCharF = DrawStandFahrt(QStringLiteral("F"));
    emit Open();
}

void FuncMapMSD3ListBox::AdjustToLanguage()
{
    if (!HasHeading())
        return;
    SetHeading(0, QStringLiteral(" "));
    SetHeading(1, phrases().LanguageStringTrigger());
    SetHeading(2, phrases().LanguageStringCondition());
    SetHeading(3, phrases().LanguageStringEffect());
    SetHeading(kChangeColumn, QString());
}

void FuncMapMSD3ListBox::ClearAllValues(bool all)
{
    for (qint64 row = 0; row < ListCount(); ++row) {
        if (!all && !Selected(row))
            continue;
        // Column 0 is emptied along with the three value cells; the tags for CV and index stay, so
        // later reads still find the row.
        for (int c = 0; c <= 3; ++c)
            SetCell(row, c, QString());
        MarkAsChanged(row, false);
    }
}

void FuncMapMSD3ListBox::MarkAllAsChanged(bool changed)
{
    for (qint64 row = 0; row < ListCount(); ++row)
        MarkAsChanged(row, changed);
}

void FuncMapMSD3ListBox::MarkAsChanged(qint64 row, bool changed)
{
    if (row < 0 || row >= ListCount())
        return;
    // The tag is what IsChanged reads back; ShowRowChanged is called with the same state so that
    // display and tag agree.
    SetCellTag(row, kChangeColumn, changed);
    ShowRowChanged(row, changed);
}

bool FuncMapMSD3ListBox::IsChanged(qint64 row) const
{
    if (row < 0 || row >= ListCount())
        return false;
    return CellTag(row, kChangeColumn).toBool();
}

void FuncMapMSD3ListBox::SetTextSize(qint64 size)
{
    ListBoxExt::SetTextSize(size);
    // The heading font is derived from the list's font, so it has to be fitted after the new size
    // is set.
    funcmap::FitHeadingFont(*this);
}

qint64 FuncMapMSD3ListBox::GetTextSize() const
{
    // Drops the fraction: a font of 8.5 points reports 8.
    return qint64(font().pointSizeF());
}

qint64 FuncMapMSD3ListBox::GetValueM4(qint64 row, qint64 column, qint64) const
{
    if (row < 0 || row >= ListCount() || !isValueColumn(column))
        return 255;
    const QString text = Cell(row, column);
    // An empty cell still yields a byte: 0 in column 2 means no condition, while 255 means no
    // trigger or effect.
    if (text.isEmpty())
        return column == 2 ? 0 : 255;
    const qint64 value = funcmap::CellNumber(text);
    // Typed text may hold a number that does not fit a byte: 300 comes back as 255, in the
    // condition column too.
    return value < 0 || value > 255 ? 255 : value;
}

QString FuncMapMSD3ListBox::TextTriggerMSD3(qint64 code) const
{
    return funcmap::TextTriggerMSD3(code);
}

qint64 FuncMapMSD3ListBox::TriggerEffectBox(qint64 current)
{
    const PopupMenuItem* chosen = funcmap::TriggerEffectMenu(current).RunAtMouseForItem();
    if (!chosen || !chosen->tag.isValid())
        return current;
    return chosen->tag.toLongLong();
}

qint64 FuncMapMSD3ListBox::ConditionBox(qint64 current)
{
    const PopupMenu menu = funcmap::ConditionMenu(current, pPictCharS, pPictCharF);
    const PopupMenuItem* chosen = menu.RunAtMouseForItem();
    // A menu closed without a choice, or an item without a tag, returns the old value, which
    // CellClickMenu takes as no change.
    if (!chosen || !chosen->tag.isValid())
        return current;
    // The chosen tag is not the new byte by itself; it is combined with the current condition to
    // give the result.
    return funcmap::ConditionResult(current, chosen->tag.toLongLong());
}

bool FuncMapMSD3ListBox::IsConditionNurImStand(qint64 v) const { return funcmap::IsConditionNurImStand(v); }
bool FuncMapMSD3ListBox::IsConditionNurBeiFahrt(qint64 v) const { return funcmap::IsConditionNurBeiFahrt(v); }
bool FuncMapMSD3ListBox::IsConditionNurBeiVorwaerts(qint64 v) const { return funcmap::IsConditionNurBeiVorwaerts(v); }
bool FuncMapMSD3ListBox::IsConditionNurBeiRueckwaerts(qint64 v) const { return funcmap::IsConditionNurBeiRueckwaerts(v); }
bool FuncMapMSD3ListBox::IsConditionPegelEin(qint64 v) const { return funcmap::IsConditionPegelEin(v); }
bool FuncMapMSD3ListBox::IsConditionPegelAus(qint64 v) const { return funcmap::IsConditionPegelAus(v); }
bool FuncMapMSD3ListBox::IsConditionFlankeSteigend(qint64 v) const { return funcmap::IsConditionFlankeSteigend(v); }
bool FuncMapMSD3ListBox::IsConditionFlankeFallend(qint64 v) const { return funcmap::IsConditionFlankeFallend(v); }

QImage FuncMapMSD3ListBox::DrawStandFahrt(const QString& text) const
{
    QImage picture = pictureTables().gmNewPicture(16, 12, settings().gColorDepthToolbarButtons, false);
    if (picture.isNull())
        return picture;
    {
        QPainter p(&picture);
        p.fillRect(QRect(3, 2, 13, 9), QColor(230, 230, 230));
        QFont f = p.font();
        f.setPointSize(8);
        p.setFont(f);
        p.setPen(Qt::black);
        // Centred on x 9 of the grey box, baseline 9.
        const int width = p.fontMetrics().horizontalAdvance(text);
        // The text starts half its width left of x 9: a letter 6 pixels wide starts at x 6.
        p.drawText(9 - width / 2, 9, text);
    }
    if (!picturehelpers::HighResolutionSupport())
        pictureTables().gmSetTransparency(picture, 1);
    return picture;
}

// ---- rows and bytes --------------------------------------------------------------------------------

qint64 FuncMapMSD3ListBox::RowOfByte(qint64 cv, qint64 index) const
{
    // Byte indexes count from 1, so 0 and negative ones belong to no row.
    if (index < 1)
        return -1;
    for (qint64 row = 0; row < ListCount(); ++row) {
        const QVariant cvTag = CellTag(row, kCvColumn);
        const QVariant firstTag = CellTag(row, kIndexColumn);
        if (!cvTag.isValid() || !firstTag.isValid() || cvTag.toLongLong() != cv)
            continue;
        const qint64 first = firstTag.toLongLong();
        // Each row covers three indexes: a first index of 4 takes 4, 5 and 6. If rows overlap, the
        // topmost one wins.
        if (first <= index && index <= first + 2)
            return row;
    }
    return -1;
}

void FuncMapMSD3ListBox::SetValueM4(qint64 cv, qint64 index, qint64 value)
{
    const qint64 row = RowOfByte(cv, index);
    if (row < 0)
        return;
    // Index 5 goes to (5 - 1) % 3 + 1 = column 2, and in a row starting at 4 it is recorded as
    // offset 1. Column and offset agree as long as the rows' first indexes are 1, 4, 7 and so on.
    SetCell(row, (index - 1) % 3 + 1, QString::number(value));
    funcmap::AddByteRead(*this, row, int(index - CellTag(row, kIndexColumn).toLongLong()));
}

bool FuncMapMSD3ListBox::IsRowRead(qint64 row) const
{
    // One bit per byte of the entry; with just two of the three read, the row still counts as
    // unread and stays hatched.
    return (funcmap::BytesRead(*this, row) & 0b111) == 0b111;
}

void FuncMapMSD3ListBox::ForgetValuesRead()
{
    funcmap::ForgetBytesRead(*this);
}

// ---- clicks and edits ---------------------------------------------------------------------------------

bool FuncMapMSD3ListBox::CellClickMenu(qint64 row, qint64 column, int x)
{
    if (row < 0 || row >= ListCount() || !isValueColumn(column))
        return false;
    // Selects the row first, so that the menu or editor works on the row the user sees
    // highlighted.
    SetListIndex(row);
    // x counts from the cell's left edge. The menu zone is the icon width plus 2 pixels at the
    // right end: with a cell 100 wide and a zone of 14, x from 84 on opens the menu.
    if (x < ColumnWidth(column) - 2 - PictureStore::IconMenuZoneWidth()) {
        EditCell(row, column);
        return true;
    }
    // An empty cell offers what it stands for when written: no condition, or no trigger or
    // effect (255) - so that choosing F0 on an empty trigger is a change like any other.
    const QString text = Cell(row, column);
    const qint64 current = text.isEmpty() ? (column == 2 ? 0 : 255) : funcmap::CellNumber(text);
    const qint64 result = column == 2 ? ConditionBox(current) : TriggerEffectBox(current);
    // Choosing the value already there leaves the row unmarked and the cell's text as it was, so
    // an empty cell stays empty.
    if (result == current)
        return true;
    // A negative result is the menu's request to type the value; the row is then marked through
    // Event_CellAction instead of here.
    if (result < 0) {
        EditCell(row, column);
        return true;
    }
    SetCell(row, column, QString::number(result));
    MarkAsChanged(row, true);
    viewport()->update();
    return true;
}

bool FuncMapMSD3ListBox::Event_CellClick(qint64 row, qint64 column, int x, int y)
{
    // The base class handles the click first; its answer is dropped, and the result tells whether
    // a value cell took the click.
    ListBoxExt::Event_CellClick(row, column, x, y);
    return CellClickMenu(row, column, x);
}

void FuncMapMSD3ListBox::Event_CellAction(qint64 row, qint64 column)
{
    if (isValueColumn(column))
        MarkAsChanged(row, true);
    ListBoxExt::Event_CellAction(row, column);
}

// ---- painting ----------------------------------------------------------------------------------------

bool FuncMapMSD3ListBox::drawsWhite(qint64 row) const
{
    // White ink is for selected rows while the list has the focus; all others are written in
    // black.
    return Selected(row) && HasFocus;
}

bool FuncMapMSD3ListBox::Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    const bool inRange = row >= 0 && row < ListCount();
    if (g && inRange && Selected(row))
        g->fillRect(r, CellBackgroundColor(row));
    // The order of layers matters: hatching goes over the selection colour, and the marker is
    // drawn last so that neither covers it.
    if (g && inRange && isValueColumn(column) && !IsRowRead(row))
        funcmap::PaintNotRead(*g, r);
    if (g && inRange && isValueColumn(column)) {
        const QImage marker = pictures::blacktriangleformenu();
        g->drawImage(r.left() + r.width() - 2 - marker.width(), r.top() + 1, marker);
    }
    if (CellBackgroundPaintHandler) {
        if (g)
            g->save();
        CellBackgroundPaintHandler(g, row, column, r);
        if (g)
            g->restore();
    }
    // Whatever the owner answers, the cell is painted: the style's own background would cover
    // the menu marker.
    return true;
}

bool FuncMapMSD3ListBox::Event_CellTextPaint(QPainter* g, qint64 row, qint64 column, const QRect& r)
{
    // Column 0 is left to the base class, as are calls without a painter or with a row out of
    // range.
    if (!g || row < 0 || row >= ListCount() || column == 0)
        return ListBoxExt::Event_CellTextPaint(g, row, column, r);
    const QColor ink = drawsWhite(row) ? Qt::white : Qt::black;
    const QString text = Cell(row, column);
    g->setPen(ink);
    g->setFont(font());
    if (!isValueColumn(column)) {
        g->drawText(r.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        return true;
    }
    // The value stays clear of the menu marker; its meaning follows at x 36.
    const QRect inside = r.adjusted(0, 0, -(2 + PictureStore::MenuMarkerWidth()), 0);
    g->setClipRect(inside);
    g->drawText(inside.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    if (text.isEmpty())
        return true;
    QFont small = font();
    // Qt rejects point sizes of zero or less, hence the lower limit of 1.
    small.setPointSizeF(qMax(1.0, font().pointSizeF() - 1));
    g->setFont(small);
    const int baseline = r.top() + r.height() - 3;
    const qint64 v = funcmap::CellNumber(text);
    if (column != 2) {
        g->drawText(r.left() + 36, baseline, funcmap::TextTriggerMSD3(v));
        return true;
    }
    // A number that is no byte has no condition bits to explain, so the number alone is shown.
    if (v < 0 || v > 255)
        return true;
    // A condition limited to neither direction gets the picture for both.
    const QImage direction = funcmap::IsConditionNurBeiVorwaerts(v)     ? pictures::blacktriangledirforward()
                             : funcmap::IsConditionNurBeiRueckwaerts(v) ? pictures::blacktriangledirbackward()
                                                                        : pictures::blacktriangledirboth();
    g->drawImage(r.left() + 36, r.top() + 1, direction);
    if (funcmap::IsConditionNurBeiFahrt(v))
        g->drawText(r.left() + 54, baseline, QStringLiteral("F"));
    if (funcmap::IsConditionNurImStand(v))
        g->drawText(r.left() + 64, baseline, QStringLiteral("S"));
    // The first matching test decides, edges before levels; when none matches, the picture stays
    // null and nothing is drawn at x 72.
    QImage level;
    if (funcmap::IsConditionFlankeFallend(v))
        level = pictures::pegelflankefallend();
    else if (funcmap::IsConditionFlankeSteigend(v))
        level = pictures::pegelflankesteigend();
    else if (funcmap::IsConditionPegelAus(v))
        level = pictures::pegelistaus();
    else if (funcmap::IsConditionPegelEin(v))
        level = pictures::pegelistan();
    if (!level.isNull())
        g->drawImage(r.left() + 72, r.top() + 1, level);
    return true;
}
