#pragma once
#include <QRect>
#include <QString>

#include "mfx/core/values/AreaWrites.h"

class CVReadPushButton;
class CVReadWritePushButton;
class CVWritePushButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

// Controls of the small area pages, made the way the layout names and places them: an element of
// a control array is called "Name(i)", and read and write buttons carry the layout's captions.
namespace mfxareas {

QString elementName(const char* base, int index);
QGroupBox* groupBox(QWidget* parent, const char* base, int index, const QString& caption, const QRect& r);
CVReadPushButton* readButton(QWidget* parent, const char* base, int index, const QRect& r);
CVWritePushButton* writeButton(QWidget* parent, const char* base, int index, const QRect& r);
QLineEdit* field(QWidget* parent, const char* base, int index, const QRect& r);
// A horizontal slider from 0 to `maximum`.
QSlider* slider(QWidget* parent, const char* base, int index, int maximum, const QRect& r);
QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& r);
// Binds both buttons of a group as the values say.
void showArm(CVReadWritePushButton* read, CVReadWritePushButton* write, const mfx::ButtonArm& arm);

}
