/*
 * A page of the values panel that keeps its widgets in arrays, so that a number of the value set
 * leads straight to its field, buttons and label. The overrides let the base class hand values in
 * through take and have them shown through render, while arrange and the event handlers see to the
 * layout.
 */
#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/EnergyValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QGroupBox;
class QLabel;

// Page 15: the voltage buffer's switches, distances, times and thresholds.
class EnergyPanel : public MfxValuesPanel<mfx::EnergyValues> {
    Q_OBJECT
public:
    explicit EnergyPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Energy; }
    QRect pageGeometry() const override;
    void relabel(qint64 language) override;
    QStringList copyLines() const override;

    // Fields, read buttons, write buttons and labels share this length, so one row number fits all
    // four; group boxes and check boxes have counts of their own.
    static constexpr int kRows = mfx::EnergyValues::kRows;
    std::array<QGroupBox*, mfx::EnergyValues::kGroups> GroupBoxEnergy{};
    std::array<QLineEdit*, kRows> EditFieldEnergyCV{};
    std::array<CVReadPushButton*, kRows> PushButtonEnergyReadCV{};
    std::array<CVWritePushButton*, kRows> PushButtonEnergyWriteCV{};
    std::array<QCheckBox*, mfx::EnergyValues::kBoxes> CheckBoxBufferEnergyCV{};   // null where no box exists
    std::array<QLabel*, kRows> rowLabel{};   // rows 4 to 12: StaticTextEnergyWegeCV(0) ...

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
    void arrange();

    int height = 0;
    int boxCount = 0;
    bool arranging = false;
};
