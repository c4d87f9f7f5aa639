/*
 * Keeps one process-wide table of command handlers, in two layers: those of each window, keyed by
 * its address, and those of the application. A chosen item passes through choose() to dispatch(),
 * which tries the window's layer first and falls back to the application's. enablePass() consults
 * the same layers to set the items' states, then lets the registered steps correct them. Callbacks
 * can bind, unbind or destroy windows while they run, so most are copied out of the table before
 * they are called.
 */
#include "menus/MenuRegistry.h"

#include <QApplication>
#include <QHash>
#include <vector>

#include "menus/MenuItem.h"
#include "menus/WindowOrder.h"

namespace menus {
namespace {
struct WindowEntry {
    QHash<QString, Handler> handlers;
    std::function<void()> enabler;
    std::function<void()> relabel;
    std::function<QuitAnswer()> quitAsk;
    std::function<void()> quitDiscard;
};

struct Registry {
    QHash<QString, Handler> app;
    // Run in the order they were added, so a later step can override an earlier one.
    std::vector<std::function<void(QWidget*)>> appEnablers;
    QHash<QWidget*, WindowEntry> windows;
    std::function<void()> quit;
    std::function<void(QWidget*)> windowListRefresh;
    // Not owned; whoever sets it must keep it alive or reset it.
    MenuBar* applicationBar = nullptr;
};

Registry& reg()
{
    static Registry r;
    return r;
}

// The reference points into the hash, so use it at once: a later insertion or removal may
// invalidate it.
WindowEntry& entryFor(QWidget* window)
{
    Registry& r = reg();
    auto it = r.windows.find(window);
    if (it == r.windows.end()) {
        it = r.windows.insert(window, WindowEntry());
        // Connected once, when the entry is made. By the time destroyed() is emitted the object is
        // no longer a full QWidget, so the lambda uses the pointer purely as a key. Without the
        // removal, a new window at the same address would inherit the old handlers.
        QObject::connect(window, &QObject::destroyed, [window] { reg().windows.remove(window); });
    }
    return it.value();
}

Handler wrap(std::function<bool()> handler)
{
    return [h = std::move(handler)](qint64) { return h(); };
}

// An item that opens a submenu, a separator and the quit item need no handler of their own.
bool answerable(QWidget* window, const MenuItem& item)
{
    if (item.Count() > 0 || item.isSeparator() || item.ItemKind == MenuItem::Kind::Quit)
        return true;
    return hasHandler(window, item.Name);
}

void autoEnable(QWidget* window, MenuBar* bar)
{
    if (!bar)
        return;
    // Items with AutoEnable off keep the state that other code gave them.
    bar->ForEach([window](MenuItem& item) {
        if (item.AutoEnable)
            item.Enabled = answerable(window, item);
    });
}
}  // namespace

// Binding a name again replaces its earlier handler.
void bindApp(const QString& name, Handler handler)
{
    reg().app.insert(name, std::move(handler));
}

void bindApp(const QString& name, std::function<bool()> handler)
{
    bindApp(name, wrap(std::move(handler)));
}

void unbindApp(const QString& name)
{
    reg().app.remove(name);
}

void addAppEnabler(std::function<void(QWidget*)> enabler)
{
    reg().appEnablers.push_back(std::move(enabler));
}

void bind(QWidget* window, const QString& name, Handler handler)
{
    if (window)
        entryFor(window).handlers.insert(name, std::move(handler));
}

void bind(QWidget* window, const QString& name, std::function<bool()> handler)
{
    bind(window, name, wrap(std::move(handler)));
}

void setEnabler(QWidget* window, std::function<void()> enabler)
{
    if (window)
        entryFor(window).enabler = std::move(enabler);
}

void setRelabel(QWidget* window, std::function<void()> relabel)
{
    if (window)
        entryFor(window).relabel = std::move(relabel);
}

// Tells whether a handler is bound, not whether it will deal with the command: a bound handler may
// still return false in dispatch().
bool hasHandler(QWidget* window, const QString& name)
{
    const Registry& r = reg();
    if (window) {
        auto it = r.windows.constFind(window);
        if (it != r.windows.constEnd() && it->handlers.contains(name))
            return true;
    }
    return r.app.contains(name);
}

bool relabel(QWidget* window)
{
    auto it = reg().windows.constFind(window);
    if (it == reg().windows.constEnd() || !it->relabel)
        return false;
    // Copy: a relabelling may re-register itself.
    const std::function<void()> fn = it->relabel;
    fn();
    return true;
}

bool dispatch(QWidget* window, const QString& name, qint64 index)
{
    if (window) {
        auto it = reg().windows.constFind(window);
        if (it != reg().windows.constEnd()) {
            auto h = it->handlers.constFind(name);
            if (h != it->handlers.constEnd()) {
                const Handler handler = h.value();  // the window may go away inside
                if (handler(index))
                    return true;
            }
        }
    }
    // Looked up after the window's handler has run, so changes that handler made to the
    // application's bindings already count.
    auto h = reg().app.constFind(name);
    if (h == reg().app.constEnd())
        return false;
    const Handler handler = h.value();
    return handler(index);
}

bool choose(QWidget* window, const MenuItem& item)
{
    if (item.ItemKind == MenuItem::Kind::Quit) {
        if (reg().quit) {
            reg().quit();
        } else {
            // Every question comes before the first window closes, so a cancel leaves all of them
            // open.
            if (askWindowsBeforeQuit()) {
                QApplication::closeAllWindows();
                QCoreApplication::quit();
            }
        }
        // True even when the user cancelled: the command has been dealt with, and dispatch() must
        // not see it.
        return true;
    }
    // Copies: a handler may rebuild the menu that holds the item.
    const QString name = item.Name;
    const qint64 index = item.Index;
    return dispatch(window, name, index);
}

void enablePass(QWidget* window, MenuBar* bar)
{
    Registry& r = reg();
    // The order matters: this sets the plain answer "is there a handler", and the steps below may
    // then overrule it, the window's having the last word over the application's.
    autoEnable(window, bar);
    if (r.applicationBar && r.applicationBar != bar)
        autoEnable(window, r.applicationBar);
    // A copy, because a step that adds another would otherwise invalidate the loop's iterators.
    // The added one first runs in the next pass.
    const auto appEnablers = r.appEnablers;
    for (const auto& e : appEnablers)
        e(window);
    if (window) {
        auto it = r.windows.constFind(window);
        if (it != r.windows.constEnd() && it->enabler) {
            const std::function<void()> enabler = it->enabler;
            enabler();
        }
    }
    if (r.windowListRefresh)
        r.windowListRefresh(window);
}

void setQuitAction(std::function<void()> quit)
{
    reg().quit = std::move(quit);
}

void setQuitQuestion(QWidget* window, std::function<QuitAnswer()> ask, std::function<void()> discard)
{
    if (!window)
        return;
    WindowEntry& e = entryFor(window);
    e.quitAsk = std::move(ask);
    e.quitDiscard = std::move(discard);
}

// Works in two phases, asking first and discarding afterwards. If window A answers Discard and
// window B then Cancel, the result is false and A's discard has not run.
bool askWindowsBeforeQuit()
{
    // Front to back as the Window menu lists them, then windows never shown, in creation order.
    QList<QWidget*> order = openWindowsFrontToBack();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!order.contains(w))
            order.append(w);
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : order)
        if (reg().windows.contains(w) && reg().windows.value(w).quitAsk)
            windows.append(w);

    // A question is modal and runs the event loop: windows can go away meanwhile.
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> discards;
    for (const QPointer<QWidget>& w : windows) {
        if (!w || !reg().windows.contains(w))
            continue;
        // A copy, since the entry vanishes from the table if the window is destroyed while its
        // question is open.
        const WindowEntry entry = reg().windows.value(w);
        if (!entry.quitAsk)
            continue;
        const QuitAnswer answer = entry.quitAsk();
        if (answer == QuitAnswer::Cancel)
            return false;
        if (answer == QuitAnswer::Discard)
            discards.emplace_back(w, entry.quitDiscard);
    }
    // A window destroyed since its answer reads as null here and is skipped.
    for (const auto& d : discards)
        if (d.first && d.second)
            d.second();
    return true;
}

void setApplicationBar(MenuBar* bar)
{
    reg().applicationBar = bar;
}

MenuBar* applicationBar()
{
    return reg().applicationBar;
}

void setWindowListRefresh(std::function<void(QWidget*)> refresh)
{
    reg().windowListRefresh = std::move(refresh);
}
}  // namespace menus
