#include "channels/PingList.h"

#include "channels/ActiveChannel.h"
#include "common/AppHelpers.h"

void PingList::AddPingResult(qint64 uid, qint64 deviceType)
{
    if (uid < 0)
        return;
    const QString key = AppHelpers::HexFormat(uid, 8);
    for (const PingRow& row : gPingResults)
        if (row.uid.compare(key, Qt::CaseInsensitive) == 0)
            return;
    gPingResults.append({key, QString::number(deviceType), QString()});
    if (pingResultsChanged)
        pingResultsChanged();
    CheckCS2RequestGeraetekenner(uid);
}

void PingList::CheckCS2RequestGeraetekenner(qint64 uid)
{
    channels::activeChannel().S88AbfrageGeraetekenner(channels::Family::Connection, uid, channels::kOwnSyntax);
}

QString PingList::GetLinkS88FromPingList() const
{
    QString s;
    for (const PingRow& row : gPingResults) {
        if (row.type != QLatin1String("64"))
            continue;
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
    QVector<PingRow> rest = gPingResults;
    for (const QString& uid : uids)
        for (int i = 0; i < rest.size(); ++i)
            if (rest[i].uid.compare(uid, Qt::CaseInsensitive) == 0) {
                ordered.append(rest.takeAt(i));
                break;
            }
    gPingResults = ordered + rest;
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
    if (pingResultsChanged)
        pingResultsChanged();
}
