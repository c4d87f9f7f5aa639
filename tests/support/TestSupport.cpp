/*
 * Helpers for tests that drive real windows and dialogs. Messages and beeps are collected in two
 * shared stores that clearShown() empties between checks. Modal dialogs are answered by an event
 * filter on the application: it notices the dialog being shown and queues the answer, which the
 * dialog's own event loop then runs while the tested action is still blocked in it. The remaining
 * helpers remove windows a test has made, measure texts against the room they have and send keys
 * and double clicks.
 */
#include "TestSupport.h"

#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>

#include "common/YesNoCancelDialog.h"

namespace testsupport {
QStringList& shownMessages()
{
    // A static inside the function exists from the first call on, so hooks and tests share one
    // list whatever the order in which they reach it.
    static QStringList list;
    return list;
}

int& beeps()
{
    static int n = 0;
    return n;
}

void closeTableWindows()
{
    for (WindowMetaInfos* w : WindowMetaInfos::AllWindows())
        delete w;
    files().stationTables.clear();
}

// Notes the top-level widgets that exist now; the destructor removes the windows that have been
// added since.
ClosesItsWindows::ClosesItsWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        before_.append(w);
}

ClosesItsWindows::~ClosesItsWindows()
{
    // Only widgets still alive count as old. A new window may have been given the address of a
    // deleted one and would be mistaken for it if plain pointers were compared.
    QList<QWidget*> still;
    for (const QPointer<QWidget>& w : before_)
        if (w)
            still.append(w.data());
    // Guarded pointers, because deleting one window also deletes the windows it owns, which may
    // come later in this list; those are then null and the delete does nothing.
    QList<QPointer<QWidget>> made;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && !w->inherits("QMenu") && !still.contains(w))
            made.append(w);
    bool tables = false;
    for (const QPointer<QWidget>& w : made) {
        // Asked before the delete, while the window can still tell its class.
        tables = tables || (w && w->inherits("WindowMetaInfos"));
        delete w.data();
    }
    // A table window's table outlives the window in the application's list.
    if (tables)
        files().stationTables.clear();
    // Objects handed to deleteLater() go now, without waiting for an event loop to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void clearShown()
{
    shownMessages().clear();
    beeps() = 0;
}

// For example "10,20 300x40" for a rectangle at 10,20 that is 300 wide and 40 high.
std::string rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Runs the action and answers the first file dialog it shows; later ones are left alone. Returns
// whether one appeared. The action must not return before the dialog has been dealt with, as the
// queued answer uses objects that live only during this call.
bool answerFileDialog(const std::function<void()>& action, const std::function<void(QFileDialog&)>& answer)
{
    struct Watch : QObject {
        const std::function<void(QFileDialog&)>* answer = nullptr;
        bool seen = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* d = qobject_cast<QFileDialog*>(o);
            if (d && e->type() == QEvent::Show && !seen) {
                seen = true;
                // Shown, but its own event loop has not started: the answer runs from inside it.
                QMetaObject::invokeMethod(d, [d, this] { (*answer)(*d); }, Qt::QueuedConnection);
            }
            // The event is only watched; returning true would keep it from the dialog.
            return false;
        }
    } watch;
    watch.answer = &answer;
    qApp->installEventFilter(&watch);
    action();
    qApp->removeEventFilter(&watch);
    return watch.seen;
}

// Describes each visible text that has less room than it needs, with both sizes; an empty list
// means that everything fits. The dialog must already have its final layout, since current sizes
// are compared.
QStringList cutTextsOf(const QFileDialog& dialog)
{
    QStringList cut;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&dialog))
            continue;
        // A label that breaks its text into lines needs room for its longest word, and the height
        // of its lines at the width it has.
        const QSize needed = label->wordWrap()
                                 ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                                 : label->sizeHint();
        if (label->width() < needed.width() || label->height() < needed.height())
            cut << QStringLiteral("label %1 (%2 x %3 of %4 x %5 px)")
                       .arg(label->text())
                       .arg(label->width())
                       .arg(label->height())
                       .arg(needed.width())
                       .arg(needed.height());
    }
    // Buttons are measured by width alone.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisibleTo(&dialog) && button->width() < button->sizeHint().width())
            cut << QStringLiteral("button %1 (%2 of %3 px)").arg(button->text()).arg(button->width()).arg(button->sizeHint().width());
    // The style draws the chosen entry one pixel in from either side of the field, clipped to it.
    for (const QComboBox* list : dialog.findChildren<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        if (!list->isVisibleTo(&dialog))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(list);
        // initFrom() fills in only what all widgets share, so the frame, which affects the size of
        // the edit field, is set by hand.
        option.frame = list->hasFrame();
        const int room =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width() - 2;
        // Each entry is checked, not just the chosen one. A field 120 px wide leaves 118, so a
        // text of 119 px is reported.
        for (int i = 0; i < list->count(); ++i) {
            const int needed = list->fontMetrics().horizontalAdvance(list->itemText(i));
            if (needed > room)
                cut << QStringLiteral("type %1 (%2 of %3 px)").arg(list->itemText(i)).arg(room).arg(needed);
        }
    }
    return cut;
}

// Answers each question the action brings up with the next of `answers`, and with the Return key
// once they are used up. Returns the texts of the questions in the order they were shown.
QStringList answerQuestions(const std::function<void()>& action, QList<std::function<void(QDialog&)>> answers)
{
    struct Watch : QObject {
        QList<std::function<void(QDialog&)>> answers;
        QStringList texts;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* d = qobject_cast<WindowYesNoCancel*>(o);
            if (d && e->type() == QEvent::Show) {
                texts << d->Text();
                std::function<void(QDialog&)> answer =
                    answers.isEmpty() ? [](QDialog& q) { pressKey(q, Qt::Key_Return); } : answers.takeFirst();
                // Shown, but its own event loop has not started: the answer runs from inside it.
                QPointer<WindowYesNoCancel> question(d);
                // The answer is copied into the call, and the guarded pointer skips it if the
                // question is gone by then.
                QMetaObject::invokeMethod(d, [question, answer] {
                        if (question)
                            answer(*question);
                    }, Qt::QueuedConnection);
            }
            return false;
        }
    } watch;
    watch.answers = std::move(answers);
    qApp->installEventFilter(&watch);
    action();
    qApp->removeEventFilter(&watch);
    return watch.texts;
}

void pressKey(QDialog& question, int key)
{
    // The key goes to the widget holding the focus inside the dialog, as from a real keyboard, or
    // to the dialog itself if there is none.
    QWidget* focus = question.focusWidget();
    QTest::keyClick(focus ? focus : &question, Qt::Key(key));
}

// Notes what the dialog offers, then saves to `target`. If no dialog appears, `asked` is false and
// the other fields keep their initial values.
SaveAsShown saveAsAnswered(const std::function<void()>& action, const QString& target)
{
    SaveAsShown shown;
    shown.asked = answerFileDialog(action, [&](QFileDialog& d) {
        shown.title = d.windowTitle();
        shown.prompt = d.labelText(QFileDialog::FileName);
        shown.filters = d.nameFilters();
        // Must be read before selectFile(), which replaces the suggested name.
        shown.suggested = d.selectedFiles().value(0);
        d.selectFile(target);
        // Called by name because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(&d, "accept");  // the Save button
    });
    return shown;
}

// `pos` is in the target's coordinates; a null point, which 0,0 also is, means the centre. The
// click is sent to the native window, so the window must have been shown, and Qt itself finds the
// widget under that point.
void doubleClick(QWidget* target, QPoint pos)
{
    QWidget* top = target->window();
    const QPoint at = target->mapTo(top, pos.isNull() ? target->rect().center() : pos);
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}
}
