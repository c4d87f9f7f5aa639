#include "common/AppHelpers.h"

#include <QLabel>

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
    const QVector<qint64> rows = list->SelectedRows();
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        list->RemoveRow(rows.at(i));
}
}

void AppHelpers::gmEditCutCopyClearAction(ListBox* list, bool copy, bool remove)
{
    if (!list || list->ListCount() == 0)
        return;
    const QVector<qint64> selected = list->SelectedRows();
    if (selected.size() <= 1) {
        const qint64 row = list->ListIndex();
        if (row < 0 || row >= list->ListCount())
            return;
        if (copy)
            clipboardSetText(rowText(list, row));
        if (remove && list->Selected(row))
            list->RemoveRow(row);
        return;
    }
    if (copy) {
        QString text;
        if (list->HasHeading() && settings().gSelectAllIncludesHeader) {
            QStringList headings;
            for (qint64 c = 0; c < list->ColumnCount(); ++c)
                headings.append(list->Heading(c));
            text += headings.join(kTab) + kLineEnd;
        }
        for (qint64 row : selected)
            text += rowText(list, row) + kLineEnd;
        clipboardSetText(text);
    }
    if (remove)
        removeSelectedFromTheLast(list);
}

void AppHelpers::gmEditCopyListBoxAction(ListBox* list)
{
    gmEditCutCopyClearAction(list, true, false);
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
    const QVector<qint64> selected = list->SelectedRows();
    if (selected.isEmpty()) {
        for (qsizetype next = 0; next < count; ++next) {
            const qint64 row = list->AddRow(QString());
            fill(row, next);
            list->SetSelected(row, true);
        }
        return;
    }
    qint64 row = selected.first();
    qsizetype next = 0;
    while (next < count && row < list->ListCount() && list->Selected(row))
        fill(row++, next++);
    if (next < count) {
        for (; next < count; ++next, ++row) {
            list->InsertRow(row, QString());
            fill(row, next);
            list->SetSelected(row, true);
        }
        return;
    }
    while (row < list->ListCount() && list->Selected(row))
        list->RemoveRow(row);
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
