/*
 * Keeps a popup menu as a list of plain rows and shows it through one runner shared by the whole
 * process. PopupMenu::Run hands the menu to MenuRunner::Run, which calls the installed function
 * or, if that is empty, builds a QMenu and blocks in exec. The answer comes back as a row index,
 * and PopupMenu::Run turns a separator or an index out of range into -1. Scoped swaps the runner
 * on construction and puts the earlier one back on destruction, so nested scopes must end in
 * reverse order.
 */
#include "controls/PopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <algorithm>
#include <memory>

// The returned reference points into the row vector, so use it before the next append, which may
// move the rows.
PopupMenuItem& PopupMenu::Append(const QString& text, const QVariant& tag, const QImage& icon, bool checked)
{
    PopupMenuItem item;
    item.text = text;
    item.tag = tag;
    item.icon = icon;
    item.checked = checked;
    mItems.append(item);
    return mItems.last();
}

void PopupMenu::AppendSeparator()
{
    Append(QStringLiteral("-"));
}

int PopupMenu::IndexOfTag(const QVariant& tag) const
{
    for (int i = 0; i < mItems.size(); ++i) {
        if (!mItems.at(i).IsSeparator() && mItems.at(i).tag == tag)
            return i;
    }
    return -1;
}

QVector<int> PopupMenu::CheckedRows() const
{
    QVector<int> rows;
    for (int i = 0; i < mItems.size(); ++i) {
        if (mItems.at(i).checked)
            rows << i;
    }
    return rows;
}

int PopupMenu::Run(const QPoint& at) const
{
    const int chosen = MenuRunner::Run(*this, at);
    // A runner that names a separator or a row that is not there chose nothing.
    if (chosen < 0 || chosen >= mItems.size() || mItems.at(chosen).IsSeparator())
        return -1;
    return chosen;
}

int PopupMenu::RunAtMouse() const
{
    return Run(QCursor::pos());
}

// The pointer refers to a row of this menu and is invalid once the menu is destroyed or gains
// rows.
const PopupMenuItem* PopupMenu::RunAtMouseForItem() const
{
    const int chosen = RunAtMouse();
    return chosen < 0 ? nullptr : &mItems.at(chosen);
}

namespace MenuRunner {
namespace {
Runner& custom()
{
    static Runner runner;
    return runner;
}

// Menus draw icons in a small square; wide icons (34 x 16 function symbols) would shrink to
// half their height and become unreadable, so the square grows to the largest icon.
class IconSizeStyle : public QProxyStyle {
public:
    explicit IconSizeStyle(int side) : mSide(side) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SmallIconSize)
            return mSide;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int mSide;
};

int runQMenu(const PopupMenu& menu, const QPoint& at)
{
    int side = 0;
    for (const PopupMenuItem& item : menu.Items())
        side = std::max({side, item.icon.width(), item.icon.height()});
    // Declared before the menu so that it outlives it.
    std::unique_ptr<IconSizeStyle> style;
    QMenu widget(QApplication::activeWindow());
    // If the style's square is 16, a 34 x 16 icon raises it to 34; a 60 wide one stops at 48.
    if (side > widget.style()->pixelMetric(QStyle::PM_SmallIconSize)) {
        style = std::make_unique<IconSizeStyle>(std::min(side, 48));
        widget.setStyle(style.get());
    }
    for (int i = 0; i < menu.Count(); ++i) {
        const PopupMenuItem& item = menu.Item(i);
        if (item.IsSeparator()) {
            widget.addSeparator();
            continue;
        }
        QAction* action = widget.addAction(item.text);
        // The action carries its row index, so rows with equal texts are still told apart.
        action->setData(i);
        action->setEnabled(item.enabled);
        if (!item.icon.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(item.icon)));
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    QAction* chosen = widget.exec(at);
    return chosen ? chosen->data().toInt() : -1;
}
}

int Run(const PopupMenu& menu, const QPoint& at)
{
    if (custom())
        return custom()(menu, at);
    return runQMenu(menu, at);
}

void SetRunner(Runner runner)
{
    custom() = std::move(runner);
}

bool HasCustomRunner()
{
    return bool(custom());
}

Scoped::Scoped(Runner runner)
    : mPrevious(custom()), mCalls(std::make_shared<int>(0)), mLast(std::make_shared<PopupMenu>())
{
    // The lambda shares ownership of counter and menu, so a copy of it that outlives this object
    // still writes to live storage.
    auto calls = mCalls;
    auto last = mLast;
    custom() = [runner = std::move(runner), calls, last](const PopupMenu& menu, const QPoint& at) {
        // Counting and copying come before the answer, so an empty runner also records the menu it
        // dismisses.
        ++*calls;
        *last = menu;
        return runner ? runner(menu, at) : -1;
    };
}

Scoped::~Scoped()
{
    custom() = std::move(mPrevious);
}
}
