#pragma once
#include <array>

#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/values/MotorValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// The motor page: one group box per motor value of the decoder, each with its edit field, read
// and write buttons and the slider, popup, radio buttons or check boxes that show the value.
class MotorPanel : public MfxAreaPanel {
    Q_OBJECT
public:
    explicit MotorPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Motor; }
    QRect pageGeometry() const override;
    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    bool arm(const mfx::PanelCall& call) override;
    void clear() override;
    QStringList copyLines() const override;

    const mfx::MotorValues& values() const { return v; }

    std::array<QGroupBox*, mfx::kMotorGroups> GroupBoxMotor{};
    std::array<QLineEdit*, mfx::kMotorGroups> EditFieldMotorCV{};
    std::array<QSlider*, mfx::kMotorGroups> SliderMotorCV{};    // nullptr for groups without one
    std::array<CVReadPushButton*, mfx::kMotorGroups> PushButtonMotorReadCV{};
    std::array<CVWritePushButton*, mfx::kMotorGroups> PushButtonMotorWriteCV{};
    QLabel* StaticTextExplainMotorCVAcc = nullptr;
    QLabel* StaticTextExplainMotorCVDec = nullptr;
    QLabel* StaticTextMotorCVPWM = nullptr;
    std::array<QRadioButton*, 2> RadioButtonMotorCVPWM{};
    QCheckBox* CheckBoxMotorCVDirection = nullptr;
    std::array<QCheckBox*, 6> CheckBoxMotorCVMBremsstrecke{};   // elements 0, 4 and 5
    std::array<QCheckBox*, 2> CheckBoxMotorCVBremswegKonfig{};
    QComboBox* PopupMenuMotorCVReglerAnalog = nullptr;
    QComboBox* PopupMenuMotorCVReglerTyp = nullptr;
    QComboBox* PopupMenuMotorCVType = nullptr;
    std::array<QLineEdit*, 2> EditFieldMotorGearByte{};
    QCheckBox* CheckBoxMotorGearByteLittleEndian = nullptr;

private:
    void build();
    void connectControls();
    void render();
    // Shows what an edit changed; then carries out what a button asks.
    void act(const mfx::Effects& effects);

    mfx::MotorValues v;
};
