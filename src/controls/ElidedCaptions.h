#pragma once
#include <QProxyStyle>

// A larger text, a longer language or a narrower window makes captions longer than the place the
// window's layout gives them, and the layout keeps its places whatever the caption, so that no
// list or value control gives up room for one. A caption its control cuts off is drawn ending in
// an ellipsis instead, and the control shows the whole caption as its tooltip (before a tooltip of
// its own, if any).
//
// Only the drawing is shortened: the control keeps its whole caption (title(), text()), which
// the copy lines and the relabelling read. Labels that wrap draw their lines as before.
//
// A caption too tall for its control (a label's lines, a check box's text) or a group box's title
// too tall for the room above the controls in its frame is drawn smaller, down to the size the
// control is measured at (fittext::measureAt), rather than cut off at its foot or over them, and
// shows whole in the tooltip too.
namespace controls {

class ElidedCaptions : public QProxyStyle {
public:
    // The one style of every control that draws its caption so. It lives as long as the
    // application, so that it outlives every control drawn with it.
    static ElidedCaptions& instance();

    // Has `w` (a label, check box, radio button or group box) draw its caption so.
    void take(QWidget* w);
    // Whether the control cuts its caption at its current size, which is then drawn shortened or
    // smaller.
    static bool cut(const QWidget* w);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

protected:
    ElidedCaptions() = default;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // While a group box draws the title fitted for it.
    mutable bool pTitleFitted = false;
};

}
