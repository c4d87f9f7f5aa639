#pragma once
#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QTimer>
#include <deque>
#include <vector>

#include "channels/FrameLine.h"

// The rows of the traffic log. Rows are stored at once, so counts and trimming are exact at
// every moment, but views are told about them in batches: at tens of thousands of lines per
// second, one insert notification per line would stall the event loop.
//
// The log is unlimited by default and frames are nearly all of it, so a frame row keeps only its
// bytes, its kind and the second it was logged; the text is made when a row is shown or copied.
class TrafficLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TrafficLogModel(QObject* parent = nullptr);

    // Stored rows, including those not yet announced to views.
    int count() const { return int(rows_.size()); }
    QString rowText(int i) const;

    // secondOfDay is the local time of the row, 0 to 86399.
    void append(int secondOfDay, const QString& text);
    void appendFrame(int secondOfDay, FrameLine kind, const QByteArray& bytes);
    void removeFirst();
    // Removes the given view rows (announced rows only); announces pending rows first.
    void removeViewRows(QList<int> rows);
    // Tells views about every change made since the last flush.
    void flush();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The size of one stored row; a text row owns its text besides.
    static constexpr size_t storedRowBytes();

signals:
    // Rows were appended and announced; the window follows the newest one.
    void rowsAppended();

private:
    static constexpr int kInlineBytes = 16;
    // Kinds past the frame kinds: a row that keeps a text in texts_.
    static constexpr quint8 kTextRow = 0xFF;

    struct Row {
        // Frame bytes, or for a text row the index of its slot in texts_.
        quint8 bytes[kInlineBytes];
        quint32 second;
        quint8 kind;
        quint8 length;
    };

    void pushRow(const Row& row);
    void releaseRow(const Row& row);
    QString textOf(const Row& row) const;
    void scheduleFlush();

    std::deque<Row> rows_;
    // Texts of text rows; a removed row's slot is reused.
    std::vector<QString> texts_;
    std::vector<quint32> freeTexts_;
    int shown_ = 0;           // rows the views know about
    int trimmedUnshown_ = 0;  // of those, rows already dropped from the front of rows_
    QTimer flushTimer_;
};

constexpr size_t TrafficLogModel::storedRowBytes()
{
    return sizeof(Row);
}
