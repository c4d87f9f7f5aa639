#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/MfxEffect.h"

// The legacy protocol pages (analog AC/DC on one page, MM, DCC and SX on the other): five group
// boxes of four rows each (info byte, flags, function bits, addresses or speed limits). The
// fields are the values of record; boxes, popup and labels are derived from them here, so the
// panel only shows what this class holds.
namespace mfx {

// An MM2 address 0..255 as the byte the decoder stores (trinary code); -1 outside 0..255.
qint64 AdresseMM2ToCVmfx(qint64 address);
// The exact inverse over the bytes 0..255.
qint64 CVmfxToAdresseMM2(qint64 byte);

class LegacyValues {
public:
    static constexpr int kBoxes = 5;
    static constexpr int kFields = 64;
    static constexpr int kFuncBoxes = 272;
    static constexpr int kButtons = 20;

    // One row's read and write buttons: CV (-1 unarmed) and byte count, always from index 1.
    struct RowArm {
        qint64 cv = -1;
        qint64 count = 0;
        bool on = false;
    };
    // The flag controls of boxes 2 (MM) and 3 (DCC).
    enum class Flag { Active, MMV27, MMFolgeAdr, DCC28Steps, DCCPower, DCCLongAddr };

    explicit LegacyValues(const MfxBlockModel& model);

    // App.gCVprogM4FensterTranslateBinaryToMM2, read by the panel before each event.
    bool translateToMM2 = true;
    // App.LanguageStringAddrAbbreviation, for the MM and SX address labels.
    QString addrAbbreviation = QStringLiteral("Addr");

    // --- events ---------------------------------------------------------------------------------
    // EnableGroupBoxLegacy(box, cv, firstRow, lastRow, byteCount, labelKind) with `enable`.
    void EnableGroupBoxLegacy(qint64 box, qint64 cv, qint64 firstRow, qint64 lastRow, qint64 byteCount,
                              qint64 labelKind, bool enable);
    bool arm(const PanelCall& call);
    void clear();
    void SetMFXLegacyValue(qint64 cv, qint64 index, qint64 value);
    void fieldEdited(int field, const QString& text);
    // A flag box clicked: `box` is the box index for Flag::Active (the others live in boxes 2, 3).
    void flagClicked(Flag flag, int box = 0);
    void funcClicked(int checkBox);
    void mmAddressesChosen(int row);
    Effects readPressed(int button);
    Effects writePressed(int button) const;

    // --- state the panel shows ----------------------------------------------------------------
    std::array<QString, kFields> field;
    std::array<bool, kFields> fieldVisible{};
    std::array<bool, kFuncBoxes> func{};
    std::array<bool, kBoxes> active{};
    std::array<bool, kBoxes> boxEnabled{};
    std::array<QString, kBoxes> caption;
    std::array<RowArm, kButtons> arms{};
    std::array<QString, kButtons> label;
    std::array<bool, kButtons> labelVisible{};
    bool mmV27 = false, mmFolgeAdr = false;
    int mmAddressesRow = 0;
    bool dcc28Steps = false, dccPower = false, dccLongAddr = false;
    bool mmControlsVisible = false, dccControlsVisible = false;

    // --- lookups ----------------------------------------------------------------------------------
    static qint64 GetGroupBoxLegacyFirstEditField(qint64 box);
    static qint64 GetGroupBoxLegacyFirstFuncCheckBox(qint64 box);
    static qint64 GetGroupBoxLegacyFirstReadButton(qint64 box);
    // The box of a field or function check box, -1 for none.
    static int boxOfField(int field);
    // The first field of button `button`'s row for a group of `count` bytes, and how many of its
    // bytes have a field; {-1, 0} for a button outside the area.
    struct Span {
        int first = -1;
        int count = 0;
    };
    static Span rowFields(int button, qint64 count);
    // The caption a format code gives a box ("MM", "DCC", "unknown", ...).
    static QString formatName(qint64 code);
    // Whether box `box`'s address bytes go through the MM2 conversion.
    bool convertsMM2(int box) const;

private:
    void setField(int field, const QString& text);
    void decodeField(int field);
    void setFuncRow(int firstBox, qint64 value);

    const MfxBlockModel& m;
};

}
