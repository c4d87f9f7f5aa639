#pragma once
#include <QPixmap>
#include <QString>

// The program's pictures by name, each loaded once from ":/pictures/<name>.png" and kept for the
// program's life. A picture that is not there comes back null; the caller draws a plain stand-in.
namespace PictureStore {
QPixmap picture(const QString& name);
}
