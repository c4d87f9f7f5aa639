/*
 * Turns a picture name into an image, a file name or a screen pixmap. An accessor in namespace
 * pictures hands its own name to PictureStore::image, which asks the one shared cache, and that
 * reads the file when the name is not yet kept. The pixmap table sits on top of this and follows
 * the images: one that was read anew has a new key and gets a new pixmap.
 */
#include "pictures/PictureStore.h"

#include <QImageReader>

PictureCache::PictureCache(QString folder) : mFolder(std::move(folder)) {}

QImage PictureCache::Get(const QString& name)
{
    const auto found = mLoaded.constFind(name);
    if (found != mLoaded.constEnd())
        return *found;
    QImageReader reader(mFolder + QLatin1Char('/') + PictureStore::FileName(name));
    const QImage image = reader.read();
    if (!image.isNull())
        mLoaded.insert(name, image);
    return image;
}

namespace PictureStore {
namespace {
const QString kOwnFolder = QStringLiteral(":/pictures");

PictureCache& cache()
{
    static PictureCache store(kOwnFolder);
    return store;
}

int sizeOr(const QImage& image, bool width, int fallback)
{
    // The flag picks the side: true measures the width, false the height.
    if (image.isNull())
        return fallback;
    return width ? image.width() : image.height();
}
}

const QStringList& Names()
{
    static const QStringList names = {
#define TAVREL_NAME_STRING(name) QStringLiteral(#name),
        TAVREL_PICTURE_NAMES(TAVREL_NAME_STRING)
#undef TAVREL_NAME_STRING
    };
    return names;
}

QString FileName(const QString& name)
{
    static const QString symbol = QStringLiteral("colorminisymbol");
    // "colorminisymbolsteam" becomes "colorminisymbol-steam.png"; the size test keeps the bare
    // prefix free of a trailing hyphen.
    if (name.startsWith(symbol) && name.size() > symbol.size())
        return symbol + QLatin1Char('-') + name.mid(symbol.size()) + QStringLiteral(".png");
    return name + QStringLiteral(".png");
}

QImage image(const QString& name)
{
    return cache().Get(name);
}

void SetFolderForTest(const QString& folder)
{
    // Assigning a new cache drops every image loaded so far, while copies already handed out stay
    // valid.
    cache() = PictureCache(folder.isEmpty() ? kOwnFolder : folder);
}

QPixmap picture(const QString& name)
{
    // Keyed by the image, so that each loaded picture is converted once.
    static QHash<qint64, QPixmap> pixmaps;
    const QImage source = image(name);
    if (source.isNull())
        return QPixmap();
    const auto found = pixmaps.constFind(source.cacheKey());
    if (found != pixmaps.constEnd())
        return *found;
    const QPixmap pixmap = QPixmap::fromImage(source);
    pixmaps.insert(source.cacheKey(), pixmap);
    return pixmap;
}

int DefaultRowHeight()
{
    return sizeOr(pictures::CVLoadButton24whitePlain(), false, 24);
}

int MenuMarkerWidth()
{
    return sizeOr(pictures::blacktriangleformenu(), true, 8);
}

int IconMenuZoneWidth()
{
    return sizeOr(pictures::blacktriangleforiconmenu(), true, 8);
}
}

namespace pictures {
#define TAVREL_DEFINE_PICTURE(name) \
    QImage name() { return PictureStore::image(QStringLiteral(#name)); }
TAVREL_PICTURE_NAMES(TAVREL_DEFINE_PICTURE)
#undef TAVREL_DEFINE_PICTURE
}
