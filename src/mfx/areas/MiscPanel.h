#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/MiscValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The miscellaneous page (page 10): stored states, direction, port flags, current thresholds,
// error information, and the decoder reset under its cover.
class MiscPanel : public MfxValuesPanel<mfx::MiscValues> {
    Q_OBJECT
public:
    explicit MiscPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Misc; }
    QRect pageGeometry() const override { return {0, 0, 660, 1280}; }
    QStringList copyLines() const override;

    // The check box of `bit` in row `row` (persistence, preserve, ports, error info), or nullptr.
    QCheckBox* flagBox(int row, int bit) const;

    std::array<QGroupBox*, 10> GroupBoxMisc{};
    std::array<QLineEdit*, mfx::MiscValues::kRows> EditFieldMiscCV{};
    std::array<CVReadPushButton*, mfx::MiscValues::kRows> PushButtonMiscReadCV{};
    std::array<CVWritePushButton*, mfx::MiscValues::kRows> PushButtonMiscWriteCV{};
    std::array<QCheckBox*, 3> CheckBoxMiscPersistenceBit{};
    QCheckBox* CheckBoxMiscPreserveDirection = nullptr;
    std::array<QCheckBox*, 7> CheckBoxMiscPorts1Bit{};
    std::array<QCheckBox*, 7> CheckBoxMiscPorts2Bit{};
    std::array<QCheckBox*, 7> CheckBoxMiscPorts3Bit{};
    std::array<QCheckBox*, 7> CheckBoxMiscPorts4Bit{};
    std::array<QCheckBox*, 3> CheckBoxMiscErrorInfoBit{};
    std::array<QLabel*, 4> StaticTextOCinfo{};
    QLabel* CanvasCoveringDecoderReset = nullptr;
    QPushButton* PushButtonM4DecoderReset = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
    void setCover(bool open);
};
