#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

class ListBox;
class QPainter;

// One column of a list drawn as a graph of byte values, one point per row, spread evenly from
// left to right. Pressing near a point selects its row; dragging sets the selected row's value
// from the pointer's height and writes it into the list. With the picture key held, a drag
// takes the graph along as a picture instead and changes no value.
class CVCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CVCanvas(QWidget* parent = nullptr);

    // The key held for a picture drag. Ctrl, which the desktops leave to programs: window
    // managers take Alt-drag and Super-drag to move windows, so a drag with those keys never
    // reaches the graph. (On a Mac this is the Command key.) The help names it by
    // PictureDragKeyName, so what it says and what the graph takes cannot drift apart.
    static constexpr Qt::KeyboardModifier PictureDragKey = Qt::ControlModifier;
    // The key's name as the desktop writes it, in every language: "Ctrl" on Linux and Windows,
    // "⌘" on a Mac.
    static QString PictureDragKeyName();

    QPointer<ListBox> myAssociatedListbox;
    qint64 myAssociatedListColumn = -1;
    qint64 myAsterixDiameter = 12;
    qint64 myAsterixRadius = 6;   // also how far beside a point a press still hits it
    bool HasGrid = false;

    // The answer says whether the drag and release that follow belong to the canvas.
    virtual bool Event_MouseDown(qint64 x, qint64 y);
    virtual void Event_MouseDrag(qint64 x, qint64 y);
    // Sets the value only after a drag: a plain click picks the row and leaves its value.
    virtual void Event_MouseUp(qint64 x, qint64 y);
    virtual void Event_Paint(QPainter* g);

    virtual qint64 GetXAsterix(qint64 row) const;
    virtual qint64 GetYAsterix(qint64 value) const;
    virtual void SetListIndexToValue(qint64 y);
    // The column becomes -1 when the list has no rows or no such column. Does not redraw.
    virtual void InitCVCanvas(ListBox* list, qint64 column, qint64 size);
    virtual void SetAsterixSize(qint64 size);
    virtual void SetGrid(bool on);
    virtual qint64 GetAsterixSize() const;
    virtual void DrawMyContents(QPainter* g);
    // The text a row's point is drawn from: the list's cell, unless a subclass knows better
    // (a value still being typed into it).
    virtual QString PointText(qint64 row) const;

    // The last painted graph, which a picture drag carries.
    QImage Backdrop() const { return m_backdrop; }

protected:
    // Hands the picture to the desktop's drag and drop; returns when the drop is done.
    virtual void StartPictureDrag(const QImage& picture, QPoint hotSpot);
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_backdrop;
    bool m_tracking = false;    // the press was taken: moves and the release belong to it
    bool m_moved = false;       // the pointer travelled far enough to count as a drag
    QPoint m_pressPos;
    // The mouse action being handled: the OS key and the contextual click are read from it.
    Qt::KeyboardModifiers m_modifiers;
    bool m_contextual = false;
};
