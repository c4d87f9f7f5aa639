#include "tables/PictureStore.h"

#include <QHash>

namespace PictureStore {

QPixmap picture(const QString& name)
{
    static QHash<QString, QPixmap> loaded;
    const auto found = loaded.constFind(name);
    if (found != loaded.constEnd())
        return *found;
    QPixmap pixmap(QStringLiteral(":/pictures/%1.png").arg(name));
    loaded.insert(name, pixmap);   // a missing picture is remembered too, to ask only once
    return pixmap;
}

}   // namespace PictureStore
