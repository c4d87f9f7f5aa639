/*
 * Paints picture and caption into one image and sets it as the button's icon, with the button's
 * own text emptied so the caption does not appear twice.
 */
#include "controls/ButtonFace.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "pictures/PictureStore.h"

namespace controls {

void SetPictureFace(QPushButton* b, const QString& caption, const char* picture)
{
    const QImage source = picture ? PictureStore::image(QString::fromLatin1(picture)) : QImage();
    if (source.isNull()) {
        b->setIcon(QIcon());
        b->setText(caption);
        return;
    }
    // Taken from the present size, 80 by 24 giving 76 by 20, so the button must be sized first and
    // the face set again after a resize.
    const QSize face = b->size() - QSize(4, 4);
    QImage img(face, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.drawImage(img.rect(), source);
    p.setFont(b->font());
    p.setPen(Qt::black);
    p.drawText(img.rect(), Qt::AlignCenter, caption);
    p.end();
    b->setText(QString());
    b->setIconSize(face);
    b->setIcon(QIcon(QPixmap::fromImage(img)));
}

}  // namespace controls
