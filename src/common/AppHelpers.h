#pragma once
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

#include "platform/PureHelpers.h"

#include "platform/Registered.h"

class QMenu;
class QObject;
class QMessageBox;
class QMouseEvent;
class QScrollBar;
class QWidget;
class ListBox;

// Common helpers of the application object: waits, message boxes, the exception report, number
// formatting and parsing (from PureHelpers), list-box edit actions and small text helpers.
class AppHelpers : public PureHelpers {
public:
    // Tests set these so that nothing ever blocks on a modal box or makes a sound.
    std::function<void(const QString&)> messageHook;
    std::function<void()> beepHook;
    // The clipboard of the list edit actions; unset means the system clipboard. Tests set both
    // to read what was copied and to feed what is pasted.
    std::function<void(const QString&)> clipboardSetHook;
    std::function<QString()> clipboardTextHook;

    void Beep();
    // A modal box, or the hook; `standing`, when given, points at the box while it stands, so
    // its text can change.
    void ShowMessage(const QString& text, QPointer<QMessageBox>* standing = nullptr);
    void ErrorMsgBox(const QString& text, QPointer<QMessageBox>* standing = nullptr);   // beep, then the box

    // Reports a caught exception: "<place>: <kind> - please save data and quit/restart this
    // program!" in the user's language (English, French, German, Italian); the caller carries on.
    void HandleException(const std::exception* e, const QString& place);
    void HandleException(const QString& place);   // an exception of unknown kind
    // The text HandleException shows, for callers that log instead.
    QString ExceptionReportText(const std::exception* e, const QString& place) const;

    // Waits that keep events running, through the guarded helper: false when `owner` (the
    // program when none is given) is gone or the program is quitting; the caller then returns
    // without touching what it held before the wait.
    bool gmWaitTicks(qint64 n, const QObject* owner = nullptr);
    bool gmWaitMilliseconds(qint64 ms, const QObject* owner = nullptr);

    // --- windows, menus and mouse ------------------------------------------------------------------
    // True for the secondary button, or the primary one with the contextual modifier (Control
    // on macOS, which Qt reports as Meta). Without an event the buttons held now are looked at.
    static bool gmIsContextualClick(const QMouseEvent* event = nullptr);
    // Modified state plus the " ·" title marker (the marker is left alone for Japanese).
    void SetWindowModified(QWidget* window, bool modified);
    // The start window, while it exists; a document with unsaved changes marks it modified too.
    QPointer<QWidget> mainWindow;
    void MarkMainWindowModified();
    // Appends an item without icon; not for "-" (a separator), the item gets `value` as its data
    // and a check mark when value == current.
    static void gmMenuItemAppendWithoutIcon(QMenu* menu, const QString& text, qint64 value,
                                            qint64 current);
    // Scrolls `canvas` to follow the bar; returns the new offset for the next call.
    static qint64 gmScrollCanvas(QWidget* canvas, QScrollBar* scrollBar, qint64 contentHeight,
                                 qint64 lastOffset);
    // The modal yes/cancel question; true only when the user confirms.
    bool YesCancelSheet(const QString& text, const QString& yesCaption, QWidget* window = nullptr);

    // --- list boxes --------------------------------------------------------------------------------
    // Cut (true, true), copy (true, false), clear (false, true) of the selected rows. One row:
    // its cells joined by tabs, no line end. Several rows: each row followed by CR LF, after a
    // heading line when the list shows headings and gSelectAllIncludesHeader is set.
    // A copy whose text would pass copyCharsBound is refused with a word before the text is
    // built, and then nothing is removed either: false. True otherwise.
    bool gmEditCutCopyClearAction(ListBox* list, bool copy, bool remove);
    bool gmEditCopyListBoxAction(ListBox* list);
    // The most characters a copy of list rows puts on the clipboard: a wide table's rows carry a
    // tab for every column, and their text could outgrow the memory.
    qint64 copyCharsBound = 150'000'000;
    void gmEditClearListBoxAction(ListBox* list);
    // One selected row takes the clipboard text split at tabs; otherwise complete CR LF lines
    // fill the selected run from its first row, then go in as new rows (appended when nothing
    // is selected), and selected rows left over are removed.
    void gmEditPasteListBoxAction(ListBox* list);
    // The rows of a paste, `count` of them, placed as the lines of a paste of several rows are:
    // `fill` gives row `row` the paste's row `index`.
    static void gmPasteRowsAction(ListBox* list, qsizetype count,
                                  const std::function<void(qint64 row, qsizetype index)>& fill);
    void gmSelectAllAction(ListBox* list);
    void gmSelectAllWithHeaderAction(ListBox* list);
    void gmDeSelectAllAction(ListBox* list);
    static void gmSelectAllListboxEntries(ListBox* list, bool selected);
    // First column, from `start` (when 0 < start < column count) or 0, whose heading begins with
    // `id`, ignoring case; -1 without a list, without headings or without a match.
    static qint64 IdentifyListBoxColumnByHeadingID(const ListBox* list, const QString& id,
                                                   qint64 start);
    // First of a table editor window's seven sub-lists (0 to 6) whose title label
    // ("StaticTextSub<n>") begins with `id`, ignoring case; -1 for any other window or no match.
    static qint64 IdentifySubListBoxByHeadingID(const QWidget* window, const QString& id);

    void clipboardSetText(const QString& text);
    QString clipboardText();
};

// The helpers of the running program.
inline AppHelpers& helpers()
{
    return Registered<AppHelpers>::get();
}
