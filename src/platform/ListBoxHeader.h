#pragma once

#include <QHeaderView>
#include <QString>

class QStyleOptionHeader;

// A heading as it is drawn in its section: whole, or cut with an ellipsis.
struct FittedHeading {
    QString shown;
    bool cut = false;
};

// The heading row of a list box. Qt's header draws a heading too long for its section cut off
// wherever the section ends, mid-letter; this one ends it with an ellipsis, as lists on the
// desktop do. It also gives columns of no width a handle to be dragged open by, and tells the
// list which section sizes the user's mouse changed.
class ListBoxHeader : public QHeaderView {
public:
    explicit ListBoxHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    // Set where columns of no width are there to be opened. Qt's own handle at the left edge of a
    // section opens one that stands before it; the ones after the last shown section have no
    // handle of Qt's, so this header gives them one.
    bool opensClosedSections = false;
    // While the user's mouse works the header: the section sizes it changes are the user's.
    bool userAtWork = false;

    FittedHeading fitted(int section) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int section) const override;
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Handle {
        int opens = -1;   // the closed section the handle opens
        int gives = -1;   // the shown section that gives it its width, -1 when there is room
    };
    Handle closedHandleAt(int x) const;
    FittedHeading fitIn(const QStyleOptionHeader& base, int section) const;

    Handle m_drag;
    int m_pressX = 0;
    int m_givingWidth = 0;
};
