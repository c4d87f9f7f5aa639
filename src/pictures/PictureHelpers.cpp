/*
 * Allocates, decodes, scales and recolours pictures. The functions that draw into a new picture
 * get it from gmNewPicture, so its size limit, background and pixel formats hold for them too, and
 * each stops early when it returns null. A transparency mode travels with the picture itself as a
 * text entry, which gmSetTransparency writes and TransparencyMode reads. Between calls nothing is
 * kept but the test override, which decides whether DrawTextOverIcon turns white transparent.
 */
#include "pictures/PictureHelpers.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <algorithm>

namespace picturehelpers {
namespace {
// Empty means that no test has spoken, and HighResolutionSupport then answers true; passing
// nullopt to the setter returns to that state.
std::optional<bool>& highResolutionOverride()
{
    static std::optional<bool> value;
    return value;
}

const char* const kModeKey = "TransparencyMode";

// Pictures far beyond any screen are refused rather than allocated.
constexpr qint64 kMaxSide = 32768;
}

bool HighResolutionSupport()
{
    return highResolutionOverride().value_or(true);
}

void SetHighResolutionSupportForTest(std::optional<bool> on)
{
    highResolutionOverride() = on;
}

QImage gmNewPicture(qint64 width, qint64 height, qint64 depth, bool withAlpha)
{
    // The check runs on the 64-bit values, before the casts to int, so that an oversized number
    // cannot wrap round into a plausible width.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return QImage();
    if (withAlpha || depth < 1) {
        QImage picture(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        return picture;
    }
    // Depths other than 24 and 16 end up here as RGB32: 8 and 32 both give a 32-bit picture.
    QImage::Format format = QImage::Format_RGB32;
    if (depth == 24)
        format = QImage::Format_RGB888;
    else if (depth == 16)
        format = QImage::Format_RGB16;
    QImage picture(int(width), int(height), format);
    picture.fill(Qt::white);
    return picture;
}

QImage gmStringToPicture(const QByteArray& data)
{
    if (data.isEmpty())
        return QImage();
    QImage picture = QImage::fromData(data);
    // A failed decode leaves a null picture, which gmSetTransparency returns from untouched.
    gmSetTransparency(picture, 1);
    return picture;
}

void gmSetTransparency(QImage& picture, qint64 mode)
{
    if (picture.isNull() || picture.hasAlphaChannel())
        return;
    // Other modes only record their number, and the picture stays opaque. After mode 1 it has an
    // alpha channel, so a further call changes neither its pixels nor the recorded mode.
    if (mode == 1) {
        QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x) {
                // The mask ignores alpha and only exact white matches: 0xFFFFFFFF becomes 0, while
                // 0xFFFFFFFE stays opaque.
                if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                    line[x] = 0;
            }
        }
        picture = keyed;
    }
    picture.setText(QString::fromLatin1(kModeKey), QString::number(mode));
}

qint64 TransparencyMode(const QImage& picture)
{
    // Without an entry the text is empty, which converts to 0.
    return picture.text(QString::fromLatin1(kModeKey)).toLongLong();
}

QImage gmAdjustPictToCanvasSize(const QImage& picture, qint64 boxWidth, qint64 boxHeight, bool scaleUp,
                                bool scaleDown)
{
    if (picture.isNull() || boxWidth < 1 || boxHeight < 1)
        return picture;
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    // One side off the box is enough to scale.
    const bool up = scaleUp && (w < boxWidth || h < boxHeight);
    const bool down = scaleDown && (w > boxWidth || h > boxHeight);
    if (!up && !down)
        return picture;
    const double rw = double(boxWidth) / double(w);
    const double rh = double(boxHeight) / double(h);
    qint64 newWidth = 0;
    qint64 newHeight = 0;
    // The smaller ratio decides, so that neither side exceeds the box. For 100 x 50 in 200 x 200
    // the ratios are 2 and 4, and the result is 200 x 100.
    if (rw <= rh) {
        newWidth = boxWidth;
        newHeight = qint64(double(h) * rw);
    } else {
        newWidth = qint64(double(w) * rh);
        newHeight = boxHeight;
    }
    QImage scaled = gmNewPicture(newWidth, newHeight, 32, picture.hasAlphaChannel());
    // The computed side is cut to a whole number, so a very thin picture can reach 0: 1000 x 1
    // scaled down into 100 x 100 gives height 0 and a null result.
    if (scaled.isNull())
        return scaled;
    QPainter g(&scaled);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(0, 0, int(newWidth), int(newHeight)), picture, picture.rect());
    return scaled;
}

bool gmFillCanvasBackdrop(QImage& backdrop, const QSize& canvas, const QImage& tile, qint64 depth)
{
    // A tile without width would never advance across the canvas.
    if (canvas.isEmpty() || tile.isNull() || tile.width() < 1)
        return false;
    // Width alone decides whether the present backdrop is kept.
    if (!backdrop.isNull() && backdrop.width() >= canvas.width())
        return false;
    QImage fresh = gmNewPicture(canvas.width(), canvas.height(), depth, tile.hasAlphaChannel());
    if (fresh.isNull())
        return false;
    QPainter g(&fresh);
    // A 30 pixel tile on a 100 pixel canvas is drawn at 0, 30, 60 and 90; the painter clips the
    // last one.
    int x = 0;
    do {
        g.drawImage(x, 0, tile);
        x += tile.width();
    } while (x < fresh.width());
    g.end();
    backdrop = fresh;
    return true;
}

QImage DrawTextOverIcon(const QImage& icon, const QString& text, qint64 depth)
{
    const int w = icon.isNull() ? 34 : icon.width();
    const int h = icon.isNull() ? 16 : icon.height();
    QImage result = gmNewPicture(w, h, depth, false);
    if (result.isNull())
        return result;
    QPainter g(&result);
    if (!icon.isNull())
        g.drawImage(0, 0, icon);
    else
        g.fillRect(0, 0, result.width(), result.height(), QColor(0xE6, 0xE6, 0xE6));
    // A size in pixels keeps the label the same on screens of differing density. The point given
    // to drawText is the left end of the baseline, not a top corner.
    QFont font = g.font();
    font.setPixelSize(11);
    g.setFont(font);
    g.setPen(Qt::black);
    g.drawText(QPoint(10, 12), text);
    g.end();
    if (!HighResolutionSupport())
        gmSetTransparency(result, 1);
    return result;
}

QImage GenerateIconActive(const QImage& icon, qint64 depth)
{
    if (icon.isNull())
        return QImage();
    QImage copy = gmNewPicture(icon.width(), icon.height(), depth, false);
    if (copy.isNull())
        return QImage();
    {
        QPainter g(&copy);
        g.drawImage(0, 0, icon);
    }
    // The icon was first painted onto an opaque background where the depth asks for one; the
    // result takes its depth from that copy.
    QImage result = gmNewPicture(copy.width(), copy.height(), copy.depth(), false);
    if (result.isNull())
        return QImage();
    for (int y = 0; y < copy.height(); ++y) {
        for (int x = 0; x < copy.width(); ++x) {
            const QColor c = copy.pixelColor(x, y);
            float hue = 0;
            float saturation = 0;
            float value = 0;
            c.getHsvF(&hue, &saturation, &value);
            if (hue < 0)
                hue = 0;   // grey has no hue
            // White has saturation 0 and value 1, so it darkens to a grey of about 128. Red then
            // triples to 384 and is capped at 255, green becomes 192 and blue stays 128: an orange
            // tone. Black stays black.
            const QColor darker = QColor::fromHsvF(hue, std::min(saturation * 1.3f, 1.0f), value * 0.5f);
            const int r = std::min(3 * darker.red(), 255);
            const int gr = std::min((3 * darker.green()) >> 1, 255);
            const int b = darker.blue();
            result.setPixelColor(x, y, QColor(r, gr, b));
        }
    }
    return result;
}
}
