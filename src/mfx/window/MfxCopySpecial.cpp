/*
 * Builds the clipboard texts for the window's special copy commands. InstallCopySpecial stores
 * three handlers in the window: one copies selected list rows as CV lines, one a column as a
 * sequence, one a page's area lines. List contents are first copied into a plain CopyListRows, so
 * the text functions need no widget.
 */
#include "mfx/window/MfxCopySpecial.h"

#include <QStackedWidget>
#include <QVariant>

#include "common/AppHelpers.h"
#include "controls/ListBoxExt.h"
#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/values/MfxCopyLines.h"
#include "mfx/window/WindowMfxProgramming.h"

namespace mfx {

namespace {
CopyListRows rowsOf(const ListBox* list)
{
    CopyListRows rows;
    if (!list)
        return rows;
    rows.columns = list->ColumnCount();
    for (qint64 r = 0; r < list->ListCount(); ++r) {
        QStringList cells;
        for (qint64 c = 0; c < rows.columns; ++c)
            cells << list->Cell(r, c);
        rows.cells << cells;
    }
    rows.selected = list->SelectedRows();
    rows.listIndex = list->ListIndex();
    return rows;
}
}   // namespace

// Starts from the struct's defaults and replaces both values together only when a CV of 0 or more
// was found; a CV of -1 keeps 79 and offset 1.
ListCopyAddress CopyAddressOfList(const ListBox* list, const MfxBlockModel& model)
{
    ListCopyAddress a;
    if (!list)
        return a;
    const QString name = list->objectName();
    qint64 cv = -1;
    qint64 offset = 1;
    if (name == QLatin1String("ListboxCVSpeed")) {
        cv = model.pMotorSpeedTableCV;
    } else if (name == QLatin1String("ListboxCVServo(0)") || name == QLatin1String("ListboxCVServo(1)")) {
        // Position 15 is the digit in the brackets, as "ListboxCVServo(" has 15 characters.
        cv = model.pSemaphoreServoServoCV[name.at(15) == QLatin1Char('1') ? 1 : 0];
        offset = 0;
    } else if (list->property("copyCV").isValid()) {
        cv = list->property("copyCV").toLongLong();
        // Without a copyIndexOffset property this yields 0, not the default 1, so a list that sets
        // copyCV needs both.
        offset = list->property("copyIndexOffset").toLongLong();
    }
    if (cv >= 0) {
        a.cv = cv;
        a.indexOffset = offset;
    }
    return a;
}

void EditCopySpecialActionCVlist(const ListBox* list, qint64 cv, qint64 indexOffset)
{
    if (!list)
        return;
    // Without a text the clipboard keeps what it held.
    if (const auto text = CopyCVLines(rowsOf(list), cv, indexOffset))
        helpers().clipboardSetText(*text);
}

void EditCopySpecialActionCValueSequence(const ListBox* list, qint64 column)
{
    if (!list)
        return;
    if (const auto text = CopyValueSequence(rowsOf(list), column))
        helpers().clipboardSetText(*text);
}

QString PanelCopyText(const std::vector<MfxAreaPanel*>& areas, Page panel)
{
    QStringList lines;
    if (pageHasCopyLines(panel))
        for (MfxAreaPanel* area : areas)
            if (area->page() == panel)
                lines << area->copyLines();
    return CopyPanelText(lines);
}

void EditCopySpecialActionPanelM4values(const WindowMfxProgramming& window, Page panel)
{
    helpers().clipboardSetText(PanelCopyText(window.areaPanels(), panel));
}

void InstallCopySpecial(WindowMfxProgramming& window)
{
    WindowMfxProgramming* w = &window;
    // The handler lives in the window it points to, so a copy of it must not outlive that window.
    window.copySpecialRows = [w](ListBoxExt* list) {
        // Worked out at each copy, because the model's CVs can change after installation.
        const ListCopyAddress a = CopyAddressOfList(list, w->core().model);
        EditCopySpecialActionCVlist(list, a.cv, a.indexOffset);
        return true;
    };
    window.copySpecialSequence = [](ListBoxExt* list) {
        // Columns count from 0, so this is the second one.
        EditCopySpecialActionCValueSequence(list, 1);
        return true;
    };
    window.copySpecialPanel = [w](Page page) {
        EditCopySpecialActionPanelM4values(*w, page);
        return true;
    };
}

}
