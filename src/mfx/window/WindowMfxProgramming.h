#pragma once
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <initializer_list>

#include "can/CANReceivers.h"
#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/MfxPage.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxTransfer.h"
#include "mfx/core/MfxWritePlans.h"
#include "mfx/window/MfxChannelLink.h"
#include "stationfiles/MetaInfosHandOff.h"
#include <QHash>
#include <memory>
#include <vector>

class BottomButton;
class ListBox;
class ListBoxExt;
class MenuBarView;
class ScrollBarExtVertically;
class StaticTextExt;
class QCheckBox;
class QComboBox;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

// The mfx programming window: the decoder address and transfer state at the top left, the
// navigation list of the eighteen pages below it with a small bar of zoom buttons, and the
// page panel with the identification read, the decoder areas and the transfer preferences.
// Its logic is the read side's core; the window shows the core's state and hands it the user's
// actions and the answers the reply parser finds for the window's decoder. Controls are placed
// in window coordinates (the content area below the menu bar).
class WindowMfxProgramming : public QMainWindow,
                             public can::MfxWindowReceiver,
                             public MfxAreaHost,
                             public metainfos::MfxProgrammingTarget,
                             private mfx::MfxAreaSink {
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
    // Where the areas of page `page` of PagePanelCV lie: the page's area canvas, whose origin is
    // window point (190, 10) (188 for the miscellaneous page), or for the speed-table, mapping,
    // outputs and preferences pages the page itself, whose origin is window point (180, 0).
    QWidget* pageCanvas(mfx::Page page) const;
    // The page's scroll bar (nullptr for pages without a canvas).
    ScrollBarExtVertically* pageScrollBar(mfx::Page page) const;
    // Shows the page by selecting its navigation row, as a click on the row does.
    void showPage(mfx::Page page);
    mfx::Page currentPage() const;
    // The status line's text size while its text fits.
    static constexpr int kStatusLinePoints = 9;
    static int pageContentHeight(mfx::Page page);
    // How far the contents of a scrollable page are moved up (pM4MotorsLastScrollTop and its kin).
    qint64 pageScrollOffset(mfx::Page page) const;

    // --- frame ----------------------------------------------------------------------------------------
    // The Edit and View commands of the menu bar, the bottom bar and the lists' contextual menus,
    // known by the current caption of the item; true when the command ran.
    bool UnifiedCMMAction(const QString& itemText) override;
    // The base text size of the lists and captions; the current one is the navigation list's.
    void SetToFontSize(qint64 size);
    qint64 BaseTextSize() const;
    // The size the contents open at, and the least they are laid out for.
    static constexpr int kOpeningWidth = 868;
    static constexpr int kOpeningHeight = 530;
    // The base size the window opens at and View > default zoom gives back.
    static constexpr qint64 kDefaultBaseTextSize = 12;
    static constexpr qint64 kMinBaseTextSize = 6;
    static constexpr qint64 kMaxBaseTextSize = 48;
    QString GetTabPanelCaption(qint64 row) const;
    void SetTabPanelCaption(qint64 row, const QString& text);
    // Fits the controls to the window's size (also after the mapping page swapped its lists).
    void AdjustControlsToWindowSize() override;
    // The window's design geometry of every named control, in window coordinates.
    const QHash<QString, QRect>& designGeometry() const { return pDesign; }
    // Enables the Edit and View items of the window's menu bar for the page and list in view.
    void Event_EnableMenuItems();
    // The current caption of an item of the window's menu bar.
    QString menuCaption(const QString& itemName) const;
    // A control of the window (areas included) by its design name, or nullptr.
    template <class T>
    T* control(const QString& name) const
    {
        return findChild<T*>(name);
    }

    // Copy special of the Edit menu. The texts are the clipboard export's: without them the
    // command is not handled.
    std::function<bool(ListBoxExt* list)> copySpecialRows;        // the selected rows as CV lines
    std::function<bool(ListBoxExt* list)> copySpecialSequence;    // column 1 as a value sequence
    // The values of the panels on page `page`; by default their copy lines, one per line.
    std::function<bool(mfx::Page page)> copySpecialPanel;

    // --- the reply parser's view ---------------------------------------------------------------
    qint64 AnswerAddress() override { return pCore->AnswerAddress(); }
    void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) override;
    void ResponseToCVReadFailed(qint64 cv, qint64 index) override { pCore->ResponseToCVReadFailed(cv, index); }
    void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok) override;

    // --- the window's own ----------------------------------------------------------------------------
    qint64 GetLocalID() { return pCore->GetLocalID(); }
    void SetLocalID(qint64 address) override;
    // Brought to the front for a loco the table editor hands over.
    void Show() override;
    void InitWindow();
    // Shows the core's state; changes come together and are drawn once.
    void Render();
    // The status line as the core holds it, its hint in the current language.
    void RenderStatusLine();
    // The text of row i (0..360) of the two delay popups: i ticks as milliseconds.
    static QString DelayRowText(int row);

    QWidget* Content = nullptr;
    MenuBarView* MenuBarOfWindow = nullptr;
    ListBox* ListBoxMainLeft = nullptr;
    QLabel* ListBottomBack = nullptr;
    BottomButton* ListBottomCharSizeDec = nullptr;
    BottomButton* ListBottomCharSizeInc = nullptr;
    BottomButton* ListBottomShowTaskmenu = nullptr;
    QToolButton* BevelButtonHelp = nullptr;
    QWidget* CanvasPopAdr = nullptr;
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
    std::array<StaticTextExt*, mfx::MfxStructureRead::kReadBoxCount> ReadBoxLabels{};
    static constexpr int kReadBoxLabelPoints = 8;
    QGroupBox* GroupBoxM4RootExpertMode = nullptr;
    QPushButton* PushButtonM4ShortWayMotor = nullptr;
    QLabel* HinweisTextLesenSchreiben = nullptr;
    QLabel* HinweisTextDelayBetweenTwoCVReads = nullptr;
    QComboBox* PopupMenuDelayBetweenTwoCVReads = nullptr;
    QLabel* HinweisTextTimeOutWriteCV = nullptr;
    QComboBox* PopupMenuTimeOutWriteCV = nullptr;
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
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The device setting may have changed in the set-up window: it counts from the next activation.
    void changeEvent(QEvent* event) override;

private:
    // --- where the read cycle's values and arming go ----------------------------------------------
    void areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void clearPanels() override;
    void clearPanelsForShortWay() override;
    void armPanel(const mfx::PanelCall& call) override;

    void build();
    void buildIdentifyPage();
    void buildPreferencesPage();
    void buildNavigation();
    void buildPages();
    void bindMenus();
    void captureDesign();
    void pinFonts();
    void clearAllPanels();
    void clearPanelsOfPages(std::initializer_list<mfx::Page> pageOrder);
    void ListBoxMainLeft_Change();
    void PagePanelCV_Change();
    // Widens the captioned controls of the page whose text does not fit into the free room beside them.
    void fitCaptions(mfx::Page page);
    void fitAddressLabel();
    void fitReadColumn();
    void fitStructureColumns();
    void fitStatusLine();
    // The widths the captions of the designed controls need where more than designed.
    QHash<QString, int> captionNeeds() const;
    void forgetShrunkCaptions();
    bool ListBottomShowTaskmenu_MouseDown();
    void scrollPage(mfx::Page page);
    ListBoxExt* listNamed(const QString& name) const;
    bool selectLists(bool select);
    void scheduleRender();
    // A row of a structure list as it is drawn: its texts and the marks of column 0.
    struct ShownRow {
        QStringList cells;
        bool italic = false;
        bool bold = false;
        bool operator==(const ShownRow& o) const { return cells == o.cells && italic == o.italic && bold == o.bold; }
    };
    void renderList(ListBoxExt* view, const mfx::MfxListRows& rows);
    void renderList(ListBoxExt* view, const mfx::MfxDirectoryList& rows);
    void renderRows(ListBoxExt* view, const QVector<ShownRow>& rows);
    void renderVersionList();
    // The contextual menu and focus handlers that the structure lists, the version list and the
    // sidings list share; `focus` false where the list's panel already follows its focus.
    void bindSharedListHandlers(ListBoxExt* list, bool focus);
    bool ListboxM4RootElements_ConstructContextualMenu(ListBoxExt* list, QMenu* base);
    bool ListboxM4RootElements_ContextualMenuAction(ListBoxExt* list, QAction* hitItem);
    void ListboxM4RootElements_GotFocus(ListBoxExt* list);

    // Before the core and the transfer, which send through it.
    mfx::ChannelLink pLink;
    mfx::MfxStructureRead* pCore = nullptr;
    mfx::MfxTransfer* pTransfer = nullptr;
    std::unique_ptr<mfx::MfxWritePlans> pWritePlans;
    bool pRenderPending = false;
    // What each structure list was last drawn from: a list is redrawn only when its rows in the
    // core changed since, so the user's selection, scroll place and cleared rows stay otherwise.
    QHash<const ListBoxExt*, QVector<ShownRow>> pShownRows;
    bool pRendering = false;
    std::vector<MfxAreaPanel*> pAreas;
    std::array<QWidget*, mfx::kPageCount> pPageCanvas{};
    std::array<ScrollBarExtVertically*, mfx::kPageCount> pPageScroll{};
    std::array<qint64, mfx::kPageCount> pLastScrollTop{};
    // How much taller than designed a page's contents grew for their captions.
    std::array<int, mfx::kPageCount> pPageGrowth{};
    QHash<QString, QRect> pDesign;
    // The controls of pDesign, for the widths their captions need.
    QHash<QString, QWidget*> pDesignWidgets;
    std::vector<std::pair<MfxAreaPanel*, QRect>> pAreaDesign;
    bool pClosing = false;
    // Closed while writes were still to go out: it closes once they are over.
    bool pCloseWhenWritten = false;
    // The text size the address label has when its caption fits on one line.
    int pAddressLabelPoints = 11;
};

namespace mfx {
// A new mfx programming window, shown in front. Several may be open, one decoder each.
WindowMfxProgramming* NewMfxProgrammingWindow();
// The window of the Communicate menu: made on first use, brought to the front afterwards.
WindowMfxProgramming* ShowMfxProgrammingWindow();
// Binds the menu command that opens the window.
void InstallMfxWindow();
}
