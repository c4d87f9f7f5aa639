#pragma once
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <vector>

#include "windows/help/WindowHelpTexts.h"

class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class StaticTextExt;

// The program's help window: six tabs on what the program edits, the table editor, uploading,
// repacking the station's backup archive, sending raw commands and the version news. There is at
// most one; closing destroys it, and the next opening starts afresh at the laid-out size.
class WindowHelp : public QMainWindow {
    Q_OBJECT
public:
    // The one help window, created hidden when there is none.
    static WindowHelp* Instance();
    static bool exists();

    // Shows the window in front (relabelled before it shows).
    void ShowMeNow();
    // Selects the news tab; it neither shows the window nor changes a text.
    void ShowNews();
    // Writes every text of the window in the current language.
    void AdjustToLanguage();
    // Fits the controls to the window's size.
    void AdjustTabPanelSize();
    bool _FileClose_Action();
    void Event_EnableMenuItems();

    // The texts written by the last relabelling, as composed (before a label shows them).
    const WindowHelpTexts& Texts() const { return texts_; }
    // The content area the layout works on.
    QWidget* ContentArea() const { return centralWidget(); }

    QTabWidget* TabPanelHelp = nullptr;
    std::array<StaticTextExt*, 6> StaticTextTaskEdit{};
    std::array<StaticTextExt*, 9> StaticTextTerrEdit{};
    std::array<StaticTextExt*, 6> StaticTextTerrUpload{};
    std::array<StaticTextExt*, 1> StaticTextSending{};
    std::array<QToolButton*, 7> BevelButtonTerrEdit{};
    std::array<QWidget*, 2> CanvasTerrEdit{};
    QPlainTextEdit* EditFieldAreaRepack = nullptr;
    QPlainTextEdit* EditFieldAreaNews = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    WindowHelp();
    void buildControls();
    void AddMenuHandlers();
    void showPageOf(int tab);
    void FitTexts();

    WindowHelpTexts texts_;
    // Which tab each control lies on, so that only the selected page's controls show.
    std::vector<std::pair<QWidget*, int>> pages_;
};
