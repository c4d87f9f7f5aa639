#pragma once
#include <array>

#include "windows/calculators/CVToolWindow.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

// Composes and splits bits 0 to 5 of a DCC decoder's CV29. Bit k is the pair of radio buttons
// 2k (bit clear) and 2k+1 (bit set); the field holds the value in decimal.
class WindowCV29 : public CVToolWindow {
    Q_OBJECT
public:
    // The one CV29 calculator, or nullptr while none is open.
    static WindowCV29* Instance();
    // Shows the calculator, creating it when none is open; an open one keeps its state.
    static WindowCV29* ShowWindow();

    void AdjustToLanguage() override;

    // Selects in each pair the member for bit 0 to 5 of the value's magnitude; leaves the field.
    void SetCV29RadioButtons(qint64 value);
    // The value of the six pairs, 0 to 63; a pair with neither member selected counts as 0.
    qint64 GetCV29RadioButtons() const;

    QLabel* LabelCV29 = nullptr;
    std::array<QGroupBox*, 6> GroupBox{};   // GroupBox[k] frames bit k
    std::array<QRadioButton*, 12> RadioButtonCV29{};
    QLabel* HinweisText1 = nullptr;
    QLineEdit* EditFieldCV29 = nullptr;
    QCheckBox* CheckBoxLive = nullptr;
    QPushButton* PushButtonCalc = nullptr;

public slots:
    void RadioButtonCV29_Action(int index);
    void EditFieldCV29_TextChange();
    void PushButtonCalc_Action();

private:
    WindowCV29();
    qint64 fieldValue() const;
};
