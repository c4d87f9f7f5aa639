#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// Operations on pictures that the icon tables and the windows share. They keep no state.
namespace picturehelpers {
// Qt 6 always scales for high-resolution screens; tests may pretend otherwise to reach the
// older drawing path that makes white transparent.
bool HighResolutionSupport();
void SetHighResolutionSupportForTest(std::optional<bool> on);

// A new picture: with alpha channel when asked or when depth < 1, else opaque at that depth and
// white. Null for a size below 1 pixel.
QImage gmNewPicture(qint64 width, qint64 height, qint64 depth, bool withAlpha);
// Decodes picture file bytes (PNG and the other formats Qt reads); null for empty or
// undecodable bytes. An opaque result gets transparency mode 1.
QImage gmStringToPicture(const QByteArray& data);
// Mode 1 draws white pixels transparent; pictures with an alpha channel keep what they have.
void gmSetTransparency(QImage& picture, qint64 mode);
qint64 TransparencyMode(const QImage& picture);
// The picture itself when it fits the box by the flags' rules, else a new picture scaled to
// fill the box in one direction, aspect ratio kept.
QImage gmAdjustPictToCanvasSize(const QImage& picture, qint64 boxWidth, qint64 boxHeight, bool scaleUp,
                                bool scaleDown);
// Tiles `tile` across a new backdrop of the canvas's size when the canvas has none or has
// outgrown it; true when the backdrop was replaced.
bool gmFillCanvasBackdrop(QImage& backdrop, const QSize& canvas, const QImage& tile, qint64 depth);
// The icon (or a light grey 34 x 16 field) with `text` in black over it.
QImage DrawTextOverIcon(const QImage& icon, const QString& text, qint64 depth);
// The highlighted variant of an icon for a switched-on function: more saturated, darker, then
// shifted towards red. Null for a null icon.
QImage GenerateIconActive(const QImage& icon, qint64 depth);
}
