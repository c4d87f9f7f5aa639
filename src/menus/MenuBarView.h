#pragma once
#include <QMenuBar>
#include <QPointer>
#include <vector>

class MenuBar;
class MenuItem;
class QMainWindow;
class QMenu;

// The Qt face of one window's menu bar: a QMenuBar whose menus and actions mirror a menu model.
// Several windows may show the same model, each through its own view. A view runs the enable
// pass and refreshes itself whenever one of its menus is about to open, whenever its window
// becomes active and right before a shortcut is looked up (so shortcuts act on current states),
// and hands chosen items to the registry by name. Only the menu titles stand in the bar at all
// times: the items are made when they are needed (a menu opens, a shortcut is looked up, someone
// asks for an action), so a change of the model costs each view its titles alone, and a view
// that is never opened holds no more than them.
class MenuBarView : public QMenuBar {
    Q_OBJECT
public:
    MenuBarView(MenuBar& model, QWidget* window);
    ~MenuBarView() override;

    MenuBar& model() const { return model_; }
    QWidget* ownerWindow() const { return window_; }

    // Takes the menu titles from the model; the items follow when next needed (at once while a
    // menu of this bar is open).
    void sync();
    // Runs the enable pass for this window, refreshes every view, and makes this bar's items.
    void bringUpToDate();

    // The action that shows an item (null when the item is hidden or absent); for tests and for
    // windows that want to look at what is shown.
    QAction* actionFor(const QString& name, qint64 index = -1) const;
    QMenu* topMenu(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillStale();
    bool anyMenuOpen() const;
    void fill(QMenu* menu, const MenuItem& parent);
    void addItem(QMenu* menu, const MenuItem& item);
    void chosen(const QString& name, qint64 index);

    MenuBar& model_;
    QPointer<QWidget> window_;
    std::vector<QPointer<QMenu>> topMenus_;
    std::vector<QString> topNames_;
    bool stale_ = true;   // the items do not show the model as it is now
};

namespace menus {
// Gives a main window the view of a bar (the window takes ownership) and returns it.
MenuBarView* installMenuBar(QMainWindow* window, MenuBar& bar);
// Refreshes every view of every window from its model.
void refreshViews();
// The caption as Qt should show it.
QString displayText(const MenuItem& item);
}
