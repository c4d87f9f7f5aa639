#pragma once
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "channels/TrafficLogModel.h"
#include "channels/TrafficLogView.h"

class MenuBarView;

// The traffic log: one window for the whole run, created hidden on first use so that lines are
// collected whether or not the user ever looks at them. Closing it only hides it.
class WindowEthernetProtocol : public QMainWindow {
    Q_OBJECT
public:
    // The shared instance, created hidden when none exists.
    static WindowEthernetProtocol* instance();
    // The instance if it exists, without creating one.
    static WindowEthernetProtocol* existing();
    // The menus area provides the localised caption of the menu item that shows this window.
    static std::function<QString()> communicateProtocolMenuItemText;

    // Appends the text as rows, one per piece between CR and LF, each behind "HH:MM:SS - ".
    void AddLine(const QString& text);
    // A sent or received frame as one row; it keeps the bytes and is turned into text when shown.
    void AddFrame(FrameLine kind, const QByteArray& bytes);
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
    void trimOnce(qint64 limit);

    TrafficLogModel* model_ = nullptr;
    MenuBarView* menuBarView_ = nullptr;
    bool followEnd_ = true;
};
