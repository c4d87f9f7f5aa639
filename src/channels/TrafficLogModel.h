#pragma once
#include <QAbstractListModel>
#include <QString>
#include <QTimer>
#include <deque>

// The rows of the traffic log. Rows are stored at once, so counts and trimming are exact at
// every moment, but views are told about them in batches: at tens of thousands of lines per
// second, one insert notification per line would stall the event loop.
class TrafficLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TrafficLogModel(QObject* parent = nullptr);

    // Stored rows, including those not yet announced to views.
    int count() const { return int(rows_.size()); }
    const QString& rowText(int i) const { return rows_[size_t(i)]; }

    void append(const QString& row);
    void removeFirst();
    // Removes the given view rows (announced rows only); announces pending rows first.
    void removeViewRows(QList<int> rows);
    // Tells views about every change made since the last flush.
    void flush();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    // Rows were appended and announced; the window follows the newest one.
    void rowsAppended();

private:
    void scheduleFlush();

    std::deque<QString> rows_;
    int shown_ = 0;           // rows the views know about
    int trimmedUnshown_ = 0;  // of those, rows already dropped from the front of rows_
    QTimer flushTimer_;
};
