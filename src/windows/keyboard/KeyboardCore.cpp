/*
 * Works out what a keyboard of numbered buttons shows and does, without touching a window or a
 * connection. ChooseKind turns a kind and protocol into a syntax code and a count, BuildRows
 * splits the count into rows, and ClickAt turns a mouse position into an address and a switch
 * position. PlanSwitch checks that request, and CompleteSwitch picks the command once the ready
 * channel is known. StateStore keeps a code per address, from which LampsFor names the lamp
 * pictures.
 */
#include "windows/keyboard/KeyboardCore.h"

#include <limits>

namespace keyboard {

namespace {
// One kind with its code for either protocol. No code occurs twice in the table, which lets
// KindOfSyntax find the kind without knowing the protocol.
struct KindEntry {
    Kind kind;
    const char* name;
    qint64 tcpCode;
    qint64 udpCode;
    qint64 count;
};
// A sensor list covers contacts 1 to 65535: 4,096 rows, the last one short by one.
const KindEntry kKinds[] = {
    {Kind::MM2, "MM2", 52, 62, 320},
    {Kind::DCC, "DCC", 53, 63, 2048},
    {Kind::MemoryRoutes, "Memory-Routes", 55, 65, 416},
    {Kind::Sensors, "Sensors", 56, 66, 65535},
};
}

KindChoice ChooseKind(const QString& kindName, qint64 ethernetProtocol)
{
    for (const KindEntry& k : kKinds)
        if (kindName == QLatin1String(k.name))
            return {k.kind, ethernetProtocol == 0 ? k.tcpCode : k.udpCode, k.count};
    return {};
}

Kind KindOfSyntax(qint64 syntax)
{
    for (const KindEntry& k : kKinds)
        if (syntax == k.tcpCode || syntax == k.udpCode)
            return k.kind;
    return Kind::None;
}

// Gives full rows and then a shorter one for the remainder. With 65535 contacts from address 1
// there are 4095 rows of 16, and a last row that starts at 65521 and holds 15.
QVector<Row> BuildRows(qint64 count, qint64 firstAddress)
{
    QVector<Row> rows;
    if (count <= 0)
        return rows;
    const qint64 full = count / kButtonsPerRow;
    rows.reserve(int(full + 1));
    for (qint64 r = 0; r < full; ++r)
        rows.append({firstAddress + kButtonsPerRow * r, kButtonsPerRow});
    if (kButtonsPerRow * full < count)
        rows.append({firstAddress + kButtonsPerRow * full, count - kButtonsPerRow * full});
    return rows;
}

// Buttons stand 26 apart, with 8 more after each group of four, starting at 10. Button 5 lies at
// 130 + 8 + 10 = 148. ButtonIndex has these numbers built in, so both must change together.
int ButtonLeft(qint64 j)
{
    return int(26 * j + 8 * (j / 4) + 10);
}

// The reverse of ButtonLeft, testing the groups from the right: x = 150 gives 28 / 26 + 4 = 5. The
// gap before a group counts to that group's first button, and x = 450 gives 16, which AddressAt
// turns away.
qint64 ButtonIndex(qint64 x)
{
    if (x >= 346)
        return (x - 346) / 26 + 12;
    if (x >= 234)
        return (x - 234) / 26 + 8;
    if (x >= 122)
        return (x - 122) / 26 + 4;
    return (x - 10) / 26;
}

qint64 AddressAt(const Row& row, qint64 x, qint64 firstAddress, qint64 count)
{
    const qint64 j = ButtonIndex(x);
    // Right of a row's last button lies nothing of this row; counting on would name a button of
    // the next row, which the user is not pointing at.
    if (j < 0 || j >= row.count)
        return -1;
    const qint64 address = row.first + j;
    // Checked against the whole list as well as the row. -1 stands for no button, so a negative
    // address cannot be returned as a hit.
    if (address < 0 || address - firstAddress >= count)
        return -1;
    return address;
}

Click ClickAt(qint64 syntax, const Row& row, qint64 x, qint64 y, bool contextual, qint64 firstAddress,
              qint64 count)
{
    Click c;
    c.address = AddressAt(row, x, firstAddress, count);
    if (c.address < 0)
        return c;
    // 0 for the upper 36 pixels of a row, 1 for the next 36.
    const qint64 half = y / 36;
    const bool accessory = !IsRouteOrSensor(syntax);
    if (contextual) {
        if (accessory) {
            c.act = true;
            c.position = 3 - half;   // blue above, yellow below
        }
        return c;
    }
    if (accessory) {
        c.act = true;
        // Gives 1 for the upper half and 0 for the lower, the same codes that LampsFor lights as
        // red and green.
        c.position = 1 - half;   // red above, green below
    } else if (half == 1) {
        c.act = true;
        c.position = 0;
    }
    return c;
}

QString AddressLabel(qint64 address)
{
    // The sign is set apart so the zeros go behind it: -5 becomes "-005", 7 becomes "007", and
    // 1024 stays as it is.
    if (address < 0)
        return QLatin1Char('-') + QString::number(-address).rightJustified(3, QLatin1Char('0'));
    return QString::number(address).rightJustified(3, QLatin1Char('0'));
}

Lamps LampsFor(qint64 syntax, qint64 code)
{
    if (IsSensorList(syntax)) {
        if (code == 0)
            return {QString(), QStringLiteral("RadioButtonLightGreen")};
        if (code == 2)
            return {QString(), QStringLiteral("RadioButtonLightYellow")};
        return {QString(), QStringLiteral("RadioButtonBlack")};
    }
    switch (code) {
    case 0: return {QStringLiteral("RadioButtonDarkRed"), QStringLiteral("RadioButtonLightGreen")};
    case 1: return {QStringLiteral("RadioButtonLightRed"), QStringLiteral("RadioButtonDarkGreen")};
    case 2: return {QStringLiteral("RadioButtonDarkRed"), QStringLiteral("RadioButtonLightYellow")};
    case 3: return {QStringLiteral("RadioButtonLightBlue"), QStringLiteral("RadioButtonDarkGreen")};
    // Covers -1, the code of an address whose state is not known: both lamps stay dark.
    default: return {QStringLiteral("RadioButtonDarkRed"), QStringLiteral("RadioButtonDarkGreen")};
    }
}

// ---- state store ------------------------------------------------------------------------------------

StateStore::StateStore() : mCodes(int(kSize), -1) {}

void StateStore::Reset()
{
    mCodes.fill(-1);
}

// Slot 0 stays unused: the first address goes to slot 1, so a slot has the same number as
// PlanSwitch's article. The bound kSize - 2 keeps k + 1 inside the vector.
bool StateStore::Set(qint64 address, qint64 code, qint64 firstAddress)
{
    const qint64 k = address - firstAddress;
    if (k < 0 || k > kSize - 2)
        return false;
    mCodes[int(k + 1)] = code;
    return true;
}

qint64 StateStore::At(qint64 address, qint64 firstAddress) const
{
    return AtIndex(address - firstAddress + 1);
}

// An index out of range reads as -1, just like a slot that was not set.
qint64 StateStore::AtIndex(qint64 index) const
{
    return index >= 0 && index < kSize ? mCodes.at(int(index)) : -1;
}

// ---- switching --------------------------------------------------------------------------------------

SwitchPlan PlanSwitch(qint64 syntax, qint64 address, qint64 position, qint64 firstAddress)
{
    SwitchPlan p;
    // Articles count from 1 whatever the first address is: address 5 is article 6 when the list
    // starts at 0.
    p.article = address - firstAddress + 1;
    if (position < 0 || position > 4 || p.article < 1 || p.article > 65536)
        return p;
    p.valid = true;
    p.codeToStore = position;
    // Position 4 is stored without asking for a channel, so no command follows.
    if (position == 4)
        return p;
    // Red, yellow and blue mean nothing to a route or a contact; the channel is not even asked.
    if (position != 0 && IsRouteOrSensor(syntax))
        return p;
    p.needsChannel = true;
    return p;
}

SwitchPlan CompleteSwitch(SwitchPlan p, qint64 syntax, channels::ChannelKind ready, qint64 storedCode)
{
    using channels::ChannelKind;
    // Without a ready channel the plan comes back unchanged, with no command chosen here.
    if (!p.valid || !p.needsChannel || ready == ChannelKind::None)
        return p;
    const qint64 position = p.codeToStore;
    if (position != 0) {
        p.command = Command::Accessory;
        p.stationPosition = position == 1 ? 0 : position;   // the station counts red as 0
        return p;
    }
    // Green: each network channel knows the route and contact codes of its own protocol only; the
    // other codes go to the accessory command, which the channel then refuses for a code not its own.
    const bool udp = ready == ChannelKind::Udp;
    const bool tcp = ready == ChannelKind::Tcp;
    if ((udp && syntax == 65) || (tcp && syntax == 55)) {
        p.command = Command::Route;
        return p;
    }
    if ((udp && syntax == 66) || (tcp && syntax == 56)) {
        p.command = Command::SensorToggle;
        // A contact is toggled from its stored code: above 0 it goes from 1 to 0 and stores -1,
        // shown black; otherwise it goes from 0 to 1 and stores 2, shown yellow.
        if (storedCode > 0) {
            p.oldState = 1;
            p.newState = 0;
            p.codeToStore = -1;
        } else {
            p.oldState = 0;
            p.newState = 1;
            p.codeToStore = 2;
        }
        return p;
    }
    // A serial channel gets no command for routes and contacts.
    if (ready == ChannelKind::Serial && IsRouteOrSensor(syntax))
        return p;
    p.command = Command::Accessory;
    // Green is position 0 here but 1 for the station, the mirror of red above.
    p.stationPosition = 1;
    return p;
}

// ---- texts --------------------------------------------------------------------------------------------

QString WithoutDots(const QString& caption)
{
    // Cuts three characters without looking at them. qMax matters for shorter texts, as left
    // returns the whole string for a negative length.
    return caption.left(qMax(0, int(caption.size()) - 3));
}

QString Title(qint64 syntax, const QString& mm2Caption, const QString& dccCaption, const QString& routesCaption,
              qint64 deviceId, const QString& sensorListPhrase)
{
    switch (KindOfSyntax(syntax)) {
    case Kind::MM2: return WithoutDots(mm2Caption);
    case Kind::DCC: return WithoutDots(dccCaption);
    case Kind::MemoryRoutes: return WithoutDots(routesCaption);
    case Kind::Sensors:
        if (deviceId != 0)
            return sensorListPhrase + QStringLiteral(" #") + QString::number(deviceId);
        return QStringLiteral("Master-CS2 #0");
    case Kind::None: break;
    }
    return QStringLiteral("Keyboard");
}

// Reads like "12abc" to 12: blanks and tabs, one sign, then digits. Text without digits gives 0.
qint64 LeadingNumber(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value; the limit of 128 keeps them out.
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        // Tested before multiplying, as signed overflow is undefined. The test allows for a 9 as
        // the next digit, so a few values just below the limit also become the limit.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

QString DeviceIdLabel(const QString& idPhrase, qint64 id)
{
    return idPhrase + QStringLiteral(" = ") + QString::number(id) + QStringLiteral(" (Ger\u00E4tekenner)");
}

// Reads the number after the first "(", up to ")" or the end: "Box (12)" gives 12, and a missing
// "(" gives 0.
qint64 DeviceIdFromCaption(const QString& caption)
{
    const int open = int(caption.indexOf(QLatin1Char('(')));
    if (open < 0)
        return 0;
    const int close = int(caption.indexOf(QLatin1Char(')'), open + 1));
    const QString inside = close < 0 ? caption.mid(open + 1) : caption.mid(open + 1, close - open - 1);
    return LeadingNumber(inside);
}

// Gives what follows "0x" up to the next blank or the end, without the prefix: "UID 0x1A2B x"
// gives "1A2B".
QString UidTextFromCaption(const QString& caption)
{
    const int at = int(caption.indexOf(QLatin1String("0x")));
    if (at < 0)
        return QString();
    const int blank = int(caption.indexOf(QLatin1Char(' '), at + 2));
    return blank < 0 ? caption.mid(at + 2) : caption.mid(at + 2, blank - at - 2);
}
}
