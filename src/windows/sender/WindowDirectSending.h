#pragma once
#include <QByteArray>
#include <QMainWindow>
#include <array>

#include "channels/ChannelSupport.h"

class ListBox;
class MenuBarView;
class QCheckBox;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class StaticTextExt;

// The direct command sender: bytes typed as hexadecimal digits or plain text go out unchanged
// through whichever connection is open, one line at a time, and the first frame that arrives
// after each line is listed below. It exists at most once; it is made hidden on first use and
// only its menu command shows it.
class WindowDirectSending : public QMainWindow, public channels::DirectSendingSink {
    Q_OBJECT
public:
    static constexpr int kWidth = 373;
    static constexpr int kHeight = 360;

    // The window, made hidden when there is none.
    static WindowDirectSending* Instance();
    // The window when it exists, else null.
    static WindowDirectSending* Existing();
    ~WindowDirectSending() override;

    // --- state -----------------------------------------------------------------------------------
    qint64 pProtocolType = 1;   // 0 TCP, 1 UDP or none chosen, 2 the serial adapter
    qint64 pDeviceType = 2;
    QString pHelpText;
    bool pWaitingForReply = false;
    bool AsciiMode() const;

    // --- controls --------------------------------------------------------------------------------
    StaticTextExt* StaticHinweis = nullptr;
    QPushButton* PushButtonSende = nullptr;
    QLineEdit* EditFieldSending = nullptr;
    StaticTextExt* StaticTextModus = nullptr;
    std::array<QRadioButton*, 2> RadioButtonHexASCII{};
    QCheckBox* CheckBoxAppendCR = nullptr;
    QCheckBox* CheckBoxAppendLF = nullptr;
    QCheckBox* CheckBoxAppendXOR = nullptr;
    QPushButton* PushButtonHelp = nullptr;
    ListBox* ListBoxAntwort = nullptr;

    // --- sending -----------------------------------------------------------------------------------
    void PushButtonSende_Action();
    void RadioButtonHexASCII_Action(int index);

    // --- replies, as the channels hand them over ---------------------------------------------------
    bool GetWaitingForReply() override;
    void SetWaitingForReply(bool waiting) override;
    void ResponseToDataAvailable(const QString& text) override;

    // --- texts ---------------------------------------------------------------------------------------
    void AdjustToLanguage();
    // Relabels the window and returns the stored help text that this rebuilt.
    QString GetLongHelpTextCS2();

    // --- commands --------------------------------------------------------------------------------------
    void ListBoxAntwort_ConstructContextualMenu(QMenu* base);
    bool ListBoxAntwort_ContextualMenuAction(QAction* hitItem);
    bool UnifiedCMMAction(const QString& command);
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditClear_Action();
    bool _EditSelectAll_Action();
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void Event_Activate();
    void AdjustControlsToWindowSize();
    void PushButtonHelp_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowDirectSending();
    void buildControls();
    void Event_Open();
    QString MenuCaption(const char* itemName) const;
    void fitHintSentence();

    static constexpr int kHintHeight = 33;
    // How much taller than laid out the hint sentence is; everything below it is that much lower.
    int mHintExtra = 0;

    MenuBarView* menuBarView_ = nullptr;
};
