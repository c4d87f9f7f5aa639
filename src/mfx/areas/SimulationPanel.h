#pragma once
#include <array>

#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/values/SimulationValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;

// Page 11: the play-world simulation's supplies, consumption, reserves and counters.
class SimulationPanel : public MfxAreaPanel {
    Q_OBJECT
public:
    explicit SimulationPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    int page() const override { return 11; }
    QRect pageGeometry() const override;
    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    bool arm(const mfx::PanelCall& call) override;
    void clear() override;
    QStringList copyLines() const override;

    const mfx::SimulationValues& values() const { return v; }
    // The resource named by a percentage label of element 1, 2, 3, 13, 14 or 15.
    static QString resourceName(int element);

    static constexpr int kElements = mfx::SimulationValues::kElements;
    std::array<QGroupBox*, mfx::SimulationValues::kBoxes> GroupBoxSpieleweltSim{};
    std::array<CVReadPushButton*, kElements> PushButtonSpieleweltSimReadCV{};
    std::array<CVWritePushButton*, kElements> PushButtonSpieleweltSimWriteCV{};
    std::array<QLineEdit*, kElements> EditFieldSpieleweltSimCV{};
    std::array<QSlider*, kElements> SliderSpieleweltSimCV{};
    std::array<QLabel*, kElements> percentLabel{};   // StaticTextExplainFuelActualACV ...
    std::array<QLabel*, kElements> rowLabel{};       // resource names, speed and unit labels
    QCheckBox* CheckBoxSpieleweltSimMode = nullptr;
    QComboBox* PopupMenuSpieleweltFahrpulttyp = nullptr;
    QLabel* StaticTextExplainNotlaufGeschwindigkeitLeer = nullptr;
    QLabel* StaticTextExplainNotlaufGeschwindigkeitReserve = nullptr;

private:
    void render();
    void act(const mfx::Effects& effects);

    mfx::SimulationValues v;
    int height = 0;
};
