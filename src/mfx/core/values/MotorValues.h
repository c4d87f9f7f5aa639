#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/MfxEffect.h"

// The motor page of the mfx window without its widgets: 41 groups, each an edit field that holds
// the group's number and the controls that show it (slider, popup, radio buttons, check boxes,
// gear byte fields). A control that changes runs what its handler does, so one edit spreads over
// the whole group here, in a fixed order, whatever order the toolkit would raise signals in.
namespace mfx {

constexpr int kMotorGroups = 41;

// One group's place in the decoder: its CV property, the index of its first byte, its byte count.
struct MotorGroup {
    const char* caption;     // the layout's group box caption
    qint64 MfxBlockModel::*cv;
    qint64 index;
    qint64 bytes;
};
const MotorGroup& MotorGroupAt(int group);

bool MotorHasSlider(int group);
int MotorSliderMaximum(int group);

// Popup rows of the layout; "-" rows are separators.
QStringList MotorTypeRows();
QStringList MotorReglerAnalogRows();
QStringList MotorReglerTypRows();
// The type code of a row of the type popup, -1 for a separator or a row outside the popup; and
// the row of a code, -1 when the popup has none.
qint64 MotorTypeCodeOfRow(int row);
int MotorTypeRowOfCode(qint64 code);

// "2.50 sec." for slider value 10: a quarter second per step, no digit before the point below 1.
QString QuarterSecondsText(qint64 value);
// The PWM label after a received byte (index 1 the high, index 2 the low byte).
QString PwmCaptionAfterByte(const QString& caption, qint64 index, qint64 byte);
// The PWM label after the user chose radio button 0 (lower) or 1 (higher frequency): the family
// of the code on show is kept.
QString PwmCaptionForRadio(const QString& caption, int button);

// A read or write button's arming: what its help tag names and whether it is enabled.
struct ButtonArming {
    qint64 cv = -1;
    qint64 startIndex = 0;
    qint64 byteCount = 0;
    bool enabled = false;
    bool operator==(const ButtonArming& o) const
    {
        return cv == o.cv && startIndex == o.startIndex && byteCount == o.byteCount && enabled == o.enabled;
    }
};

class MotorValues {
public:
    enum class Popup { ReglerAnalog, ReglerTyp, Type };

    MotorValues();

    // --- what the page shows -------------------------------------------------------------------------
    std::array<QString, kMotorGroups> field;          // EditFieldMotorCV
    std::array<int, kMotorGroups> slider{};           // SliderMotorCV (groups with a slider)
    std::array<QString, kMotorGroups> sliderTag;      // the sliders' help tags
    QString explainAcc = QStringLiteral("0 sec.");    // StaticTextExplainMotorCVAcc
    QString explainDec = QStringLiteral("0 sec.");    // StaticTextExplainMotorCVDec
    QString pwmCaption;                               // StaticTextMotorCVPWM
    std::array<bool, 2> pwmRadio{};                   // RadioButtonMotorCVPWM
    std::array<QString, 2> pwmRadioCaption;
    bool direction = false;                           // CheckBoxMotorCVDirection
    std::array<bool, 6> brake{};                      // CheckBoxMotorCVMBremsstrecke: 0, 4, 5
    std::array<bool, 2> brakeWay{};                   // CheckBoxMotorCVBremswegKonfig
    int reglerAnalogRow = -1;
    int reglerTypRow = -1;
    int typeRow = -1;
    std::array<QString, 2> gearByte;                  // EditFieldMotorGearByte
    bool gearLittleEndian = false;                    // CheckBoxMotorGearByteLittleEndian

    std::array<bool, kMotorGroups> groupEnabled{};
    std::array<ButtonArming, kMotorGroups> buttons;   // read and write button i alike
    std::array<bool, 6> brakeEnabled{};               // boxes 0, 4, 5 by the motor block's version

    // --- the user's edits -----------------------------------------------------------------------------
    void fieldEdited(int group, const QString& text);
    void sliderMoved(int group, int value);
    void pwmRadioChosen(int button);
    void popupChosen(Popup popup, int row);
    void directionClicked(bool checked);
    void brakeClicked(int box, bool checked);
    void brakeWayClicked(int box, bool checked);
    void gearByteEdited(int box, const QString& text);
    void littleEndianClicked(bool checked);

    Effects readPressed(int group, const MfxBlockModel& model);
    Effects writePressed(int group, const MfxBlockModel& model, qint64 language) const;

    // --- the read cycle and the scan ------------------------------------------------------------------
    // A byte of a motor group; false when the CV is none of the motor groups'.
    bool byteRead(const MfxBlockModel& model, qint64 cv, qint64 index, qint64 value);
    // EnableGroupBoxMotor; false for the speed-table buttons (first group 999) and other areas.
    bool arm(const PanelCall& call, const MfxBlockModel& model);
    void clear(const MfxBlockModel& model);

private:
    void setField(int group, const QString& text);
    void setSlider(int group, qint64 value, bool always = false);
    void fieldChanged(int group);
    void sliderChanged(int group);
    void adjustGear();
    void flipBit(int group, int bit, bool checked);
    void setBrakeBoxes(qint64 v);
    void setBrakeWayBoxes(qint64 v);

    bool filling = false;    // WeAreFillingEditField
};

}
