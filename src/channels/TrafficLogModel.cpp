#include "channels/TrafficLogModel.h"

#include <algorithm>

TrafficLogModel::TrafficLogModel(QObject* parent) : QAbstractListModel(parent)
{
    // A short coalescing delay keeps the list smooth under a flood of frames while a single
    // line still shows up without a noticeable lag.
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(30);
    connect(&flushTimer_, &QTimer::timeout, this, &TrafficLogModel::flush);
}

void TrafficLogModel::append(const QString& row)
{
    rows_.push_back(row);
    scheduleFlush();
}

void TrafficLogModel::removeFirst()
{
    if (rows_.empty())
        return;
    // The view's row i is stored row i - trimmedUnshown_, so a dropped front row that the view
    // still shows is only counted until the next flush announces the removal.
    if (shown_ - trimmedUnshown_ > 0)
        ++trimmedUnshown_;
    rows_.pop_front();
    scheduleFlush();
}

void TrafficLogModel::removeViewRows(QList<int> rows)
{
    flush();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Contiguous runs, last first, so earlier indexes stay valid.
    int i = rows.size() - 1;
    while (i >= 0) {
        int last = rows[i];
        int first = last;
        while (i > 0 && rows[i - 1] == first - 1)
            first = rows[--i];
        --i;
        if (first < 0 || last >= shown_)
            continue;
        beginRemoveRows(QModelIndex(), first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        shown_ -= last - first + 1;
        endRemoveRows();
    }
}

void TrafficLogModel::flush()
{
    flushTimer_.stop();
    if (trimmedUnshown_ > 0) {
        beginRemoveRows(QModelIndex(), 0, trimmedUnshown_ - 1);
        shown_ -= trimmedUnshown_;
        trimmedUnshown_ = 0;
        endRemoveRows();
    }
    const int total = count();
    if (total > shown_) {
        beginInsertRows(QModelIndex(), shown_, total - 1);
        shown_ = total;
        endInsertRows();
        emit rowsAppended();
    }
}

int TrafficLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

QVariant TrafficLogModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const int stored = index.row() - trimmedUnshown_;
    if (stored < 0 || stored >= count())
        return {};
    return rows_[size_t(stored)];
}

void TrafficLogModel::scheduleFlush()
{
    if (!flushTimer_.isActive())
        flushTimer_.start();
}
