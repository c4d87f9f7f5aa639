/*
 * Declares the page for the decoder's counters, whose widget arrays share one row index with the
 * values object inherited from the base class.
 */
#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/TelemetryValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QGroupBox;
class QLabel;

// Page 14: the decoder's counters.
class TelemetryPanel : public MfxValuesPanel<mfx::TelemetryValues> {
    Q_OBJECT
public:
    explicit TelemetryPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Telemetry; }
    QRect pageGeometry() const override;
    QStringList copyLines() const override;

    // Taken from the values class, so the arrays below cannot differ from it in length.
    static constexpr int kRows = mfx::TelemetryValues::kRows;
    std::array<QGroupBox*, kRows> GroupBoxTelemetry{};
    std::array<QLineEdit*, kRows> EditFieldTelemetryCV{};
    std::array<CVReadPushButton*, kRows> PushButtonTelemetryReadCV{};
    std::array<CVWritePushButton*, kRows> PushButtonTelemetryWriteCV{};
    // Shorter than the other arrays: element 0 belongs to row 0 and element 1 to row 1; later rows
    // have no unit label.
    std::array<QLabel*, 2> StaticTextExplainTelemetryFahrdauer{};

private:
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
};
