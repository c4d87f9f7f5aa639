#pragma once
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <vector>

class QTabWidget;
class StaticTextExt;

// Help on mfx/M4 CV programming: how values are read and written through the command station,
// and how the mouse works the speed-table graph and the CV value lists. A small window of fixed
// size; at most one exists, and closing destroys it.
class WindowCVprogHelp : public QMainWindow {
    Q_OBJECT
public:
    // The open window, or a new hidden one.
    static WindowCVprogHelp* Instance();
    static bool exists();
    // Shows the window in front; an open one keeps its selected tab.
    static WindowCVprogHelp* ShowWindow();

    void AdjustToLanguage();
    void Event_Activate();
    void Event_EnableMenuItems();
    bool _FileClose_Action();

    QTabWidget* TabPanelHelps = nullptr;
    std::array<StaticTextExt*, 12> StaticTextSpeedTable{};
    std::array<StaticTextExt*, 4> StaticTextM4CV{};

protected:
    bool event(QEvent* e) override;

private:
    WindowCVprogHelp();
    void AddMenuHandlers();
    void showPageOf(int tab);
    void FitRows();

    std::vector<std::pair<StaticTextExt*, int>> pages_;
};

namespace cvproghelp {
// The texts of the window in `language`, by entry: "Title", "Tab0", "Tab1", "SpeedTable0".."11",
// "M4CV0".."3". French, German, Italian and Dutch have their own; every other language reads
// English. The title already carries the first tab's caption.
QString Text(const QString& key, qint64 language);
QString Title(qint64 language);
// The name of the modifier key that drags the graph out, as this platform writes it.
QString DragModifierName();
}
