#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/MfxEffect.h"
#include "mfx/core/values/MotorValues.h"

// The identity page of the mfx window without its widgets: the decoder's name, the user's name
// for it, its symbol per family of command stations, and its command and analog information.
// The names and the symbol are the read side's own values (MfxStructureRead: rootInfoName,
// rootInfoUser, target); this class edits them as the page's controls do and builds the writes.
namespace mfx {

class MfxStructureRead;

// `text` as UTF-8 in a block of `n` bytes, zero-filled, as hexadecimal digit pairs. A text too
// long is cut before the first character that does not fit whole, so no half character is ever
// written.
QByteArray Utf8Hexed(const QString& text, int n);

// The rows of the manufacturer popup and the number each stands for (-1: no row).
QStringList TargetManufacturerRows();
qint64 TargetManufacturerOfRow(int row);
// The rows of the MS1 type popup: the symbol numbers "9", "10", "11".
QStringList TargetMs1TypeRows();

class IdentityValues {
public:
    explicit IdentityValues(MfxStructureRead& core) : core(core) {}

    std::array<QString, 3> cmdAnalog;      // EditFieldRootCmdAnalogInfo
    ButtonArming cmdAnalogButton;          // PushButtonM4CmdAnalogInfoScan

    // --- the user's edits -----------------------------------------------------------------------------
    void nameEdited(int box, const QString& text);    // 0 name, 1 user
    void ms1Clicked(bool checked);
    void ms1SymbolEdited(const QString& text);
    void ms1TypeChosen(int row);
    void esuChosen(int button);
    void esuFieldEdited(int field, const QString& text);
    void cs2Edited(int field, const QString& text);
    void manufacturerChosen(int row);

    // The read buttons of the name, user and symbol groups: the old value goes, the read starts.
    void readPressed(int box);
    Effects writePressed(int box, qint64 language) const;
    void cmdAnalogReadPressed();

    // --- the read cycle and the scan ------------------------------------------------------------------
    bool cmdAnalogValue(qint64 index, qint64 value);
    bool arm(const PanelCall& call);
    void clear();

private:
    MfxStructureRead& core;
};

}
