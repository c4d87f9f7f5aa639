#pragma once
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <memory>

#include "TestCommon.h"
#include "menus/MenuBarView.h"
#include "platform/ListBox.h"

// Using a window's lists as a user does: presses on rows, the contextual menu that a right press
// opens, and the items of the window's menu bar.
namespace listuse {

inline QPoint rowPoint(ListBox* list, qint64 row, int column = 0)
{
    list->FlushPendingRows();
    return list->visualRect(list->model()->index(int(row), column)).center();
}

inline void click(ListBox* list, qint64 row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rowPoint(list, row));
}

// The right end of a cell, where a menu marker stands.
inline QPoint markerPoint(ListBox* list, qint64 row, int column)
{
    list->FlushPendingRows();
    const QRect cell = list->visualRect(list->model()->index(int(row), column));
    return QPoint(cell.right() - 3, cell.center().y());
}

// What a right press at `at` showed: the captions of the menu ("-" for a separator), none when
// no menu opened. The item captioned `choose` is chosen with the keyboard; without it, or when
// the menu has no such item, the menu is dismissed.
inline QStringList rightClickAt(ListBox* list, const QPoint& at, const QString& choose = QString())
{
    struct Seen {
        QStringList captions;
        bool over = false;
    };
    // The menu runs its own loop; the look at it comes from inside that loop, and must find
    // nothing to do when no menu opened.
    auto seen = std::make_shared<Seen>();
    QTimer::singleShot(0, [seen, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (seen->over || !menu)
            return;
        QAction* pick = nullptr;
        for (QAction* a : menu->actions()) {
            seen->captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (!choose.isEmpty() && a->text() == choose && !pick)
                pick = a;
        }
        if (pick) {
            menu->setActiveAction(pick);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
    seen->over = true;
    // The closed menu hands the activation back to the window, as the window system does.
    QWidget* window = list->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        testsupport::waitUntil([window] { return window->isActiveWindow(); }, 2000);
    }
    return seen->captions;
}

// A right press on the middle of `row`'s first cell.
inline QStringList rightClick(ListBox* list, qint64 row, const QString& choose = QString())
{
    return rightClickAt(list, rowPoint(list, row), choose);
}

// Chooses an item of the window's menu bar as the user does: only while it is enabled, with the
// menu brought up to date as opening it does. False when the item is disabled or absent.
inline bool choose(MenuBarView* bar, const QString& item)
{
    bar->bringUpToDate();
    QAction* action = bar->actionFor(item);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    // The bar carries the item out at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(bar, QEvent::MetaCall);
    return true;
}

}
