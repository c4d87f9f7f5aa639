/*
 * Fills and updates the icon path list of the set-up window and serves its contextual menu. Rows
 * come from three fixed defaults, from the stored settings and from the storage media the station
 * reports over HTTP. Column 2 shows a path, while the tag of that cell holds the path the row was
 * added with. Stored and reported paths are looked up by that tag before a row is added, so a
 * known path does not get a second row. InitListboxIconPaths empties the list, so media merged in
 * earlier are lost when it runs again.
 */
#include "setup/WindowUDPSetup.h"

#include <QAction>
#include <QMenu>
#include <exception>

#include "channels/TrafficLog.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "controls/ContextualMenus.h"
#include "controls/ListBoxExt.h"
#include "setup/StationDevices.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/StationHttp.h"

void WindowUDPSetup::InitListboxIconPaths()
{
    ListBoxIconPaths->SetColumnType(0, ListBox::TypeCheckbox);
    ListBoxIconPaths->SetColumnType(1, ListBox::TypeNormal);
    ListBoxIconPaths->SetColumnType(2, ListBox::TypeEditable);
    ListBoxIconPaths->DeleteAllRows();
    // The defaults go in first, so that a stored entry with the same path updates the default's
    // name and tick instead of adding a row.
    AddRowToListboxIconPaths(QStringLiteral("CS2 default"), QStringLiteral("/icons/"), false);
    AddRowToListboxIconPaths(QStringLiteral("CS3 default"), QStringLiteral("/home/cs3/cs3data/lokicons"), false);
    AddRowToListboxIconPaths(QStringLiteral("CS3 LGB"), QStringLiteral("/home/cs3/cs3data/lokicons/LGB/"), false);
    const auto& a = settings();
    // At most ten entries are read. The three stored lists may differ in length: a missing tick
    // counts as false and a missing name as empty, while an entry without a path is skipped.
    for (int i = 0; i < 10; ++i)
        if (i < a.gCS3IconPathsPaths.size() && !a.gCS3IconPathsPaths[i].isEmpty())
            SetRowListboxIconPaths(i < a.gCS3IconPathsUseIt.size() && a.gCS3IconPathsUseIt[i],
                                   i < a.gCS3IconPathsNames.size() ? a.gCS3IconPathsNames[i] : QString(),
                                   a.gCS3IconPathsPaths[i]);
}

// With media set, path is the root of a medium and the cell shows the icon folder below it:
// /media/usb is shown as /media/usb/cs3/lokicons, but its tag stays /media/usb.
void WindowUDPSetup::AddRowToListboxIconPaths(const QString& name, const QString& path, bool media)
{
    ListBoxIconPaths->AddingRow(QString());
    const qint64 r = ListBoxIconPaths->LastIndex();
    if (ListBoxIconPaths->ListCount() == 0 || r < 0)
        return;
    ListBoxIconPaths->SetCell(r, 1, name);
    ListBoxIconPaths->SetCell(r, 2, media ? path + QStringLiteral("/cs3/lokicons") : path);
    ListBoxIconPaths->SetCellTag(r, 2, path);
    ListBoxIconPaths->SetCellCheck(r, 0, true);
    fitIconPathColumns();
}

// Returns the first row whose tag equals path, ignoring case, or -1. A slash at the end counts, so
// /icons and /icons/ are different paths.
qint64 WindowUDPSetup::GetRowListboxIconPaths(const QString& path) const
{
    for (qint64 r = 0; r < ListBoxIconPaths->ListCount(); ++r)
        if (ListBoxIconPaths->CellTag(r, 2).toString().compare(path, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

void WindowUDPSetup::SetRowListboxIconPaths(bool use, const QString& name, const QString& path)
{
    const qint64 r = GetRowListboxIconPaths(path);
    if (r == -1) {
        AddRowToListboxIconPaths(name, path, true);
        // AddRowToListboxIconPaths ticks each new row, so the wanted state has to be set after it.
        ListBoxIconPaths->SetCellCheck(ListBoxIconPaths->LastIndex(), 0, use);
    } else {
        ListBoxIconPaths->SetCell(r, 1, name);
        ListBoxIconPaths->SetCellCheck(r, 0, use);
        fitIconPathColumns();
    }
}

void WindowUDPSetup::GetIconPathsFromCS3()
{
    auto& a = settings();
    const QString failed = QStringLiteral("error when loading /app/api/devs.json");
    // The device list is only a bonus after a connect: many stations have no web server at all,
    // so a failed request is a log line, not an alarm, and its reason is English as the log is.
    const QString address = files().GetEthernetRemoteAddr();
    if (address.isEmpty()) {
        channels::log(failed);
        return;
    }
    const StationHttp::Result r =
        StationHttp::Get(this, QStringLiteral("http://") + address + StationHttp::EncodePath(QStringLiteral("/app/api/devs")),
                         a.gHttpTimeoutSeconds * 1000, a.gHttpMaxBodyBytes, 0);
    // The window can be closed while the request runs.
    if (r.abandoned)
        return;
    if (!r.ok) {
        channels::log(failed + QStringLiteral(" - ") + r.error);
        return;
    }
    // A body that is just "not found" counts as empty, so it ends in the log line below and is not
    // parsed as a list.
    const QByteArray reply = r.body.toLower() == "not found" ? QByteArray() : r.body;
    try {
        QVector<stationdevices::StorageMedium> media;
        if (reply.isEmpty() || !stationdevices::ReadStorageMedia(reply, &media)) {
            channels::log(failed);
            return;
        }
        // A path already listed keeps its row, name and tick. A medium repeated within the reply
        // is skipped too, because the row added first already carries its tag.
        for (const auto& m : media)
            if (GetRowListboxIconPaths(m.path) == -1)
                AddRowToListboxIconPaths(m.name, m.path, true);
    } catch (const std::exception& e) {
        helpers().HandleException(&e, QStringLiteral("WindowsUDPSetup.GetIconPathsFromCS3"));
    } catch (...) {
        helpers().HandleException(QStringLiteral("WindowsUDPSetup.GetIconPathsFromCS3"));
    }
}

// ---- contextual menu ------------------------------------------------------------------------------

void WindowUDPSetup::PopupMenuListBoxContextual(QMenu* base, ListBox* list)
{
    if (!base || !list)
        return;
    const qint64 current = list->ListIndex();
    if (!((current >= 0 && current < list->ListCount()) || list->SelCount() > 1))
        return;
    ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditClear")));
    ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditCopy")));
}

// Returns true for a caption it knows, even when the list is empty and nothing is done; false
// means the item is not one of these three.
bool WindowUDPSetup::UnifiedCMMAction(const QString& itemText, ListBox* list)
{
    if (itemText.isEmpty() || !list)
        return false;
    auto& a = helpers();
    const auto caption = [](const char* name) { return ContextualMenus::ApplicationMenuCaption(QLatin1String(name)); };
    const bool hasRows = list->ListCount() > 0;
    if (itemText == caption("EditSelectAll")) {
        if (hasRows)
            a.gmSelectAllAction(list);
        return true;
    }
    if (itemText == caption("EditCopy")) {
        if (hasRows)
            a.gmEditCopyListBoxAction(list);
        return true;
    }
    if (itemText == caption("EditClear")) {
        if (hasRows)
            a.gmEditClearListBoxAction(list);
        return true;
    }
    return false;
}
