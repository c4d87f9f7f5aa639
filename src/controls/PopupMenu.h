#pragma once
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

// One row of a popup menu. A row whose text is "-" is a separator.
struct PopupMenuItem {
    QString text;
    QVariant tag;     // handed back with the row when the user chooses it
    QImage icon;
    bool checked = false;
    bool enabled = true;

    bool IsSeparator() const { return text == QLatin1String("-"); }
};

// A popup menu as plain data: built by the pickers, shown by whichever menu runner is in force.
// Keeping the rows apart from the widget lets tests read every row and answer without a mouse.
class PopupMenu {
public:
    PopupMenuItem& Append(const QString& text, const QVariant& tag = QVariant(), const QImage& icon = QImage(),
                          bool checked = false);
    void AppendSeparator();

    int Count() const { return int(mItems.size()); }
    PopupMenuItem& Item(int index) { return mItems[index]; }
    const PopupMenuItem& Item(int index) const { return mItems.at(index); }
    // Null on an empty menu.
    PopupMenuItem* LastItem() { return mItems.isEmpty() ? nullptr : &mItems.last(); }
    const QVector<PopupMenuItem>& Items() const { return mItems; }

    // First row whose tag equals `tag`, or -1.
    int IndexOfTag(const QVariant& tag) const;
    // Indexes of the rows that carry a check mark.
    QVector<int> CheckedRows() const;

    // Shows the menu at `at` and waits; the chosen row, or -1 when the user dismissed it.
    int Run(const QPoint& at) const;
    int RunAtMouse() const;
    // The chosen row itself, or null when dismissed (or when the runner names no row).
    const PopupMenuItem* RunAtMouseForItem() const;

private:
    QVector<PopupMenuItem> mItems;
};

// How popup menus are shown. The default builds a QMenu and runs it modally; tests install a
// runner that inspects the menu and returns the row to choose (or -1 for a dismissed menu).
namespace MenuRunner {
using Runner = std::function<int(const PopupMenu& menu, const QPoint& at)>;

int Run(const PopupMenu& menu, const QPoint& at);
// Replaces the runner; an empty function restores the real one.
void SetRunner(Runner runner);
bool HasCustomRunner();

// Installs a runner for one scope and restores the previous one afterwards.
class Scoped {
public:
    explicit Scoped(Runner runner);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

    // How often a menu was shown while this runner was in force, and the last one shown.
    int Calls() const { return *mCalls; }
    const PopupMenu& LastMenu() const { return *mLast; }

private:
    Runner mPrevious;
    std::shared_ptr<int> mCalls;
    std::shared_ptr<PopupMenu> mLast;
};
}
