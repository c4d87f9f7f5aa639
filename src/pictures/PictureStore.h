#pragma once
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "pictures/PictureNames.h"

// The program's fixed pictures, each read from its file at first use and then kept for the
// program's life. A picture that could not be read is not remembered: the next call tries again,
// so a file that turns up later is still found. Missing pictures come back null, never throw.
class PictureCache {
public:
    // `folder` holds the files; the program's own are the compiled-in ":/pictures".
    explicit PictureCache(QString folder);
    QImage Get(const QString& name);
    QString Folder() const { return mFolder; }

private:
    QString mFolder;
    QHash<QString, QImage> mLoaded;
};

namespace PictureStore {
// The names of all fixed pictures, by family.
const QStringList& Names();
// The file a picture is read from: the name plus ".png", except the four loco symbols, whose
// file names carry a hyphen.
QString FileName(const QString& name);

QImage image(const QString& name);
// Points the store at another folder with an empty cache ("" restores the program's own);
// tests use it to see missing and unreadable files.
void SetFolderForTest(const QString& folder);
// The same picture for drawing on screen (needs the GUI application); null when missing.
QPixmap picture(const QString& name);

// Sizes the lists and grids take from pictures, with a fallback when the picture is missing.
int DefaultRowHeight();      // height of CVLoadButton24whitePlain, else 24
int MenuMarkerWidth();       // width of blacktriangleformenu, else 8
int IconMenuZoneWidth();     // width of blacktriangleforiconmenu, else 8
}
