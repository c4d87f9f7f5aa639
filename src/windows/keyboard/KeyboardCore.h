#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "channels/ActiveChannel.h"

// The arithmetic of the accessory keyboards, the memory-route keyboard and the sensor lists,
// apart from their widgets: kinds and syntax codes, rows of 16 buttons, the hit test of a click
// or of the pointer, the lamps per state, the state store and what a switching sends.
namespace keyboard {

enum class Kind { None, MM2, DCC, MemoryRoutes, Sensors };

// What choosing a kind by its name sets. A name that is none of the four gives Kind::None and
// leaves the keyboard as it was.
struct KindChoice {
    Kind kind = Kind::None;
    qint64 syntax = 0;
    qint64 count = 0;
};
// The syntax code follows the network protocol of the moment alone: 0 (TCP) gives the 5x codes,
// anything else, "none chosen" included, the 6x codes.
KindChoice ChooseKind(const QString& kindName, qint64 ethernetProtocol);
Kind KindOfSyntax(qint64 syntax);
inline bool IsSensorList(qint64 syntax) { return syntax == 56 || syntax == 66; }
inline bool IsRouteOrSensor(qint64 syntax) { return syntax == 55 || syntax == 65 || IsSensorList(syntax); }

// One row of the key list: the address of its first button and how many buttons it has.
struct Row {
    qint64 first = 0;
    qint64 count = 0;
};
constexpr qint64 kButtonsPerRow = 16;
constexpr int kRowHeight = 54;
// Full rows of 16, then a shorter last row for what is left.
QVector<Row> BuildRows(qint64 count, qint64 firstAddress);

// Left edge of button j within a row: four groups of four with a gap before each group.
int ButtonLeft(qint64 j);
// The button under x (pixels from the row's left edge); the gap before a group belongs to the
// group's first button and x left of the first button to button 0. Positions right of the last
// button give 16 or more.
qint64 ButtonIndex(qint64 x);
// The address of the button under x in `row`, or -1 when x lies right of the row's last button
// (which would otherwise name an address of the next row) or the address is outside the keyboard.
qint64 AddressAt(const Row& row, qint64 x, qint64 firstAddress, qint64 count);

// What a click at (x, y) of a row asks for. `handled` is false only for clicks that are not on a
// valid row; a click that names no address is handled and does nothing.
struct Click {
    bool act = false;
    qint64 address = -1;
    qint64 position = -1;   // the keyboard's own code: 0 green, 1 red, 2 yellow, 3 blue
};
Click ClickAt(qint64 syntax, const Row& row, qint64 x, qint64 y, bool contextual, qint64 firstAddress,
              qint64 count);

// The address number as the buttons show it: at least three digits with leading zeros.
QString AddressLabel(qint64 address);

// The lamp pictures of one state code. Sensor lists have only the lower lamp (upper is empty).
struct Lamps {
    QString upper;
    QString lower;
};
Lamps LampsFor(qint64 syntax, qint64 code);

// One state code per address: 0 green, 1 red, 2 yellow, 3 blue, -1 invalid (also "free" on a
// sensor list); other values are kept as they are and drawn like -1.
class StateStore {
public:
    static constexpr qint64 kSize = 65537;
    StateStore();
    void Reset();
    // Stores the code of `address`; false (nothing stored) for an address outside the store.
    bool Set(qint64 address, qint64 code, qint64 firstAddress);
    qint64 At(qint64 address, qint64 firstAddress) const;
    // By index, as the store keeps it (index = address - first + 1).
    qint64 AtIndex(qint64 index) const;

private:
    QVector<qint64> mCodes;
};

// What a switching sends, once it is known which channel is ready.
enum class Command { None, Accessory, Route, SensorToggle };
struct SwitchPlan {
    bool valid = false;              // false: the call does nothing at all
    bool needsChannel = false;       // whether the ready channel had to be looked at
    Command command = Command::None;
    qint64 article = 0;              // the number the channel gets
    qint64 stationPosition = -1;     // accessories: 0 red, 1 green, 2 yellow, 3 blue
    qint64 oldState = 0, newState = 0;
    qint64 codeToStore = 0;
};
// First step: checks and whether a channel is needed.
SwitchPlan PlanSwitch(qint64 syntax, qint64 address, qint64 position, qint64 firstAddress);
// Second step, with the channel found ready (None when none is) and the stored code of the article.
SwitchPlan CompleteSwitch(SwitchPlan plan, qint64 syntax, channels::ChannelKind ready, qint64 storedCode);

// The window title for a kind (captions as the application menu shows them now).
QString Title(qint64 syntax, const QString& mm2Caption, const QString& dccCaption, const QString& routesCaption,
              qint64 deviceId, const QString& sensorListPhrase);
// A caption without its last three characters, the dots.
QString WithoutDots(const QString& caption);

// The number at the start of a text ("7x" gives 7, "x7" and "" give 0), fraction cut off.
qint64 LeadingNumber(const QString& text);
// The device-id label: "ID = 5 (Gerätekenner)".
QString DeviceIdLabel(const QString& idPhrase, qint64 id);
// Reads a sensor-list entry's caption: the device id between "(" and ")" and the UID text after
// "0x" up to the next blank.
qint64 DeviceIdFromCaption(const QString& caption);
QString UidTextFromCaption(const QString& caption);
}
