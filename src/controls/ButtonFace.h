#pragma once
#include <QString>

class QPushButton;

namespace controls {
// Small buttons are too narrow for a picture beside their caption: the named state picture
// becomes the button's face with the caption drawn over it. Without a picture (null name, or one
// the store lacks) the button shows its caption alone.
void SetPictureFace(QPushButton* button, const QString& caption, const char* picture);
}
