#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/SusiValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class SUSIListBox;

// Page 16: the SUSI participant number, CVs 1020 and 1021, and the values of three SUSI modules.
class SusiPanel : public MfxValuesPanel<mfx::SusiValues> {
    Q_OBJECT
public:
    explicit SusiPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Susi; }
    QRect pageGeometry() const override;
    bool arm(const mfx::PanelCall& call) override;
    void relabel(qint64 language) override;
    QStringList copyLines() const override;
    QList<ListBoxExt*> lists() const override;

    // The module list's contextual menu, and the carrying out of the chosen item.
    bool ListboxSusiCV_ConstructContextualMenu(int group, QMenu* base);
    bool ListboxSusiCV_ContextualMenuAction(int group, QAction* item);

    static constexpr int kGroups = mfx::SusiValues::kGroups;
    std::array<QGroupBox*, kGroups> GroupBoxSUSI{};
    std::array<CVReadPushButton*, kGroups> PushButtonSusiReadCV{};
    std::array<CVWritePushButton*, kGroups> PushButtonSusiWriteCV{};
    std::array<QLineEdit*, mfx::SusiValues::kFields> EditFieldSusiCV{};
    std::array<SUSIListBox*, kGroups> ListboxSusiCV{};   // 3 to 5
    std::array<QLabel*, kGroups> StaticTextHintSusiCV{}; // 3 to 5

private:
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
    void pullCells();
};
