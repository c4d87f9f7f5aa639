#pragma once
#include <QPushButton>

// The loco window's function button: besides switching a function it may call a memory route,
// switch itself off after a time, and show a function icon. Values above 0 are in use; -1 is none.
class BevelButtonExt : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButtonExt(QWidget* parent = nullptr);

    qint64 MemoryRouteCall = -1;
    qint64 Dauer = -1;        // seconds until the loco window switches the function off again
    qint64 FuncIconID = -1;

    // Forgets what the layout gave and tells the window, which then configures the button.
    virtual void Event_Open();
signals:
    void Open();
};
