/*
 * Keeps one row for each device that answered a ping and finds rows through a hash from UID to
 * row. The rows are the truth and the hash a cache: rowOf checks it and rebuilds it through
 * reindex, and the methods here that move rows or rewrite UIDs rebuild it themselves. Added rows
 * and cell writes end in changed(), which tells the listeners, while ReorderAs tells no one.
 */
#include "channels/PingList.h"

#include "channels/ActiveChannel.h"
#include "common/AppHelpers.h"

void PingList::AddPingResult(qint64 uid, qint64 deviceType)
{
    if (uid < 0)
        return;
    // The UID read back from its text is the UID: alike whatever the case of its hex digits.
    if (rowOf(uid) >= 0)
        return;
    gPingResults.append({AppHelpers::HexFormat(uid, 8), QString::number(deviceType), QString()});
    const qint64 row = gPingResults.size() - 1;
    // rowOf has just matched the index to the list, so this one entry keeps it complete. It is
    // entered before the listeners run and the request goes out, so a lookup made from there finds
    // the new row.
    rowOfUid_.insert(uid, row);
    indexedRows_ = gPingResults.size();
    changed(row);
    CheckCS2RequestGeraetekenner(uid);
}

void PingList::CheckCS2RequestGeraetekenner(qint64 uid)
{
    channels::activeChannel().S88AbfrageGeraetekennerInBackground(channels::Family::Connection, uid,
                                                                  channels::kOwnSyntax);
}

void PingList::AskForMissingIds()
{
    // The rows are read again for each: asking may run handlers that change the list.
    for (qint64 row = 0; row < gPingResults.size(); ++row)
        if (gPingResults[int(row)].id.isEmpty())
            CheckCS2RequestGeraetekenner(AppHelpers::HexToInt(gPingResults[int(row)].uid));
}

QString PingList::GetLinkS88FromPingList() const
{
    QString s;
    for (const PingRow& row : gPingResults) {
        if (row.type != QLatin1String("64"))
            continue;
        // A module without an id leaves an empty field, so UIDs and ids still alternate:
        // "uid1||uid2|id2".
        if (s.isEmpty())
            s = row.uid + QLatin1Char('|') + row.id;
        else
            s += QLatin1Char('|') + row.uid + QLatin1Char('|') + row.id;
    }
    return s;
}

void PingList::ReorderAs(const QStringList& uids)
{
    QVector<PingRow> ordered;
    // Matches are taken out of this copy, so a UID named twice moves its row once and an unknown
    // UID is skipped. Rows A, B, C ordered as C, A become C, A, B.
    QVector<PingRow> rest = gPingResults;
    for (const QString& uid : uids)
        for (int i = 0; i < rest.size(); ++i)
            if (rest[i].uid.compare(uid, Qt::CaseInsensitive) == 0) {
                ordered.append(rest.takeAt(i));
                break;
            }
    gPingResults = ordered + rest;
    // The row count is unchanged, so the size test in rowOf would not notice the new order.
    reindex();
}

qint64 PingList::RowCount()
{
    return gPingResults.size();
}

QString PingList::CellText(qint64 row, qint64 column)
{
    if (row < 0 || row >= gPingResults.size())
        return QString();
    const PingRow& r = gPingResults[int(row)];
    return column == 0 ? r.uid : column == 1 ? r.type : column == 2 ? r.id : QString();
}

void PingList::SetCellText(qint64 row, qint64 column, const QString& text)
{
    if (row < 0 || row >= gPingResults.size())
        return;
    PingRow& r = gPingResults[int(row)];
    (column == 0 ? r.uid : column == 1 ? r.type : r.id) = text;
    // rowOf believes a miss while the row count matches, so without a rebuild the new UID would
    // not be found.
    if (column == 0)
        reindex();
    changed(row);
}

QVector<qint64> PingList::RowsOfUid(qint64 uid)
{
    const qint64 row = rowOf(uid);
    return row < 0 ? QVector<qint64>() : QVector<qint64>{row};
}

qint64 PingList::rowOf(qint64 uid)
{
    // The initial -1 matches no size, so the first lookup builds the index.
    if (indexedRows_ != gPingResults.size())
        reindex();
    auto fits = [&](qint64 row) {
        return row >= 0 && row < gPingResults.size() && AppHelpers::HexToInt(gPingResults[int(row)].uid) == uid;
    };
    const qint64 row = rowOfUid_.value(uid, -1);
    // A miss returns without a rebuild, which keeps lookups of unknown UIDs cheap. A hit that no
    // longer fits its row falls through to one rebuild.
    if (row < 0 || fits(row))
        return row;
    reindex();
    const qint64 again = rowOfUid_.value(uid, -1);
    return fits(again) ? again : -1;
}

void PingList::reindex()
{
    rowOfUid_.clear();
    rowOfUid_.reserve(gPingResults.size());
    for (int i = 0; i < gPingResults.size(); ++i) {
        const qint64 uid = AppHelpers::HexToInt(gPingResults[i].uid);
        // With duplicate UIDs the topmost row wins, as in a walk from the top.
        if (!rowOfUid_.contains(uid))
            rowOfUid_.insert(uid, i);
    }
    indexedRows_ = gPingResults.size();
}

void PingList::changed(qint64 row)
{
    // Either callback may be unset, and calling an empty std::function throws.
    if (pingResultsChanged)
        pingResultsChanged();
    if (pingRowChanged)
        pingRowChanged(row);
}
