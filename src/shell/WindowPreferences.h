#pragma once
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

// The preferences dialog. One instance, made at its first use; every control writes its setting
// at once.
class WindowPreferences : public QDialog {
    Q_OBJECT
public:
    static WindowPreferences* instance();
    static bool exists();

    // Shows the settings as they are now (the dialog may stay open while they change elsewhere).
    void LoadSettings();
    void AdjustControlsToLanguage();
    void Event_EnableMenuItems();

    QCheckBox* CheckBoxUDPSetupOnStart = nullptr;
    QCheckBox* CheckBoxIgnoreSensorEvents = nullptr;
    QToolButton* BevelButtonFuelActual = nullptr;
    QLabel* StaticTextFuelActual = nullptr;
    QComboBox* PopupMenuFuelActualPollrate = nullptr;
    QLabel* StaticTextZlib = nullptr;

    // Set while the controls are filled from the settings, so their handlers stay quiet.
    bool WeAreInitializing = false;

public slots:
    void CheckBoxUDPSetupOnStart_Action(bool checked);
    void CheckBoxIgnoreSensorEvents_Action(bool checked);
    void PopupMenuFuelActualPollrate_Change(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    WindowPreferences();
    QString zlibText() const;
};
