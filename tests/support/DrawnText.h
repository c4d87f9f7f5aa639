#pragma once
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QToolTip>
#include <QWidget>
#include <vector>

// What a widget really draws: every piece of text with the font and the baseline it was drawn
// with, whatever font or text the widget reports.
class DrawnText : public QPaintDevice {
public:
    struct Piece {
        QString text;
        QFont font;
        QPointF at;   // start of the baseline, in the widget's coordinates
    };

    // The text `w` draws itself, without its children's.
    static std::vector<Piece> of(QWidget* w, QWidget::RenderFlags flags = {})
    {
        DrawnText device(w->size());
        w->render(&device, QPoint(), QRegion(), flags);
        return device.pieces;
    }
    static QString joined(const std::vector<Piece>& pieces)
    {
        QString all;
        for (const Piece& p : pieces)
            all += p.text;
        return all;
    }

    explicit DrawnText(QSize size) : pSize(size), pEngine(this) {}
    QPaintEngine* paintEngine() const override { return &pEngine; }
    std::vector<Piece> pieces;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return pSize.width();
        case PdmHeight:
            return pSize.height();
        case PdmWidthMM:
            return pSize.width() * 254 / 960;
        case PdmHeightMM:
            return pSize.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    // Draws nothing; keeps the text.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(DrawnText* owner) : QPaintEngine(QPaintEngine::AllFeatures), pOwner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            pOwner->pieces.push_back({item.text(), item.font(), painter()->transform().map(p)});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        DrawnText* pOwner;
    };
    QSize pSize;
    mutable Engine pEngine;
};

// The tooltip `w` shows when the pointer rests on it, empty for none.
inline QString shownToolTip(QWidget* w)
{
    QToolTip::hideText();
    const QPoint at(2, 2);
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

// Whether `w` draws its caption `whole` shortened, ending in an ellipsis, and shows it whole as
// its tooltip.
inline bool drawnShortenedWithTooltip(QWidget* w, const QString& whole)
{
    const QString drawn = DrawnText::joined(DrawnText::of(w));
    return drawn.contains(QChar(0x2026)) && drawn != whole && shownToolTip(w).contains(whole);
}

// Whether `w` draws its caption `whole` in a smaller size than its own, as a title does where a
// larger one would run over the controls under it, and shows it whole as its tooltip.
inline bool drawnSmallerWithTooltip(QWidget* w, const QString& whole)
{
    const std::vector<DrawnText::Piece> pieces = DrawnText::of(w);
    if (pieces.empty() || DrawnText::joined(pieces) != whole)
        return false;
    for (const DrawnText::Piece& p : pieces)
        if (QFontInfo(p.font).pointSizeF() >= QFontInfo(w->font()).pointSizeF())
            return false;
    return shownToolTip(w).contains(whole);
}

// What is wrong with how `field` shows its text: drawn from after its first character (scrolled to
// its end), or cut at its end (with `orTooltip`, only when its tooltip does not show it whole);
// empty when nothing is.
inline QString fieldShowingFault(QLineEdit* field, bool orTooltip = true)
{
    const QString whole = field->text();
    const std::vector<DrawnText::Piece> pieces = DrawnText::of(field);
    const QString drawn = DrawnText::joined(pieces);
    if (drawn != whole)
        return QStringLiteral("draws \"%1\" for \"%2\"").arg(drawn, whole);
    if (pieces.empty())
        return {};
    const qreal start = pieces.front().at.x();
    if (start < 0)
        return QStringLiteral("\"%1\" starts %2 pixels before the field's left edge").arg(whole).arg(-start);
    const qreal end = start + QFontMetricsF(pieces.front().font).horizontalAdvance(whole);
    if (end > field->width() && !(orTooltip && shownToolTip(field).contains(whole)))
        return QStringLiteral("\"%1\" runs %2 pixels past the field's right edge, and its tooltip is \"%3\"")
            .arg(whole).arg(end - field->width()).arg(shownToolTip(field));
    return {};
}
