#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/SimulationValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;

// Page 11: the play-world simulation's supplies, consumption, reserves and counters.
class SimulationPanel : public MfxValuesPanel<mfx::SimulationValues> {
    Q_OBJECT
public:
    explicit SimulationPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Simulation; }
    QRect pageGeometry() const override;
    // Captions and labels that follow the decoder or the language are computed anew.
    void relabel(qint64 language) override;
    QStringList copyLines() const override;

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
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;

    int height = 0;
};
