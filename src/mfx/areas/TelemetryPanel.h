#pragma once
#include <array>

#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/values/TelemetryValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QGroupBox;
class QLabel;

// Page 14: the decoder's counters.
class TelemetryPanel : public MfxAreaPanel {
    Q_OBJECT
public:
    explicit TelemetryPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    int page() const override { return 14; }
    QRect pageGeometry() const override;
    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    bool arm(const mfx::PanelCall& call) override;
    void clear() override;
    QStringList copyLines() const override;

    const mfx::TelemetryValues& values() const { return v; }

    static constexpr int kRows = mfx::TelemetryValues::kRows;
    std::array<QGroupBox*, kRows> GroupBoxTelemetry{};
    std::array<QLineEdit*, kRows> EditFieldTelemetryCV{};
    std::array<CVReadPushButton*, kRows> PushButtonTelemetryReadCV{};
    std::array<CVWritePushButton*, kRows> PushButtonTelemetryWriteCV{};
    std::array<QLabel*, 2> StaticTextExplainTelemetryFahrdauer{};

private:
    void render();
    void act(const mfx::Effects& effects);

    mfx::TelemetryValues v;
};
