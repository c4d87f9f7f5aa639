#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>
#include <functional>
#include <string>

#include "TestCommon.h"

class QDialog;
class QFileDialog;
class QRect;

// What the program would have shown in message boxes (and how often it beeped) since the last
// clearShown(); the test main routes the helpers' hooks here so no test blocks on a modal box.
namespace testsupport {
QStringList& shownMessages();
int& beeps();
void clearShown();
// Deletes every table window and forgets their tables, as a test that opened files leaves them.
void closeTableWindows();
// "x,y wxh": a window's place in a test's trace and failure messages.
std::string rectText(const QRect& r);

// Closes, when it goes, every window that appeared while it lived: for tests whose commands open
// windows as a side effect (the traffic log that channel activity opens, a table a command loads).
// A test that leaves a window open fails the run, since the window would carry its state into the
// next test.
class ClosesItsWindows {
public:
    ClosesItsWindows();
    ~ClosesItsWindows();
    ClosesItsWindows(const ClosesItsWindows&) = delete;
    ClosesItsWindows& operator=(const ClosesItsWindows&) = delete;
private:
    QList<QPointer<QWidget>> before_;
};

// Runs `action`, and `answer` on the first file dialog it shows, once that dialog is up and
// waiting for the user; `answer` must close it. Returns whether a file dialog came.
bool answerFileDialog(const std::function<void()>& action, const std::function<void(QFileDialog&)>& answer);

// What a file dialog, as it is laid out now, shows only in part: each label and push button too
// small for its text as drawn (a label that breaks its text into lines, for its longest word and
// its lines), and each entry of the type list that its field cuts off. Empty when every text
// shows whole.
QStringList cutTextsOf(const QFileDialog& dialog);

// Runs `action` and answers the program's questions (WindowYesNoCancel) it shows, nested ones
// too: each, once up and waiting for the user, gets the next of `answers`, which must close it
// as the user does (by keys); a question beyond them is answered with Return. The texts of the
// questions, in the order they came up.
QStringList answerQuestions(const std::function<void()>& action, QList<std::function<void(QDialog&)>> answers);
// The user's keys on an open question.
void pressKey(QDialog& question, int key);

// A double-click of the left button on `target` at `pos` (its centre when null), as the window
// system delivers one to the window: a press and its release, then a second press that arrives
// as a double-click, and its release.
void doubleClick(QWidget* target, QPoint pos = QPoint());

// What a Save As dialog showed before it was answered with `target` and its Save button.
struct SaveAsShown {
    bool asked = false;
    QString title, prompt, suggested;
    QStringList filters;
};
SaveAsShown saveAsAnswered(const std::function<void()>& action, const QString& target);
}
