#pragma once
#include <QByteArray>
#include <QMainWindow>
#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The hash calculator: the CAN hash of a device UID in four notations, and a hash (computed or
// typed in) made the one the network channels put into their frames until they connect again.
// One window at a time, not modal, destroyed when closed; it shows the application's menu bar.
class WindowCalcCS2Hash : public QMainWindow {
    Q_OBJECT
public:
    // The open window, or a new one whose opening has run.
    static WindowCalcCS2Hash* instance();
    static WindowCalcCS2Hash* existing();

    QByteArray pLastUID;
    bool WeAreInitializing = false;
    qint64 pLastHash = 0x0300;

    QGroupBox* GroupBoxUID = nullptr;
    QLineEdit* EditFieldUID = nullptr;
    QRadioButton* RadioButtonUIDhex = nullptr;
    QRadioButton* RadioButtonUIDascii = nullptr;
    QRadioButton* RadioButtonUIDlongint = nullptr;
    QGroupBox* GroupBoxHash = nullptr;
    QLineEdit* EditFieldHash = nullptr;
    QRadioButton* RadioButtonHashBin = nullptr;
    QRadioButton* RadioButtonHashHex = nullptr;
    QRadioButton* RadioButtonHashAscii = nullptr;
    QRadioButton* RadioButtonHashLongint = nullptr;
    QPushButton* PushButtonCancel = nullptr;
    QPushButton* PushButtonUseHash = nullptr;
    QLabel* StaticTextActiveHash = nullptr;

    // One handler for the group, told which button: RadioButtonUIDhex_Action,
    // RadioButtonUIDascii_Action, RadioButtonUIDlongint_Action.
    void RadioButtonUID_Action(QRadioButton* sender);
    void EditFieldUID_TextChange();
    bool EditFieldHash_KeyDown();
    // One handler for the group, told which button: RadioButtonHashBin_Action,
    // RadioButtonHashHex_Action, RadioButtonHashAscii_Action, RadioButtonHashLongint_Action.
    void RadioButtonHash_Action(QRadioButton* sender);
    void PushButtonCancel_Action();
    void PushButtonUseHash_Action();

    void Event_Open();
    void Event_Activate();
    void Event_EnableMenuItems();

    void InputHasChanged();
    void SetUIDValueIntoEditField(const QByteArray& uid);
    void AdjustToLanguage();
    void SetMyGlobalHash();
    qint64 GetHashValueFromEditField() const;
    void SetHashValueIntoEditField(qint64 hash);
    QByteArray GetUIDValueFromEditField() const;

    // The number at the start of a text (sign, digits, fraction, exponent), cut toward zero;
    // 0 when the text does not start with one.
    static qint64 DecimalReading(const QString& text);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    WindowCalcCS2Hash();
};
