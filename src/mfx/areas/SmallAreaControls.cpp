/*
 * Creates the numbered widgets of an area page with name and place already set, and brings pairs
 * of read and write buttons up to date. Each new widget belongs to the parent passed in, and the
 * caller only keeps a pointer. Boxes and buttons start disabled; the page enables them later, the
 * buttons through showArm().
 */
#include "mfx/areas/SmallAreaControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "controls/CVReadWritePushButton.h"

namespace mfxareas {

// The index goes in brackets after the base: "EditFieldSpieleweltSimCV" and 4 give
// "EditFieldSpieleweltSimCV(4)".
QString elementName(const char* base, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index);
}

QGroupBox* groupBox(QWidget* parent, const char* base, int index, const QString& caption, const QRect& r)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(elementName(base, index));
    box->setGeometry(r);
    box->setEnabled(false);
    return box;
}

CVReadPushButton* readButton(QWidget* parent, const char* base, int index, const QRect& r)
{
    auto* b = new CVReadPushButton(parent);
    b->setObjectName(elementName(base, index));
    b->setText(QStringLiteral("Read CV"));
    b->setGeometry(r);
    b->SetToM4CV(-1, 0, 0, false);
    return b;
}

CVWritePushButton* writeButton(QWidget* parent, const char* base, int index, const QRect& r)
{
    auto* b = new CVWritePushButton(parent);
    b->setObjectName(elementName(base, index));
    b->setText(QStringLiteral("Write CV"));
    b->setGeometry(r);
    b->SetToM4CV(-1, 0, 0, false);
    return b;
}

QLineEdit* field(QWidget* parent, const char* base, int index, const QRect& r)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(elementName(base, index));
    f->setGeometry(r);
    return f;
}

QSlider* slider(QWidget* parent, const char* base, int index, int maximum, const QRect& r)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(elementName(base, index));
    s->setRange(0, maximum);
    s->setGeometry(r);
    return s;
}

// Takes the complete object name, unlike the functions above, which add an index to a base.
QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& r)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

// Gives both buttons the same arm; either pointer may be null.
void showArm(CVReadWritePushButton* read, CVReadWritePushButton* write, const mfx::ButtonArm& arm)
{
    for (CVReadWritePushButton* b : {read, write}) {
        if (!b)
            continue;
        // A disabled arm is compared with CVnr -1, whatever its own cv says. isEnabled() is also
        // false while the surrounding box is disabled, so an enabled arm is then set again at each
        // call.
        const bool same = b->isEnabled() == arm.enabled && b->CVnr == (arm.enabled ? arm.cv : -1) &&
                          b->CVStartIndex == arm.startIndex && b->CVByteCount == arm.byteCount;
        if (!same)
            b->SetToM4CV(arm.cv, arm.startIndex, arm.byteCount, arm.enabled);
    }
}

}
