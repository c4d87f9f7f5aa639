#include "common/AppHelpers.h"

#include <QLabel>

#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "platform/ListBox.h"

namespace {
const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

QString rowText(const ListBox* list, qint64 row)
{
    QStringList cells;
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        cells.append(list->Cell(row, c));
    return cells.join(kTab);
}

// Field j goes into column j; missing fields empty the cell, extra fields are dropped.
void fillRow(ListBox* list, qint64 row, const QString& line)
{
    const QStringList fields = line.split(kTab);
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        list->SetCell(row, c, c < fields.size() ? fields.at(c) : QString());
}

void removeSelectedFromTheLast(ListBox* list)
{
    list->RemoveRows(list->SelectedRows());
}

// The length of the copy's text, found from the cells the rows hold: a wide table's rows are
// mostly tabs, which are counted, not built.
qint64 copyLength(const ListBox* list, const QVector<qint64>& rows, bool headings, bool lineEnds)
{
    const qint64 tabs = qMax<qint64>(0, list->ColumnCount() - 1);
    const qint64 perLine = tabs + (lineEnds ? kLineEnd.size() : 0);
    qint64 length = 0;
    if (headings)
        for (qint64 c = 0; c < list->ColumnCount(); ++c)
            length += list->Heading(c).size();
    for (const qint64 row : rows)
        for (const qint64 c : list->UsedColumns(row))
            length += list->Cell(row, c).size();
    return length + perLine * (qint64(rows.size()) + (headings ? 1 : 0));
}
}

bool AppHelpers::gmEditCutCopyClearAction(ListBox* list, bool copy, bool remove)
{
    if (!list || list->ListCount() == 0)
        return true;
    const QVector<qint64> selected = list->SelectedRows();
    const bool one = selected.size() <= 1;
    const qint64 row = list->ListIndex();
    if (one && (row < 0 || row >= list->ListCount()))
        return true;
    const bool headings = !one && list->HasHeading() && settings().gSelectAllIncludesHeader;
    if (copy && copyLength(list, one ? QVector<qint64>{row} : selected, headings, !one) > copyCharsBound) {
        ErrorMsgBox(captions::text(QStringLiteral("lists"), QStringLiteral("CopyTooLarge")));
        return false;
    }
    if (one) {
        if (copy)
            clipboardSetText(rowText(list, row));
        if (remove && list->Selected(row))
            list->RemoveRow(row);
        return true;
    }
    if (copy) {
        QString text;
        if (headings) {
            QStringList names;
            for (qint64 c = 0; c < list->ColumnCount(); ++c)
                names.append(list->Heading(c));
            text += names.join(kTab) + kLineEnd;
        }
        for (qint64 r : selected)
            text += rowText(list, r) + kLineEnd;
        clipboardSetText(text);
    }
    if (remove)
        removeSelectedFromTheLast(list);
    return true;
}

bool AppHelpers::gmEditCopyListBoxAction(ListBox* list)
{
    return gmEditCutCopyClearAction(list, true, false);
}

void AppHelpers::gmEditClearListBoxAction(ListBox* list)
{
    if (!list || list->ListCount() == 0)
        return;
    if (list->SelCount() > 1) {
        removeSelectedFromTheLast(list);
        return;
    }
    const qint64 row = list->ListIndex();
    if (row >= 0 && row < list->ListCount())
        list->RemoveRow(row);
}

void AppHelpers::gmEditPasteListBoxAction(ListBox* list)
{
    if (!list)
        return;
    const QString text = clipboardText();
    if (text.isEmpty())
        return;
    const QVector<qint64> selected = list->SelectedRows();
    if (list->ListCount() > 0 && selected.size() == 1) {
        fillRow(list, selected.first(), text);
        return;
    }
    // Only complete lines count: what follows the last CR LF is not pasted.
    QStringList lines = text.split(kLineEnd);
    lines.removeLast();
    gmPasteRowsAction(list, lines.size(), [&](qint64 row, qsizetype index) { fillRow(list, row, lines.at(index)); });
}

void AppHelpers::gmPasteRowsAction(ListBox* list, qsizetype count, const std::function<void(qint64, qsizetype)>& fill)
{
    if (!list || count <= 0)
        return;
    // Rows come and go in one step each, and the selection changes once: a row at a time,
    // every change of the selection cost the whole list again.
    const QVector<qint64> selected = list->SelectedRows();
    auto insertSelected = [&](qint64 at, qsizetype from) {
        list->InsertRows(at, count - from);
        QVector<qint64> added;
        added.reserve(count - from);
        for (qsizetype next = from; next < count; ++next, ++at) {
            fill(at, next);
            added.append(at);
        }
        list->SetRowsSelected(added, true);
    };
    if (selected.isEmpty()) {
        insertSelected(list->ListCount(), 0);
        return;
    }
    // The unbroken run of selected rows from the first one takes the lines first.
    qint64 row = selected.first();
    qsizetype next = 0, s = 0;
    while (next < count && s < selected.size() && selected.at(s) == row) {
        fill(row++, next++);
        ++s;
    }
    if (next < count) {
        insertSelected(row, next);
        return;
    }
    QVector<qint64> leftOver;
    for (; s < selected.size() && selected.at(s) == row; ++s, ++row)
        leftOver.append(row);
    list->RemoveRows(leftOver);
}

void AppHelpers::gmSelectAllAction(ListBox* list)
{
    if (!list || list->ListCount() == 0)
        return;
    settings().gSelectAllIncludesHeader = false;
    gmSelectAllListboxEntries(list, true);
}

void AppHelpers::gmSelectAllWithHeaderAction(ListBox* list)
{
    if (!list || list->ListCount() == 0)
        return;
    settings().gSelectAllIncludesHeader = true;
    gmSelectAllListboxEntries(list, true);
}

void AppHelpers::gmDeSelectAllAction(ListBox* list)
{
    if (!list || list->ListCount() == 0 || list->SelCount() == 0)
        return;
    gmSelectAllListboxEntries(list, false);
}

void AppHelpers::gmSelectAllListboxEntries(ListBox* list, bool selected)
{
    if (list)
        list->SelectAllRows(selected);
}

qint64 AppHelpers::IdentifyListBoxColumnByHeadingID(const ListBox* list, const QString& id,
                                                    qint64 start)
{
    if (!list || !list->HasHeading())
        return -1;
    const qint64 count = list->ColumnCount();
    const QString wanted = id.toUpper();
    for (qint64 c = (start > 0 && start < count) ? start : 0; c < count; ++c)
        if (list->Heading(c).toUpper().startsWith(wanted))
            return c;
    return -1;
}

qint64 AppHelpers::IdentifySubListBoxByHeadingID(const QWidget* window, const QString& id)
{
    if (!window || !window->inherits("WindowMetaInfos"))
        return -1;
    const QString wanted = id.toUpper();
    for (int n = 0; n <= 6; ++n) {
        const auto* title = window->findChild<const QLabel*>(QStringLiteral("StaticTextSub%1").arg(n));
        if (title && title->text().toUpper().startsWith(wanted))
            return n;
    }
    return -1;
}

bool AppHelpers::YesCancelSheet(const QString& text, const QString& yesCaption, QWidget* window)
{
    Q_UNUSED(window);
    WindowYesNoCancel dialog;
    dialog.Setup(text, yesCaption, QString(), phrases().LanguageStringCancel());
    return dialog.Ask() == WindowYesNoCancel::Yes;
}
