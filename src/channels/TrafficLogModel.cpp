/*
 * Keeps the log's rows and tells attached views about changes later, in batches. append and
 * appendFrame both end in pushRow, which stores the row and starts a short single-shot timer;
 * flush then announces dropped front rows first and new rows at the end second. Between flushes
 * shown_ and trimmedUnshown_ record how far the views lag behind rows_. Text rows point into
 * texts_ by slot number, so a row has to go through releaseRow before it leaves rows_.
 */
#include "channels/TrafficLogModel.h"

#include <algorithm>
#include <cstring>

#include "channels/ChannelSupport.h"
#include "channels/FrameText.h"

namespace {
constexpr int kFlushMs = 30;

void appendTwoDigits(QString& s, int v)
{
    s += QLatin1Char(char('0' + v / 10));
    s += QLatin1Char(char('0' + v % 10));
}

// For second 45296 the divisions give 12, 754 % 60 = 34 and 56, so the row starts with "12:34:56 -
// ".
QString stampText(quint32 second)
{
    QString s;
    s.reserve(64);
    appendTwoDigits(s, int(second / 3600 % 24));
    s += QLatin1Char(':');
    appendTwoDigits(s, int(second / 60 % 60));
    s += QLatin1Char(':');
    appendTwoDigits(s, int(second % 60));
    s += QLatin1String(" - ");
    return s;
}

QString frameText(FrameLine kind, const QByteArray& bytes)
{
    switch (kind) {
    case FrameLine::In:
        return QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(bytes);
    case FrameLine::InCdb:
        return QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(bytes) + QStringLiteral(" cdb");
    case FrameLine::InWithLength:
        return QStringLiteral("in: ") + FrameText::gmConvertToCANviewString(bytes) + channels::lengthNote(bytes.size());
    case FrameLine::Out:
        return QStringLiteral("out: ") + FrameText::gmConvertToCANviewString(bytes);
    case FrameLine::OutZ21:
        return QStringLiteral("out: ") + FrameText::gmConvertToZ21viewString(bytes);
    }
    return QString();
}
}

TrafficLogModel::TrafficLogModel(QObject* parent) : QAbstractListModel(parent)
{
    // A short coalescing delay keeps the list smooth under a flood of frames while a single
    // line still shows up without a noticeable lag.
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(kFlushMs);
    connect(&flushTimer_, &QTimer::timeout, this, &TrafficLogModel::flush);
}

void TrafficLogModel::append(int secondOfDay, const QString& text)
{
    Row row{};
    row.second = quint32(secondOfDay);
    row.kind = kTextRow;
    quint32 slot;
    // The slot freed last is taken first, and texts_ grows only when none is free. Slots are never
    // moved while rows exist, because other rows hold their numbers.
    if (!freeTexts_.empty()) {
        slot = freeTexts_.back();
        freeTexts_.pop_back();
        texts_[slot] = text;
    } else {
        slot = quint32(texts_.size());
        texts_.push_back(text);
    }
    std::memcpy(row.bytes, &slot, sizeof slot);
    pushRow(row);
}

void TrafficLogModel::appendFrame(int secondOfDay, FrameLine kind, const QByteArray& bytes)
{
    // A frame of 16 bytes still fits in the row; one of 17 is formatted here and stored as a text
    // row.
    if (bytes.size() > kInlineBytes) {
        // Several frames in one datagram and other oddities are rare: they keep their text.
        append(secondOfDay, frameText(kind, bytes));
        return;
    }
    Row row{};
    row.second = quint32(secondOfDay);
    row.kind = quint8(kind);
    row.length = quint8(bytes.size());
    std::memcpy(row.bytes, bytes.constData(), size_t(bytes.size()));
    pushRow(row);
}

void TrafficLogModel::pushRow(const Row& row)
{
    rows_.push_back(row);
    scheduleFlush();
}

void TrafficLogModel::releaseRow(const Row& row)
{
    if (row.kind != kTextRow)
        return;
    quint32 slot;
    std::memcpy(&slot, row.bytes, sizeof slot);
    // The text is dropped at once, but its slot stays in the vector so that the numbers in other
    // rows remain right.
    texts_[slot] = QString();
    freeTexts_.push_back(slot);
}

QString TrafficLogModel::textOf(const Row& row) const
{
    if (row.kind == kTextRow) {
        quint32 slot;
        std::memcpy(&slot, row.bytes, sizeof slot);
        return texts_[slot];
    }
    return frameText(FrameLine(row.kind), QByteArray(reinterpret_cast<const char*>(row.bytes), row.length));
}

QString TrafficLogModel::rowText(int i) const
{
    const Row& row = rows_[size_t(i)];
    return stampText(row.second) + textOf(row);
}

void TrafficLogModel::removeFirst()
{
    if (rows_.empty())
        return;
    // The view's row i is stored row i - trimmedUnshown_, so a dropped front row that the view
    // still shows is only counted until the next flush announces the removal.
    if (shown_ - trimmedUnshown_ > 0)
        ++trimmedUnshown_;
    // The slot number is read from the row, so this must come before the pop. A front row that was
    // never announced is not counted above, and views never hear of it.
    releaseRow(rows_.front());
    rows_.pop_front();
    scheduleFlush();
}

void TrafficLogModel::removeViewRows(QList<int> rows)
{
    // Brings view rows and stored rows level, so one index serves both below. The caller's numbers
    // must have been taken after a flush of its own, or this one could shift them.
    flush();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Contiguous runs, last first, so earlier indexes stay valid.
    int i = rows.size() - 1;
    // For rows 2, 3, 4 and 7 the first pass removes 7 and the second removes 2 to 4.
    while (i >= 0) {
        int last = rows[i];
        int first = last;
        while (i > 0 && rows[i - 1] == first - 1)
            first = rows[--i];
        --i;
        if (first < 0 || last >= shown_)
            continue;
        beginRemoveRows(QModelIndex(), first, last);
        for (int r = first; r <= last; ++r)
            releaseRow(rows_[size_t(r)]);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        shown_ -= last - first + 1;
        endRemoveRows();
    }
    if (rows_.empty()) {
        texts_.clear();
        texts_.shrink_to_fit();
        freeTexts_.clear();
        freeTexts_.shrink_to_fit();
    }
}

void TrafficLogModel::flush()
{
    flushTimer_.stop();
    // Removal goes first so that the insert positions fit. With shown_ 100, 3 rows trimmed and 105
    // stored, views lose rows 0 to 2, shown_ falls to 97, and rows 97 to 104 are inserted.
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
    // With 3 rows trimmed but unannounced, view row 5 reads stored row 2, and view rows 0 to 2
    // give an empty value.
    const int stored = index.row() - trimmedUnshown_;
    if (stored < 0 || stored >= count())
        return {};
    return rowText(stored);
}

void TrafficLogModel::scheduleFlush()
{
    // A running timer is not restarted, otherwise a steady flood would push the flush off for as
    // long as it lasted.
    if (!flushTimer_.isActive())
        flushTimer_.start();
}
