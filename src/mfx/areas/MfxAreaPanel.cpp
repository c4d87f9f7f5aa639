#include "mfx/areas/MfxAreaPanel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QPointer>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "controls/FieldText.h"
#include "mfx/core/MfxStructureRead.h"

MfxAreaPanel::MfxAreaPanel(MfxAreaHost& host, QWidget* parent) : QWidget(parent), host(host) {}

void MfxAreaPanel::showValue(QLineEdit* field, const QString& text)
{
    if (!field)
        return;
    const QSignalBlocker block(field);
    controls::showFieldText(field, text);
}

void MfxAreaPanel::showValue(QAbstractButton* box, bool checked)
{
    if (!box)
        return;
    const QSignalBlocker block(box);
    box->setChecked(checked);
}

void MfxAreaPanel::showValue(QAbstractSlider* slider, int value)
{
    if (!slider)
        return;
    const QSignalBlocker block(slider);
    slider->setValue(value);
}

void MfxAreaPanel::showValue(QComboBox* popup, int row)
{
    if (!popup)
        return;
    const QSignalBlocker block(popup);
    popup->setCurrentIndex(row);
}

void MfxAreaPanel::showAndRun(const mfx::Effects& effects, const std::function<void()>& show)
{
    show();
    const QPointer<MfxAreaPanel> alive(this);
    host.run(effects);
    if (alive)
        show();
}

bool MfxAreaPanel::readMayGo()
{
    return host.core().TakeAddressForRead();
}
