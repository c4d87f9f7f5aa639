#pragma once
#include <QByteArray>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class ListBox;
class ListBoxExt;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class StaticTextExt;

// The interface set-up window: how the program reaches the station (network card or COM port,
// TCP or UDP, address and ports, serial line), Connect and Disconnect, the connection status,
// the devices that answered a ping and the loco icon search paths. One window for the whole run:
// the close box only hides it, and every control writes its setting at once.
class WindowUDPSetup : public QMainWindow {
    Q_OBJECT
public:
    // The single instance; the first call creates it (hidden) and runs its opening.
    static WindowUDPSetup* instance();
    // The instance if it exists, without creating one.
    static WindowUDPSetup* existing();
    ~WindowUDPSetup() override;

    bool WeAreInitialisingPopupMenus = false;
    // Per row of PopupMenuEthernetAdapter (rows 0 to 40): the system index the row stands for,
    // and the row's text.
    QVector<qint64> MenuPortsPortNumbers = QVector<qint64>(41, 0);
    QStringList MenuPortsItemText = QStringList(QVector<QString>(41));

    // --- controls ---------------------------------------------------------------------------
    StaticTextExt* StaticTextUnit = nullptr;
    QComboBox* PopupMenuUnit = nullptr;
    QToolButton* BevelButtonScanNetwork = nullptr;
    StaticTextExt* StaticTextProtocol = nullptr;
    QComboBox* PopupMenuProtocol = nullptr;
    StaticTextExt* StaticTextEthernetAdapter = nullptr;
    QComboBox* PopupMenuEthernetAdapter = nullptr;
    QCheckBox* CheckBoxCCSchnitteBootloaderOnInit = nullptr;
    StaticTextExt* StaticTextEthernetPort = nullptr;
    StaticTextExt* StaticTextEthernetOutgoing = nullptr;
    QLineEdit* EditFieldBroadcastPortOut = nullptr;
    StaticTextExt* StaticTextEthernetIncoming = nullptr;
    QLineEdit* EditFieldBroadcastPortIn = nullptr;
    StaticTextExt* StaticTextEthernetIP = nullptr;
    QLineEdit* EditFieldServerIP = nullptr;
    StaticTextExt* StaticTextEthernetIPHint = nullptr;
    StaticTextExt* StaticTextEthernetStatus = nullptr;
    QPushButton* PushButtonEthernetConnect = nullptr;
    QPushButton* PushButtonEthernetDisconnect = nullptr;
    QCheckBox* CheckBoxEthernetAutomaticStartup = nullptr;
    QGroupBox* GroupBoxIconPaths = nullptr;
    ListBoxExt* ListBoxIconPaths = nullptr;
    ListBox* ListBoxPingResults = nullptr;
    StaticTextExt* StaticTextBaudrate = nullptr;
    StaticTextExt* StaticTextDatabits = nullptr;
    StaticTextExt* StaticTextParity = nullptr;
    StaticTextExt* StaticTextStoppbits = nullptr;
    QComboBox* PopupMenuBaud = nullptr;
    QComboBox* PopupMenuData = nullptr;
    QComboBox* PopupMenuParity = nullptr;
    QComboBox* PopupMenuStop = nullptr;
    QCheckBox* CheckBoxCTSon = nullptr;
    QCheckBox* CheckBoxInitByBreak = nullptr;
    QCheckBox* CheckBoxDTRon = nullptr;
    QCheckBox* CheckBoxLeaveDTRon = nullptr;

    // --- connecting ---------------------------------------------------------------------------
    void PushButtonEthernetConnect_Action();
    void PushButtonEthernetDisconnect_Action();
    void CheckBoxEthernetAutomaticStartup_Action();
    void BevelButtonScanNetwork_Action();
    void EditFieldServerIP_TextChange();

    // --- interface kind and serial line -------------------------------------------------------
    void PopupMenuUnit_Change();
    void PopupMenuProtocol_Change();
    void PopupMenuBaud_Change();
    void PopupMenuData_Change();
    void PopupMenuParity_Change();
    void PopupMenuStop_Change();
    void CheckBoxCTSon_Action();
    void CheckBoxDTRon_Action();
    void CheckBoxLeaveDTRon_Action();
    void CheckBoxInitByBreak_Action();
    void CheckBoxCCSchnitteBootloaderOnInit_Action();
    void AdjustControlsToSelectedProtocol();
    void AdjustPortLabelToLanguage();

    // --- network card / COM port ----------------------------------------------------------------
    void PopupMenuEthernetAdapter_Change();
    void PopupMenuEthernetAdapterAddingRow(const QString& text);
    void InitPopupMenuEthernetAdapaterToPortType();
    void AdjustMenuEthernetAdapterToLanguage();

    // --- loco icon search paths -------------------------------------------------------------------
    void InitListboxIconPaths();
    void AddRowToListboxIconPaths(const QString& name, const QString& path, bool media);
    qint64 GetRowListboxIconPaths(const QString& path) const;
    void GetIconPathsFromCS3();
    void SetRowListboxIconPaths(bool use, const QString& name, const QString& path);
    void PopupMenuListBoxContextual(QMenu* base, ListBox* list);
    bool UnifiedCMMAction(const QString& itemText, ListBox* list);
    // Writes the first ten rows into the application's three arrays.
    void StoreIconPaths();

    // --- window ------------------------------------------------------------------------------------
    void AddMenuHandlers();
    void Event_Open();
    void Event_Activate();
    void Event_EnableMenuItems();
    // True cancels the close (the window only hides), unless the program is quitting.
    bool Event_CancelClose(bool appQuitting);
    void Event_Resizing();
    bool _FileClose_Action();
    bool _PreferencesMenuItem_Action();
    bool _AboutMenuItem_Action();
    void CheckForValidInputData();
    // Whether the interface kind, protocol and fields let Connect do something: the input
    // check's verdict, also for the card popup, which may only hold Connect back.
    bool InputAllowsConnect() const;
    void AdjustControlsToLanguage();

    // The number at the start of a port field; 0 when the text does not start with one.
    static qint64 PortNumberFromText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowUDPSetup();
    void buildControls();
    void showStatus();
    void showPingResults();
    void showPingRow(qint64 row);
    void countShownPingRows();
    void ListBoxPingResults_DragReorderRows();
    // Selects a row and runs the popup's change handler also when the row is already selected,
    // so that a value set by code always has the effect of a choice.
    void selectRow(QComboBox* popup, int row, void (WindowUDPSetup::*handler)());
    void fitIconPathColumns();

    // The row on show of each UID (upper-case), so that an answer changes its own row without
    // walking the list; checked at each use, for the user may drag the rows into another order.
    QHash<QString, qint64> pingRowsShown_;
};
