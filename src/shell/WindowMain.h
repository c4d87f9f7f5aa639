#pragma once
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QLabel;

// The start window, which is also the About window. There is one; closing it ends the program.
class WindowMain : public QMainWindow {
    Q_OBJECT
public:
    // The open start window, created (hidden) when there is none.
    static WindowMain* instance();
    static bool exists();

    // How closing ends the program; tests replace it so that the test run goes on.
    static std::function<void()> quitHook;

    bool _FileClose_Action();
    void Event_EnableMenuItems();
    // The version line and the description in the language in force.
    void AdjustToLanguage();

    QLabel* StaticTextAppName = nullptr;
    QLabel* StaticTextVersion = nullptr;
    QLabel* StaticTextDescription = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WindowMain();
};
