#pragma once
#include <QString>

// The machine's serial ports and network cards as the program counts and names them: the set-up
// windows list them by these indices, the settings store an index, and the channels open the port
// or card that index names now. A port or card that went away reads as empty, never as a fault.
namespace MachinePorts {
// The serial line's speed for a stored baud index (0 to 20), a speed of 150 or more as it stands,
// else -1.
qint64 gmTranslateBaudrate(qint64 baudIndex);
qint64 AnzahlComPorts();
QString NameComPort(qint64 portIndex);
qint64 AnzahlNetworkCards();
// The card's caption in the current language; it does not depend on the card being there.
QString GetEthernetCardName(qint64 cardIndex);
QString GetEthernetCardIPAddr(qint64 cardIndex);
QString GetComputerName();

// Host octet of the chosen network card's IPv4 address (1 to 254), else 1.
qint64 ChosenCardHostOctet();
}
