#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Copy special of the mfx window as text: a list's rows as CV lines or one column as a sequence,
// and the line forms an area page uses for its values. Pure: cells in, text out; nullopt means
// "nothing to copy", so the clipboard keeps what it holds.
namespace mfx {

// One list as the copy reads it: the cell texts row by row (each row padded to `columns`).
struct CopyListRows {
    QVector<QStringList> cells;
    qint64 columns = 0;
    QVector<qint64> selected;   // ascending
    qint64 listIndex = -1;      // the list's current row
};

// "CV <cv>, Idx <n> =" and a TAB before each further cell, where n is the leading number of the
// row's first cell plus `indexOffset`. Two or more selected rows give one line each, every line
// ending in CR LF; otherwise the current row's line alone, with no line end.
std::optional<QString> CopyCVLines(const CopyListRows& list, qint64 cv, qint64 indexOffset);
// "(a,b,c)": the column's cell in every row, selected or not.
std::optional<QString> CopyValueSequence(const CopyListRows& list, qint64 column);

// The page's lines, each ended by CR LF; no lines give an empty text.
QString CopyPanelText(const QStringList& lines);

// Line forms of the area pages (without the line end, which CopyPanelText adds).
QString CopyGroupLine(const QString& caption, const QString& value);
// The explanation in brackets; a check box's caption is passed only while it is ticked, so an
// absent explanation ends the line after the value.
QString CopyExplainedLine(const QString& caption, const QString& value, const std::optional<QString>& explanation);
QString CopyNumberedByteLine(const QString& caption, int byteNumber, const QString& value);
QString CopyTwoByteValue(const QString& first, const QString& second);

}
