#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/SoundValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;

// Page 9: the sound decoder's volumes, intervals, pitches and the station announcement.
class SoundPanel : public MfxValuesPanel<mfx::SoundValues> {
    Q_OBJECT
public:
    explicit SoundPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Sound; }
    QRect pageGeometry() const override;
    // Captions and labels that follow the decoder or the language are computed anew.
    void relabel(qint64 language) override;
    QStringList copyLines() const override;

    std::array<QGroupBox*, mfx::SoundValues::kGroups> GroupBoxSound{};
    std::array<CVReadPushButton*, mfx::SoundValues::kGroups> PushButtonSoundReadCV{};
    std::array<CVWritePushButton*, mfx::SoundValues::kGroups> PushButtonSoundWriteCV{};
    std::array<QLineEdit*, mfx::SoundValues::kGroups> EditFieldSoundCV{};
    std::array<QSlider*, mfx::SoundValues::kGroups> SliderSoundCV{};   // none for 9 and 10
    QLabel* StaticTextSoundCVMultiAnzahl = nullptr;
    QComboBox* PopupMenuSoundCVMultiAnzahl = nullptr;
    std::array<QCheckBox*, 3> CheckBoxSoundCVMultiBahnhof{};

private:
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
};
