#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class MenuBar;
class MenuItem;

// Who answers which menu command. Commands are bound by item name, so the same name in any bar
// reaches the same handler: first the front window's, then the application's. A window binds its
// handlers when it is created and they go with it when it is destroyed; nothing here needs to
// know the window classes.
namespace menus {

// A handler gets the member's Index for an indexed array (-1 otherwise) and returns true when it
// has dealt with the command.
using Handler = std::function<bool(qint64 index)>;

// The application's handlers and enable steps.
void bindApp(const QString& name, Handler handler);
void bindApp(const QString& name, std::function<bool()> handler);
void unbindApp(const QString& name);
void addAppEnabler(std::function<void(QWidget* front)> enabler);

// A window's handlers, its enable step and its relabelling for a language switch. All are
// dropped when the window is destroyed.
void bind(QWidget* window, const QString& name, Handler handler);
void bind(QWidget* window, const QString& name, std::function<bool()> handler);
void setEnabler(QWidget* window, std::function<void()> enabler);
void setRelabel(QWidget* window, std::function<void()> relabel);

bool hasHandler(QWidget* window, const QString& name);
// Runs the window's relabelling, if it registered one; false otherwise.
bool relabel(QWidget* window);

// Sends a command by name: the window's handler first, then the application's when the window
// has none or its handler did not deal with it. False when nobody dealt with it.
bool dispatch(QWidget* window, const QString& name, qint64 index = -1);
// Runs the command of an item as chosen from a menu: the quit item ends the program, every
// other item goes to dispatch().
bool choose(QWidget* window, const MenuItem& item);

// Brings the states of `bar` (the window's bar) and of the application's bar up to date before
// a menu is shown or a shortcut acts: every auto-enabled item that someone can answer is
// enabled, an item nobody answers is disabled; then the application's enable steps, then the
// window's, then the Window menus are refreshed.
void enablePass(QWidget* window, MenuBar* bar);

// What the quit item does; tests replace it.
void setQuitAction(std::function<void()> quit);

// A window's part in quitting. `ask` puts its question about unsaved work to the user (or has
// nothing to ask) and answers GoOn (saved, or nothing to save), Discard or Cancel; `discard` is
// run only once every window has answered without Cancel, so that a cancelled quit leaves every
// window as it was.
enum class QuitAnswer { GoOn, Discard, Cancel };
void setQuitQuestion(QWidget* window, std::function<QuitAnswer()> ask, std::function<void()> discard);
// Asks each window that has a question once, front to back and hidden windows too; false as
// soon as one cancels.
bool askWindowsBeforeQuit();

// The application bar; set by the application object.
void setApplicationBar(MenuBar* bar);
MenuBar* applicationBar();
// Runs after every enable pass, so the Window menus are current whenever a menu opens.
void setWindowListRefresh(std::function<void(QWidget* front)> refresh);
}
