#pragma once
#include <QMainWindow>

#include "channels/TrafficLogModel.h"
#include "windows/trafficlog/TrafficLogView.h"

class MenuBarView;

// The traffic log's window: one for the whole run, showing the rows the log below collects from
// the start of the run, whether or not the window was ever made. Closing it only hides it.
class WindowEthernetProtocol : public QMainWindow {
    Q_OBJECT
public:
    // The shared instance, created hidden when none exists.
    static WindowEthernetProtocol* instance();
    // The instance if it exists, without creating one.
    static WindowEthernetProtocol* existing();

    // Titles the window with the caption of the menu item that shows it, less its "...".
    void AdjustToLanguage();

    TrafficLogView* ListBoxIncoming = nullptr;
    TrafficLogModel* model() const { return model_; }

    // The window shows the communication windows' shared bar; these answer its items by name.
    MenuBarView* menuBarView() const { return menuBarView_; }
    void AddMenuHandlers();
    void _FileClose_Action();
    void _EditCopy_Action();
    void _EditCut_Action();
    void _EditClear_Action();
    void _EditSelectAll_Action();
    bool _PreferencesMenuItem_Action();
    bool _AboutMenuItem_Action();

    // Enables the edit items as the selection allows; runs before a menu is shown.
    void Event_EnableMenuItems();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit WindowEthernetProtocol(QWidget* parent = nullptr);
    void copySelectedRows(bool copy, bool remove);
    void followNewestRow();

    TrafficLogModel* model_ = nullptr;
    MenuBarView* menuBarView_ = nullptr;
    bool followEnd_ = true;
};
