#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

// An icon button of a window's bottom bar. It is given one picture; its hover and pressed
// pictures are derived from it once, so the mouse events only swap pictures. The button has no
// command of its own: the window that placed it acts on the events passed on to it.
class BottomButton : public QWidget {
    Q_OBJECT
public:
    explicit BottomButton(QWidget* parent = nullptr);

    QImage IconDefault;
    QImage IconPressed;
    QImage IconOver;
    qint64 HelpTagType = -1;   // below 0: no help tag

    // The picture drawn as the button; the window sets the icon here before it opens the button.
    QImage Backdrop() const { return m_backdrop; }
    void SetBackdrop(const QImage& picture);

    // Derives the state pictures from the backdrop (when there is one), forgets the layout's
    // help tag type and tells the window.
    virtual void Event_Open();
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    virtual void Event_MouseUp(qint64 x, qint64 y);
    // The answer says whether the button takes the matching release.
    virtual bool Event_MouseDown(qint64 x, qint64 y);

    // Replaces the three state pictures by ones derived from `icon`, sized like the button.
    // What the button shows now is left as it is.
    virtual void SetIcon(const QImage& icon);
    // The colour of one pixel of a derived picture: 1 to 5 tint, 6 mixes in the function-button
    // colours, anything else darkens slightly and deepens the colour.
    virtual QColor HighlightPixel(const QColor& colour, qint64 mode, bool invert) const;
    virtual void SetHelpTag(qint64 type);
    virtual void AdjustHelpTagToLanguage();

    // The window's answer to a press; without one the press is not taken.
    std::function<bool(qint64 x, qint64 y)> MouseDownHandler;

signals:
    void Open();
    void MouseEnter();
    void MouseExit();
    void MouseUp(qint64 x, qint64 y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage newPicture() const;

    QImage m_backdrop;
    bool m_releaseTaken = false;
};
