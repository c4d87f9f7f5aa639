#pragma once
#include <QPointer>
#include <QWidget>
#include <array>

#include "can/CANReceivers.h"
#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxTransfer.h"
#include "mfx/core/MfxWritePlans.h"
#include <memory>

class ListBoxExt;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// The mfx programming window: the decoder address, the identification read with its choice of
// what to read, the structure and version lists, and the transfer state (busy indicator,
// Cancel, repeat). Its logic is the read side's core; the window shows the core's state and
// hands it the user's actions and the answers the reply parser finds for the window's decoder.
class WindowMfxProgramming : public QWidget, public can::MfxWindowReceiver, public MfxAreaHost, private mfx::MfxAreaSink {
    Q_OBJECT
public:
    WindowMfxProgramming();
    ~WindowMfxProgramming() override;

    mfx::MfxStructureRead& core() override { return *pCore; }
    // The write side: single and multiple values, the reset, and the list writes.
    mfx::MfxTransfer& transfer() override { return *pTransfer; }
    mfx::MfxWritePlans& writePlans() override { return *pWritePlans; }

    // --- the area pages -------------------------------------------------------------------------------
    void run(const mfx::Effects& effects) override;
    void setFocussedList(ListBoxExt* list) override { thisFocussedListBox = list; }
    ListBoxExt* focussedList() const override { return thisFocussedListBox; }
    const std::vector<MfxAreaPanel*>& areaPanels() const { return pAreas; }
    // The area of class T, or nullptr.
    template <class T>
    T* area() const
    {
        for (MfxAreaPanel* p : pAreas)
            if (auto* t = qobject_cast<T*>(p))
                return t;
        return nullptr;
    }
    // The canvas of page `page` (0..17) of PagePanelCV, on which that page's areas lie.
    QWidget* pageCanvas(int page) const;
    void showPage(int page);
    static constexpr int kPageCount = 18;
    static int pageContentHeight(int page);

    // --- the reply parser's view ---------------------------------------------------------------
    qint64 AnswerAddress() override { return pCore->AnswerAddress(); }
    void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) override;
    void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok) override;

    // --- the window's own ----------------------------------------------------------------------------
    qint64 GetLocalID() { return pCore->GetLocalID(); }
    void SetLocalID(qint64 address);
    void InitWindow();
    // Shows the core's state; changes come together and are drawn once.
    void Render();
    // The text of row i (0..360) of the two delay popups: i ticks as milliseconds.
    static QString DelayRowText(int row);

    QLabel* LabelMainAddr = nullptr;
    QLineEdit* EditValueMainAddr = nullptr;
    QLabel* HinweisTextSchreibErfolg = nullptr;
    QProgressBar* ChasingArrows1 = nullptr;
    QPushButton* PushButtonM4Cancel = nullptr;
    QToolButton* BevelButtonRepeatGetCV = nullptr;
    QGroupBox* GroupBoxM4RootBlockbeschreibung = nullptr;
    std::array<QRadioButton*, 2> RadioButtonM4RootReadLocoOrSignal{};
    QLabel* StaticTextPrefixByte = nullptr;
    QComboBox* PopupMenuPrefixByte = nullptr;
    QPushButton* PushButtonM4RootBlockbeschreibung = nullptr;
    QGroupBox* GroupBoxM4RootWhatToRead = nullptr;
    std::array<QCheckBox*, mfx::MfxStructureRead::kReadBoxCount> ReadBoxes{};
    QGroupBox* GroupBoxM4RootExpertMode = nullptr;
    QPushButton* PushButtonM4ShortWayMotor = nullptr;
    QLabel* HinweisTextDelayBetweenTwoCVReads = nullptr;
    QComboBox* PopupMenuDelayBetweenTwoCVReads = nullptr;
    QLabel* HinweisTextTimeOutWriteCV = nullptr;
    QComboBox* PopupMenuTimeOutWriteCV = nullptr;
    QScrollArea* ScrollIdentifyRoots = nullptr;
    QWidget* CanvasIdentifyRoots = nullptr;
    ListBoxExt* ListboxM4RootBlockbeschreibung = nullptr;
    ListBoxExt* ListboxM4RootElements = nullptr;
    ListBoxExt* ListboxM4RootGroupOffsets = nullptr;
    std::array<QGroupBox*, mfx::kBlockKinds> GroupBoxM4Directory{};
    std::array<ListBoxExt*, mfx::kBlockKinds> ListboxM4Directory{};
    QGroupBox* GroupBoxRootInfoFirmware = nullptr;
    ListBoxExt* ListboxM4VersionStrings = nullptr;
    QPushButton* PushButtonM4ScanVersion = nullptr;
    QStackedWidget* PagePanelCV = nullptr;
    ListBoxExt* thisFocussedListBox = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The device setting may have changed in the set-up window: it counts from the next activation.
    void changeEvent(QEvent* event) override;

private:
    // --- where the read cycle's values and arming go ----------------------------------------------
    void areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void clearPanels() override;
    void armPanel(const mfx::PanelCall& call) override;

    void build();
    void buildPages();
    void scheduleRender();
    void renderList(ListBoxExt* view, const mfx::MfxListRows& rows);
    void renderList(ListBoxExt* view, const mfx::MfxDirectoryList& rows);

    mfx::MfxStructureRead* pCore = nullptr;
    mfx::MfxTransfer* pTransfer = nullptr;
    std::unique_ptr<mfx::MfxWritePlans> pWritePlans;
    bool pRenderPending = false;
    bool pRendering = false;
    std::vector<MfxAreaPanel*> pAreas;
    std::array<QWidget*, kPageCount> pPageCanvas{};
};

namespace mfx {
// A new mfx programming window, shown in front. Several may be open, one decoder each.
WindowMfxProgramming* NewMfxProgrammingWindow();
}
