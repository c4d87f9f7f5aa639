#include "platform/ListBox.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>

// The contextual click: it chooses the row and asks for the list's contextual menu, and reaches
// no cell handler, editor, check box or drag.

bool ListBox::IsContextualClick(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (buttons & Qt::RightButton)
        return true;
    return (buttons & Qt::LeftButton) && (modifiers & Qt::MetaModifier);
}

bool ListBox::menuOnlyClick(const QMouseEvent* event) const
{
    return !m_contextualCellClicks && IsContextualClick(event->button() | event->buttons(), event->modifiers());
}

namespace {
// The event with the primary button read as the secondary one.
QMouseEvent asSecondary(const QMouseEvent* event)
{
    auto swap = [](Qt::MouseButtons b) {
        return (b & Qt::LeftButton) ? (b & ~Qt::MouseButtons(Qt::LeftButton)) | Qt::RightButton : b;
    };
    const Qt::MouseButton button = event->button() == Qt::LeftButton ? Qt::RightButton : event->button();
    return QMouseEvent(event->type(), event->position(), event->scenePosition(), event->globalPosition(), button,
                       swap(event->buttons()), event->modifiers(), event->pointingDevice());
}
}

void ListBox::ChooseRowForContextualMenu(const QPoint& at)
{
    if (m_contextualCellClicks || selectionMode() == QAbstractItemView::NoSelection)
        return;
    const QModelIndex index = indexAt(at);
    if (index.isValid() && !Selected(index.row()))
        SetListIndex(index.row());
}

void ListBox::contextualPress(QMouseEvent* event)
{
    // The row is chosen as a secondary press chooses it (a selection pressed into stays); the
    // press reaches no cell handler, and the view starts no editor, check box or drag from it.
    m_primaryAsSecondary = event->button() == Qt::LeftButton;
    if (!m_primaryAsSecondary) {
        QTreeView::mousePressEvent(event);
        return;
    }
    QMouseEvent secondary = asSecondary(event);
    QTreeView::mousePressEvent(&secondary);
    event->setAccepted(secondary.isAccepted());
    // The window system opens the contextual menu for the secondary button only.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, event->position().toPoint(),
                           event->globalPosition().toPoint(), event->modifiers());
    QCoreApplication::sendEvent(viewport(), &menu);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_primaryAsSecondary) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    QMouseEvent secondary = asSecondary(event);
    QTreeView::mouseMoveEvent(&secondary);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_primaryAsSecondary || event->button() != Qt::LeftButton) {
        QTreeView::mouseReleaseEvent(event);
        return;
    }
    m_primaryAsSecondary = false;
    QMouseEvent secondary = asSecondary(event);
    QTreeView::mouseReleaseEvent(&secondary);
}
