#pragma once
#include "windows/calculators/CVToolWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Converts a DCC long address into CV17/CV18 and back. The three fields are the whole model.
class WindowCVlongCalc : public CVToolWindow {
    Q_OBJECT
public:
    // The one calculator of this kind, or nullptr while none is open.
    static WindowCVlongCalc* Instance();
    // Shows the calculator, creating it when none is open; an open one keeps its contents.
    static WindowCVlongCalc* ShowWindow();

    void AdjustToLanguage() override;

    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* EditField1 = nullptr;   // the long address; also shows the range messages
    QLineEdit* EditField2 = nullptr;   // CV17
    QLineEdit* EditField3 = nullptr;   // CV18
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLabel* StaticText4 = nullptr;

public slots:
    void PushButton1_Action();
    void PushButton2_Action();

private:
    WindowCVlongCalc();
};
