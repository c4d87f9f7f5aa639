#pragma once
#include "windows/calculators/CVToolWindow.h"

// Converts a number between hexadecimal (left) and decimal (right). Each button reads only the
// field above it and writes only the other one.
class WindowHexer : public CVToolWindow {
    Q_OBJECT
public:
    // The one converter, or nullptr while none is open.
    static WindowHexer* Instance();
    // Shows the converter, creating it when none is open; an open one keeps its contents.
    static WindowHexer* ShowWindow();

    void AdjustToLanguage() override;

    QLabel* StaticText1 = nullptr;
    QLineEdit* EditField1 = nullptr;   // hexadecimal
    QLabel* StaticText2 = nullptr;
    QLineEdit* EditField2 = nullptr;   // decimal
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

public slots:
    void PushButton1_Action();
    void PushButton2_Action();

private:
    WindowHexer();
};
