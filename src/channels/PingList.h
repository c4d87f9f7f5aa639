#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "can/CANReceivers.h"
#include "platform/Registered.h"

// The devices on the bus that answered a ping, kept for the whole run whether or not the set-up
// window that lists them is open. The reply parser enters each device as it answers and writes
// its device id once that arrives (as the parser's ping-list receiver); the set-up window shows
// the rows and listens to pingResultsChanged; the sensor-list menu takes its LinkS88 modules
// from here.
class PingList : public can::PingListReceiver {
public:
    // A row: UID (8 hex digits), device type, device id (empty until the device told it).
    struct PingRow {
        QString uid;
        QString type;
        QString id;
    };
    QVector<PingRow> gPingResults;
    std::function<void()> pingResultsChanged;
    // Told the row that was added or changed, after pingResultsChanged: a mirror of the list
    // changes that row alone instead of walking them all.
    std::function<void(qint64 row)> pingRowChanged;
    // Enters a device once per UID and asks it for its device id; a negative UID is no device.
    void AddPingResult(qint64 uid, qint64 deviceType);
    // Asks the device `uid` for its device id, on the program's own connection, as background
    // work.
    void CheckCS2RequestGeraetekenner(qint64 uid);
    // Asks every device still without its id, once: a line that closed took the requests that
    // waited for it, and a device that answers a ping again is not new, so no one else would.
    void AskForMissingIds();
    // The LinkS88 modules (device type 64) as "uid|id|uid|id…", empty without any.
    QString GetLinkS88FromPingList() const;
    // Puts the rows in the order of these UIDs, as the user dragged them on show; rows not
    // named keep their order after them.
    void ReorderAs(const QStringList& uids);

    // The parser's view: columns UID, type, id.
    qint64 RowCount() override;
    QString CellText(qint64 row, qint64 column) override;
    void SetCellText(qint64 row, qint64 column, const QString& text) override;
    QVector<qint64> RowsOfUid(qint64 uid) override;

private:
    // The row of a UID, -1 for none. The rows are public and written from outside as well, so a
    // row found in the index is checked, and the index is made again when it no longer fits.
    qint64 rowOf(qint64 uid);
    void reindex();
    void changed(qint64 row);

    QHash<qint64, qint64> rowOfUid_;
    qint64 indexedRows_ = -1;
};

// The ping list of the running program.
inline PingList& pingList()
{
    return Registered<PingList>::get();
}
