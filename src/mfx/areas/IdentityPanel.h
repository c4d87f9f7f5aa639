#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/IdentityValues.h"

class CVReadPushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The identity page ("Info"): the decoder's name, the user's name for it, its symbol for each
// family of command stations, its firmware and version list, and its command and analog
// information. The values are the read side's; the page shows them and edits them.
class IdentityPanel : public MfxValuesPanel<mfx::IdentityValues> {
    Q_OBJECT
public:
    explicit IdentityPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Info; }
    QRect pageGeometry() const override { return QRect(0, 0, 660, 652); }
    QList<ListBoxExt*> lists() const override;

    std::array<QGroupBox*, 5> GroupBoxRootInfo{};
    std::array<QLineEdit*, 2> EditFieldRootInfo{};
    std::array<QPushButton*, 3> PushButtonRootInfoReadCV{};
    std::array<QPushButton*, 3> PushButtonRootInfoWriteCV{};
    QGroupBox* GroupBoxTargetMS1 = nullptr;
    QGroupBox* GroupBoxTargetESU = nullptr;
    QGroupBox* GroupBoxTargetCS2 = nullptr;
    QCheckBox* CheckBoxRootTargetMS1 = nullptr;
    QLineEdit* EditFieldRootTargetMS1 = nullptr;
    QComboBox* PopupMenuTargetMS1Type = nullptr;
    QLabel* CanvasRootTargetMS1 = nullptr;
    std::array<QRadioButton*, 3> RadioButtonTargetESU{};
    std::array<QLineEdit*, 2> EditFieldRootTargetESU{};
    std::array<QLineEdit*, 4> EditFieldRootTargetCS2{};
    QComboBox* PopupMenuTargetManufacturer = nullptr;
    QLabel* ExplanationFieldRootTargetCS2 = nullptr;
    ListBoxExt* ListboxM4VersionStrings = nullptr;
    QPushButton* PushButtonM4ScanVersion = nullptr;
    std::array<QLineEdit*, 3> EditFieldRootCmdAnalogInfo{};
    CVReadPushButton* PushButtonM4CmdAnalogInfoScan = nullptr;

protected:
    // The MS1 type popup never opens its own list: the symbol menu with pictures opens instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectControls();
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
    void edited();
};
