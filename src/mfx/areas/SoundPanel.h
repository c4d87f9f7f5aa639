#pragma once
#include <array>

#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/values/SoundValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;

// Page 9: the sound decoder's volumes, intervals, pitches and the station announcement.
class SoundPanel : public MfxAreaPanel {
    Q_OBJECT
public:
    explicit SoundPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    int page() const override { return 9; }
    QRect pageGeometry() const override;
    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    bool arm(const mfx::PanelCall& call) override;
    void clear() override;
    QStringList copyLines() const override;

    const mfx::SoundValues& values() const { return v; }

    std::array<QGroupBox*, mfx::SoundValues::kGroups> GroupBoxSound{};
    std::array<CVReadPushButton*, mfx::SoundValues::kGroups> PushButtonSoundReadCV{};
    std::array<CVWritePushButton*, mfx::SoundValues::kGroups> PushButtonSoundWriteCV{};
    std::array<QLineEdit*, mfx::SoundValues::kGroups> EditFieldSoundCV{};
    std::array<QSlider*, mfx::SoundValues::kGroups> SliderSoundCV{};   // none for 9 and 10
    QLabel* StaticTextSoundCVMultiAnzahl = nullptr;
    QComboBox* PopupMenuSoundCVMultiAnzahl = nullptr;
    std::array<QCheckBox*, 3> CheckBoxSoundCVMultiBahnhof{};

private:
    void render();
    void act(const mfx::Effects& effects);

    mfx::SoundValues v;
};
