#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/SignalValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSlider;
class SignalmastPopup;

// Refill a popup with its rows in the user's language, keeping the selected row.
void AdjustBewegungsmusterPopupToLanguage(QComboBox* popup);
void AdjustUeberblendenPopupToLanguage(QComboBox* popup);

// The signal configuration page (page 12): addresses, flags, LED dimming, mast types, strand
// timing, arm movement and calibration, mode preset and the turntable.
class SignalPanel : public MfxValuesPanel<mfx::SignalValues> {
    Q_OBJECT
public:
    explicit SignalPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Signal; }
    QRect pageGeometry() const override { return {0, 0, 660, 1487}; }
    void relabel(qint64 language) override;
    QStringList copyLines() const override;
    QList<ListBoxExt*> lists() const override;

    // Empties all rows (all) or the selected rows of the sidings list.
    void ReInitListBoxSemaphoreKonfigSidings(bool all);

    std::array<QGroupBox*, mfx::SignalValues::kGroups> GroupBoxSemaphoreKonfig{};
    std::array<CVReadPushButton*, mfx::SignalValues::kGroups> PushButtonSemaphoreKonfigReadCV{};
    std::array<CVWritePushButton*, mfx::SignalValues::kGroups> PushButtonSemaphoreKonfigWriteCV{};
    std::array<QLineEdit*, mfx::SignalValues::kFields> EditFieldSemaphoreKonfigCV{};
    std::array<QCheckBox*, 8> CheckBoxSemaphoreFlagsBit{};   // 0, 1, 2 and 7 only
    QSlider* SliderSemaphoreKonfigCV4 = nullptr;
    SignalmastPopup* PopupMenuSemaphoreMastTypMain = nullptr;
    SignalmastPopup* PopupMenuSemaphoreMastTypVorsignal = nullptr;
    std::array<QComboBox*, 8> PopupMenuSemaphoreKonfigurationsListe{};
    QComboBox* PopupMenuSemaphoreBewegungsmuster = nullptr;
    QComboBox* PopupMenuSemaphoreModusPresetM83 = nullptr;
    ListBoxExt* ListBoxSemaphoreKonfigSidings = nullptr;

    // The popup behind a popup number of the values (0 main mast ... 11 mode preset).
    QComboBox* popup(int p) const;

private:
    void build();
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
};
