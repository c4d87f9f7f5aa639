#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The table editor's rules that need no window: the sub-entry tag, headings and title, the
// element ids of track diagrams, the sort order of cells, value conversions, the context menu's
// composition and the pickers' entries.
namespace metainfosrules {

// --- sub-entry tags: "|" between blocks, ";" between fields ---------------------------------------
QList<QStringList> SplitSubTag(const QString& tag);
QString BuildSubTag(const QList<QStringList>& rows);
// The text before the first blank (the whole text when it has none).
QString FirstWord(const QString& text);

// --- headings and title ------------------------------------------------------------------------------
using Translate = std::function<QString(const QString& keyword)>;
// The keyword of a heading followed by " (translation)" when the dictionary has one.
QString TranslatedHeading(const QString& heading, const Translate& translate);
// The window title for a kind id: its translation, and the file name for CV files and for
// track-diagram pages (only the part after the first "/").
QString TitleFor(const QString& kindTitle, const QString& fileName, const Translate& translate,
                 const QString& cvExtension, const QString& pageKindId);

// --- track diagrams ---------------------------------------------------------------------------------------
// The element id cell and its page, Y and X cells after an edit of cell `edited` (0 the id, 1 page,
// 2 Y, 3 X). The id is written "0x" + lower-case hex; a negative coordinate is restored from the id.
QStringList TrackDiagramEdit(const QStringList& idPageYX, int edited);
// The number a text begins with (sign allowed, fraction cut off); 0 when it begins with none.
qint64 LeadingDecimal(const QString& text);

// --- sorting --------------------------------------------------------------------------------------------------
// Hex-coded or decimal cells compare by value (1, 0 or -1);
// false when either is no number, for the list's own text order.
bool CompareCells(const QString& a, const QString& b, int* result);

// --- loco values -------------------------------------------------------------------------------------------
inline bool IsMfxUid(qint64 uid)
{
    return (uid & ~qint64(0x3FFF)) == 0x4000;
}

// --- context menu -------------------------------------------------------------------------------------------
enum class ContextItem { Undo, Separator, Cut, Copy, Clear, Paste, SelectAll, CopyAllWithHeader,
                         RecalcSensorAddr, LoadLokinfo };
// undo: an undo element exists; selection: the main list has a selected row; clipboard: text on
// the clipboard; rows: the main list has rows; page: a track-diagram page; loco: a loco file.
QVector<ContextItem> ContextMenuItems(bool undo, bool selection, bool clipboard, bool rows, bool page,
                                      bool loco);

// --- pickers -------------------------------------------------------------------------------------------------
// The 37 accessory type keywords, type number = index.
const QStringList& AccessoryTypes();

// --- help tags -----------------------------------------------------------------------------------------------
// The help tag of task button 0, 1, 2, 7, 8 or 9, or of the drag-reorder switch (-1), in a
// language; English for a language without texts of its own.
QString HelpTag(int control, qint64 language);
}
