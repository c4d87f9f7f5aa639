#pragma once
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <functional>

class WindowKeyboard;

// The three accessory keyboards, each made on first use. Windows, not settings: they are not
// copied or restored with the settings, and forget a keyboard that was deleted.
struct SingleKeyboards {
    QPointer<WindowKeyboard> gWindowKeyboardMM2;
    QPointer<WindowKeyboard> gWindowKeyboardDCC;
    QPointer<WindowKeyboard> gWindowKeybMemoryRoutes;
};
SingleKeyboards& singleKeyboards();

// The application's side of the keyboards: the menu commands that open them and the search for
// the sensor list of a feedback device.
namespace keyboard {
// Shows the keyboard of that kind ("MM2", "DCC", "Memory-Routes"), creating it on first use.
WindowKeyboard* ShowSingleKeyboard(const QString& kindName);
bool _CommunicateKeyboardMM2_Action();
bool _CommunicateKeyboardDCC_Action();
bool _CommunicateMemoryRoutes_Action();
// The sensor-list submenu: entry 0 is the station's own inputs, the others a LinkS88 each.
bool _ComSensorListMenuItem_Action(qint64 index);
// The open sensor list of that device, or a new one, shown and given a menu entry.
WindowKeyboard* FindSensorListWindow(qint64 deviceId);
// Quitting closes only the windows on show; hidden keyboards write their magnifier flag back here.
void WriteBackAtQuit();
void InstallKeyboardWindows();

// Each contact state a sensor list shows goes to the listener with the list's device id (the stop
// watch, which stands above the keyboards, registers itself here).
using ContactListener = std::function<void(qint64 deviceId, qint64 contact, qint64 code)>;
void SetContactListener(ContactListener listener);
void TellContactListener(qint64 deviceId, qint64 contact, qint64 code);
}
