/*
 * Opens the accessory, route and sensor-list keyboards and connects them to the application menu,
 * the station connection and the end of the program. InstallKeyboardWindows binds the menu
 * commands and the hook; from then on a window is created when a command or a device id first asks
 * for it. Accessory and route keyboards sit in one slot per kind, while sensor lists are found
 * through the receiver list by device id and held by their menu entry. A single listener, shared
 * by the sensor lists, gets the contact states they pass on.
 */
#include "windows/keyboard/KeyboardWindows.h"

#include <QCoreApplication>
#include <QPointer>

#include "can/CANReceivers.h"
#include "channels/SensorListMenu.h"
#include "channels/StationConnection.h"
#include "common/AppPhrases.h"
#include "menus/MenuBarView.h"
#include "menus/MenuBars.h"
#include "menus/MenuFamilies.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"
#include "windows/keyboard/WindowKeyboard.h"

SingleKeyboards& singleKeyboards()
{
    static SingleKeyboards keyboards;
    return keyboards;
}

namespace keyboard {

namespace {
ContactListener& contactListener()
{
    static ContactListener listener;
    return listener;
}

// Returns the slot itself, so the caller can fill it. Names other than MM2 and DCC fall through to
// the routes slot; receiverSlotOf falls through in the same way, and the two must stay in step.
QPointer<WindowKeyboard>& slotOf(const QString& kindName)
{
    auto& a = singleKeyboards();
    if (kindName == QLatin1String("MM2"))
        return a.gWindowKeyboardMM2;
    if (kindName == QLatin1String("DCC"))
        return a.gWindowKeyboardDCC;
    return a.gWindowKeybMemoryRoutes;
}

can::KeyboardReceiver*& receiverSlotOf(const QString& kindName)
{
    can::CANReceivers& r = can::CANReceivers::instance();
    if (kindName == QLatin1String("MM2"))
        return r.keyboardMM2;
    if (kindName == QLatin1String("DCC"))
        return r.keyboardDCC;
    return r.keyboardMemoryRoutes;
}

// Sets the kind first, because IsSensorList depends on the syntax it chooses. The caller still has
// to set the device id, show the window and tie it to a menu entry.
WindowKeyboard* newSensorList()
{
    auto* w = new WindowKeyboard();
    w->SetKeyboardWindowActualSyntax(-1, QStringLiteral("Sensors"));
    return w;
}

// Keeps the model of the submenu in step, so that a rebuild from the ping list
// keeps the entry that now holds a window.
void tagModelEntry(quint64 uid, qint64 deviceId, QWidget* window)
{
    // An entry that already has a tag keeps it, and both the UID and the device id must match.
    for (SensorListMenu::SensorListMenuItem& item : sensorListMenu().gComSensorListMenuItems)
        if (item.uid == uid && item.deviceId == deviceId && !item.tag)
            item.tag = window;
}
}

WindowKeyboard* ShowSingleKeyboard(const QString& kindName)
{
    QPointer<WindowKeyboard>& slot = slotOf(kindName);
    // The slot is a QPointer and is null again once its keyboard is deleted, so the next call
    // builds a new one and registers it anew as the receiver.
    if (!slot) {
        slot = new WindowKeyboard();
        slot->SetKeyboardWindowActualSyntax(-1, kindName);
        receiverSlotOf(kindName) = slot;
    }
    WindowKeyboard* w = slot;
    showInFront(w);
    return w;
}

bool _CommunicateKeyboardMM2_Action()
{
    ShowSingleKeyboard(QStringLiteral("MM2"));
    return true;
}

bool _CommunicateKeyboardDCC_Action()
{
    ShowSingleKeyboard(QStringLiteral("DCC"));
    return true;
}

bool _CommunicateMemoryRoutes_Action()
{
    ShowSingleKeyboard(QStringLiteral("Memory-Routes"));
    return true;
}

bool _ComSensorListMenuItem_Action(qint64 index)
{
    MenuBar* bar = menus::applicationBar();
    MenuItem* entry = bar ? bar->Find(QStringLiteral("ComSensorListMenuItem"), index) : nullptr;
    if (!entry)
        return true;
    // If the entry's window still lives, it only comes to the front; the device is not asked a
    // second time.
    if (auto* open = qobject_cast<WindowKeyboard*>(entry->Window.data())) {
        showInFront(open);
        return true;
    }
    // Held in a QPointer because the window may be deleted while the request further down runs the
    // event loop; it is tested again before it is shown.
    const QPointer<WindowKeyboard> w = newSensorList();
    // The entry holds its window before the device is asked: the request's pause runs the event
    // loop, and a rebuild of the submenu keeps only entries that hold a window.
    entry->Window = w.data();
    tagModelEntry(entry->DeviceUid, entry->DeviceId, w.data());
    if (index == 0) {
        w->SetGeraeteKenner(0);
    } else {
        // The caption is the source of both ids: one with "(5)" and "0x1A2B" gives device 5 and
        // UID text "1A2B". The UID must be set before the request, which returns at once without
        // it.
        const QString caption = entry->Text;
        w->SetGeraeteKenner(DeviceIdFromCaption(caption));
        w->SetLinkS88UID(UidTextFromCaption(caption));
        w->RequestRealGeraetekenner();
    }
    if (w)
        showInFront(w);
    menus::refreshViews();
    return true;
}

WindowKeyboard* FindSensorListWindow(qint64 deviceId)
{
    // Only sensor lists count: the accessory and route keyboards carry device id 0 as well and
    // must not take the contacts of the station's own bus.
    for (can::KeyboardReceiver* r : can::CANReceivers::instance().keyboards()) {
        auto* k = dynamic_cast<WindowKeyboard*>(r);
        if (k && k->IsSensorList() && k->GetGeraeteKenner() == deviceId)
            return k;
    }
    WindowKeyboard* w = newSensorList();
    w->SetGeraeteKenner(deviceId);
    showInFront(w);
    MenuItem* entry = menus::sensorListItem(deviceId);
    // A free entry is taken over and its text becomes the title. Without one, an entry with UID 0
    // is added; device 7 gets the sensor-list phrase followed by " #7".
    if (entry && entry->Window.isNull()) {
        entry->Window = w;
        w->setWindowTitle(entry->Text);
    } else {
        const QString caption = deviceId == 0 ? QStringLiteral("Master-CS2 #0")
                                              : phrases().LanguageStringSingleListOfSensors() + QStringLiteral(" #")
                + QString::number(deviceId);
        if (MenuItem* added = menus::addSensorListItem(deviceId, 0, caption))
            added->Window = w;
        w->setWindowTitle(caption);
    }
    menus::refreshViews();
    return w;
}

// Goes through the registered receivers, so hidden keyboards are reached too. One that has already
// been closed ignores the second Event_Close.
void WriteBackAtQuit()
{
    for (can::KeyboardReceiver* r : can::CANReceivers::instance().keyboards())
        if (auto* k = dynamic_cast<WindowKeyboard*>(r))
            k->Event_Close();
}

// Needs an existing QCoreApplication, since the write-back is connected to qApp.
void InstallKeyboardWindows()
{
    menus::bindApp(QStringLiteral("CommunicateKeyboardMM2"), [] { return _CommunicateKeyboardMM2_Action(); });
    menus::bindApp(QStringLiteral("CommunicateKeyboardDCC"), [] { return _CommunicateKeyboardDCC_Action(); });
    menus::bindApp(QStringLiteral("CommunicateMemoryRoutes"), [] { return _CommunicateMemoryRoutes_Action(); });
    menus::bindApp(QStringLiteral("ComSensorListMenuItem"),
                   menus::Handler([](qint64 index) { return _ComSensorListMenuItem_Action(index); }));
    connection().findSensorListWindowHook = [](qint64 deviceId) -> can::KeyboardReceiver* {
        return FindSensorListWindow(deviceId);
    };
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { WriteBackAtQuit(); });
}

// Replaces the former listener; an empty function turns the notification off, as
// TellContactListener tests it before each call.
void SetContactListener(ContactListener listener)
{
    contactListener() = std::move(listener);
}

void TellContactListener(qint64 deviceId, qint64 contact, qint64 code)
{
    if (contactListener())
        contactListener()(deviceId, contact, code);
}
}
