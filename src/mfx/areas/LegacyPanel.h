#pragma once
#include <array>
#include <memory>

#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/values/LegacyValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The legacy protocol area spans two pages: the analog page (7, boxes 0 and 1) and the MM/DCC
// page (8, boxes 2 to 4). The analog page's panel owns the values and takes the window's calls;
// the MM/DCC page's panel shares them, and each redraws both after a change.
class LegacyPanel : public MfxAreaPanel {
    Q_OBJECT
public:
    // Without `analogPage` this is the analog page; with it, the MM/DCC page beside it.
    explicit LegacyPanel(MfxAreaHost& host, LegacyPanel* analogPage = nullptr, QWidget* parent = nullptr);

    mfx::Page page() const override { return pAnalog ? mfx::Page::LegacyMMDCC : mfx::Page::LegacyAnalog; }
    QRect pageGeometry() const override { return {0, 0, 660, 905}; }
    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    bool arm(const mfx::PanelCall& call) override;
    void clear() override;

    mfx::LegacyValues& values() { return *pValues; }
    // The MM/DCC page's panel (from the analog page), or this one.
    LegacyPanel* mmDccPage() { return pMMDCC ? pMMDCC : this; }

    // Elements of boxes on the other page stay nullptr.
    std::array<QGroupBox*, mfx::LegacyValues::kBoxes> GroupBoxLegacy{};
    std::array<QLineEdit*, mfx::LegacyValues::kFields> EditFieldLegacyCV{};
    std::array<QCheckBox*, mfx::LegacyValues::kFuncBoxes> CheckBoxLegacyFunc{};
    std::array<CVReadPushButton*, mfx::LegacyValues::kButtons> PushButtonLegacyReadCV{};
    std::array<CVWritePushButton*, mfx::LegacyValues::kButtons> PushButtonLegacyWriteCV{};
    std::array<QLabel*, mfx::LegacyValues::kButtons> StaticTextLegacyAdr{};
    std::array<QCheckBox*, mfx::LegacyValues::kBoxes> CheckBoxLegacyGroupActive{};
    QCheckBox* CheckBoxLegacyMM2V27 = nullptr;
    QComboBox* PopupMenuLegacyMM2Addressen = nullptr;
    QCheckBox* CheckBoxLegacyMM2FolgeAdrEin = nullptr;
    QCheckBox* CheckBoxLegacyDCC28Steps = nullptr;
    QCheckBox* CheckBoxLegacyDCCPower = nullptr;
    QCheckBox* CheckBoxLegacyDCCLongAddr = nullptr;

private:
    void buildBox(int g, int y);
    QCheckBox* flagBox(mfx::LegacyValues::Flag flag, const QString& caption, const char* name, QGroupBox* box, int x,
                       int width);
    // Takes the settings the values read, then lets `change` work, then redraws both pages.
    template <class F>
    void change(F&& f);
    void renderBoth();
    void render();
    void act(const mfx::Effects& effects);

    std::shared_ptr<mfx::LegacyValues> pShared;
    mfx::LegacyValues* pValues = nullptr;
    LegacyPanel* pAnalog = nullptr;
    LegacyPanel* pMMDCC = nullptr;
};
