/*
 * Checks the frames CANMaster13 builds byte by byte, along with the identity, hashes, names and
 * upload stream that go into them. A frame is 13 bytes: two for the command, two for the hash, one
 * for the data length and eight for data, padded with zeros. The bytes depend on the network
 * interface, the computer name and the settings, so scope objects and the fixture fix these first.
 * Init() reads the interface and the hash setting, so both must be in place before it runs.
 * Refused input gives an empty array in place of a frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CANFakes.h"
#include "base/BaseSettings.h"
#include "can/CANMaster13.h"
#include "platform/SystemInfo.h"
#include "platform/ZlibModule.h"

using canfakes::hex;

namespace {

// One network interface with the given IPv4 address (or none for an empty text).
struct InterfacesScope {
    // Kept as a member so that the address given to SystemInfo stays valid until the destructor
    // replaces it with null.
    QVector<SystemInfo::NetworkInterface> list;
    explicit InterfacesScope(const QStringList& addresses)
    {
        for (const QString& a : addresses) {
            SystemInfo::NetworkInterface ni;
            // The size before appending gives the number, so the first interface is eth0 and its
            // index matches the card number in the settings.
            ni.name = QStringLiteral("eth%1").arg(list.size());
            ni.ipv4 = QHostAddress(a);
            list.append(ni);
        }
        SystemInfo::setNetworkInterfacesForTest(&list);
    }
    // Null ends the override, so a scope does not bring back the list of another one around it.
    ~InterfacesScope() { SystemInfo::setNetworkInterfacesForTest(nullptr); }
};

// Replaces the computer name while it lives. Like the interface scope it hands over the address of
// its own member, and its end removes the override altogether.
struct ComputerNameScope {
    QString name;
    explicit ComputerNameScope(QString n) : name(std::move(n)) { SystemInfo::setComputerNameForTest(&name); }
    ~ComputerNameScope() { SystemInfo::setComputerNameForTest(nullptr); }
};

class FrameBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Card 0 picks the single interface below. Both settings have to be written before Init(),
        // which reads them.
        baseSettings().gEthernetCard = 0;
        baseSettings().gBroadcastCS2Hash = 0x0300;
        can.Init();
        // Comes after Init(), because Init() sets the hash from the setting and would overwrite
        // it.
        can.SetMyHash(0x1234);
    }
    // Declared before can, so the interface list is in force before can is constructed and until
    // after it is destroyed.
    InterfacesScope interfaces{{QStringLiteral("10.0.0.7")}};
    CANMaster13 can;
};

// One row of the table: a label for the failure message, the call to make and the bytes it has to
// give.
struct FrameCase {
    const char* call;
    // Takes the object as a parameter, so the table can be written without it and nothing is built
    // until the loop runs.
    std::function<QByteArray(CANMaster13&)> build;
    // Bad input is not always refused. A loco command refuses UID 0 or -5, while the status query
    // turns -5 into UID 0 and still gives a frame. Speed 200 is lowered to 126, and a CV count of
    // 300 becomes 1. A UID above 32 bits keeps only its low 32 bits, so 0x100004000 addresses
    // 0x4000.
    const char* expected;   // "" = refused
};

// Reading one row: LokBefehl(0x4005, 126) gives command 00 08, hash 12 34, length 06, UID 00 00 40
// 05 and speed 03 F0, then two zero bytes of padding. The speed is eight times the step, so 1
// gives 8, 125 gives 1000 and 126 gives 1008. Replies have the low bit of the second byte set, as
// in 30 for a ping and 31 for its answer.
TEST_F(FrameBuilder, EveryBuilderGivesItsExactBytesOrRefuses)
{
    // Accessory numbers start at 1 and are sent from 0 on top of a protocol base: MM2 number 320
    // is 0x3000 + 319 = 0x313F, and DCC number 5 is 0x3800 + 4 = 0x3804. An mfx CV shares two
    // bytes with its index, as index times 4 plus the top two bits of the CV, then its low byte.
    // CV 0x12A with index 2 gives 2 * 4 + 1 = 09, then 2A. The other CV calls send the number as
    // it is, so there 1024 is 04 00.
    const FrameCase cases[] = {
        // system and device commands
        {"Nothalt", [](CANMaster13& c) { return c.Nothalt(); }, "00 00 12 34 05 00 00 00 00 00 00 00 00"},
        {"Freigabe", [](CANMaster13& c) { return c.Freigabe(); }, "00 00 12 34 05 00 00 00 00 01 00 00 00"},
        {"LokSofortHalt", [](CANMaster13& c) { return c.LokSofortHalt(0x4005); }, "00 00 12 34 05 00 00 40 05 03 00 00 00"},
        {"LokSofortHalt uid 0", [](CANMaster13& c) { return c.LokSofortHalt(0); }, ""},
        {"SetMFXNeuanmeldezaehler", [](CANMaster13& c) { return c.SetMFXNeuanmeldezaehler(99, 0x0E12); },
         "00 00 12 34 07 00 00 00 00 09 0E 12 00"},
        {"AbfrageStatusMesswert", [](CANMaster13& c) { return c.AbfrageStatusMesswert(0x12345678, 3); },
         "00 00 12 34 06 12 34 56 78 0B 03 00 00"},
        {"AbfrageStatusMesswert uid -5", [](CANMaster13& c) { return c.AbfrageStatusMesswert(-5, 3); },
         "00 00 12 34 06 00 00 00 00 0B 03 00 00"},
        {"SetzenStatusMesswert", [](CANMaster13& c) { return c.SetzenStatusMesswert(0x47437B11, 3, 0x05E8); },
         "00 00 12 34 08 47 43 7B 11 0B 03 05 E8"},
        {"AbfrageAutomatikGeratekennung 0", [](CANMaster13& c) { return c.AbfrageAutomatikGeratekennung(0); },
         "00 00 12 34 05 00 00 00 00 0C 00 00 00"},
        {"SetGeraetekennerLinkS88", [](CANMaster13& c) { return c.SetGeraetekennerLinkS88(0x53383801, 5); },
         "00 01 12 34 07 53 38 38 01 0C 00 05 00"},
        {"DeviceReset", [](CANMaster13& c) { return c.DeviceReset(0x47437B11); }, "00 00 12 34 06 47 43 7B 11 80 00 00 00"},
        {"DeviceReset uid 0", [](CANMaster13& c) { return c.DeviceReset(0); }, ""},
        {"DeviceStatus", [](CANMaster13& c) { return c.DeviceStatus(); }, "00 00 12 34 04 00 00 00 00 00 00 00 00"},
        {"SetMfxAccessoryWakeUp", [](CANMaster13& c) { return c.SetMfxAccessoryWakeUp(); },
         "00 02 12 34 01 28 00 00 00 00 00 00 00"},
        // locos
        {"LokBefehl 126", [](CANMaster13& c) { return c.LokBefehl(0x4005, 126); }, "00 08 12 34 06 00 00 40 05 03 F0 00 00"},
        {"LokBefehl 0", [](CANMaster13& c) { return c.LokBefehl(0x4005, 0); }, "00 08 12 34 06 00 00 40 05 00 00 00 00"},
        {"LokBefehl 1", [](CANMaster13& c) { return c.LokBefehl(0x4005, 1); }, "00 08 12 34 06 00 00 40 05 00 08 00 00"},
        {"LokBefehl 125", [](CANMaster13& c) { return c.LokBefehl(0x4005, 125); }, "00 08 12 34 06 00 00 40 05 03 E8 00 00"},
        {"LokBefehl 200", [](CANMaster13& c) { return c.LokBefehl(0x4005, 200); }, "00 08 12 34 06 00 00 40 05 03 F0 00 00"},
        {"LokBefehl uid -5", [](CANMaster13& c) { return c.LokBefehl(-5, 10); }, ""},
        {"LokUmschalten 0", [](CANMaster13& c) { return c.LokUmschalten(0x4005, 0); }, "00 0A 12 34 05 00 00 40 05 01 00 00 00"},
        {"LokUmschalten 1", [](CANMaster13& c) { return c.LokUmschalten(0x4005, 1); }, "00 0A 12 34 05 00 00 40 05 02 00 00 00"},
        {"LokUmschalten 2", [](CANMaster13& c) { return c.LokUmschalten(0x4005, 2); }, "00 0A 12 34 05 00 00 40 05 00 00 00 00"},
        {"LokUmschalten uid 0", [](CANMaster13& c) { return c.LokUmschalten(0, 1); }, ""},
        {"FunktionsBefehl 31 on", [](CANMaster13& c) { return c.FunktionsBefehl(0x4005, 31, true); },
         "00 0C 12 34 06 00 00 40 05 1F 01 00 00"},
        {"FunktionsBefehl 31 off", [](CANMaster13& c) { return c.FunktionsBefehl(0x4005, 31, false); },
         "00 0C 12 34 06 00 00 40 05 1F 00 00 00"},
        {"FunktionsBefehl 32", [](CANMaster13& c) { return c.FunktionsBefehl(0x4005, 32, true); }, ""},
        {"FunktionsBefehl -1", [](CANMaster13& c) { return c.FunktionsBefehl(0x4005, -1, true); }, ""},
        // accessories, memory routes, feedback
        {"MagnetBefehlAn 1 MM2", [](CANMaster13& c) { return c.MagnetBefehlAn(1, 0, 62); }, "00 16 12 34 06 00 00 30 00 00 01 00 00"},
        {"MagnetBefehlAus 1 MM2", [](CANMaster13& c) { return c.MagnetBefehlAus(1, 0, 62); }, "00 16 12 34 06 00 00 30 00 00 00 00 00"},
        {"MagnetBefehlAn 5 DCC 63", [](CANMaster13& c) { return c.MagnetBefehlAn(5, 1, 63); }, "00 16 12 34 06 00 00 38 04 01 01 00 00"},
        {"MagnetBefehlAn 5 DCC 53", [](CANMaster13& c) { return c.MagnetBefehlAn(5, 1, 53); }, "00 16 12 34 06 00 00 38 04 01 01 00 00"},
        {"MagnetBefehlAn 2048 DCC", [](CANMaster13& c) { return c.MagnetBefehlAn(2048, 3, 63); }, "00 16 12 34 06 00 00 3F FF 03 01 00 00"},
        {"MagnetBefehlAn 320 MM2 TCP", [](CANMaster13& c) { return c.MagnetBefehlAn(320, 2, 52); }, "00 16 12 34 06 00 00 31 3F 02 01 00 00"},
        {"MagnetBefehlAn 0", [](CANMaster13& c) { return c.MagnetBefehlAn(0, 1, 62); }, ""},
        {"MagnetBefehlAus 0", [](CANMaster13& c) { return c.MagnetBefehlAus(0, 1, 63); }, ""},
        {"MagnetBefehlAn 2049", [](CANMaster13& c) { return c.MagnetBefehlAn(2049, 1, 63); }, ""},
        {"MagnetBefehlAus 2049", [](CANMaster13& c) { return c.MagnetBefehlAus(2049, 1, 63); }, ""},
        {"MemoryFahrstrasseAktivieren 5", [](CANMaster13& c) { return c.MemoryFahrstrasseAktivieren(5, 65); },
         "00 60 12 34 06 00 00 00 05 01 00 00 00"},
        {"MemoryFahrstrasseAktivieren 0x1234", [](CANMaster13& c) { return c.MemoryFahrstrasseAktivieren(0x1234, 55); },
         "00 60 12 34 06 00 00 12 34 01 00 00 00"},
        {"MemoryFahrstrasseAktivieren 0", [](CANMaster13& c) { return c.MemoryFahrstrasseAktivieren(0, 65); }, ""},
        {"S88AuslesenDLC5 3", [](CANMaster13& c) { return c.S88AuslesenDLC5(3); }, "00 20 12 34 05 01 02 03 04 02 00 00 00"},
        {"S88AuslesenDLC5 0", [](CANMaster13& c) { return c.S88AuslesenDLC5(0); }, "00 20 12 34 05 01 02 03 04 00 00 00 00"},
        {"S88KontaktSetzenTVRL", [](CANMaster13& c) { return c.S88KontaktSetzenTVRL(1, 5, 0, 1); },
         "00 23 12 34 08 00 01 00 05 00 01 00 64"},
        {"S88KontaktSetzenTVRL clamps", [](CANMaster13& c) { return c.S88KontaktSetzenTVRL(0, 0, -1, 257); },
         "00 23 12 34 08 00 00 00 01 00 01 00 64"},
        // decoder configuration
        {"GetCVmfxCVandIndex", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0x4000, 3, 1, 16); },
         "00 0E 12 34 07 00 00 40 00 04 03 10 00"},
        {"GetCVmfxCVandIndex count 0", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0x4000, 3, 1, 0); },
         "00 0E 12 34 07 00 00 40 00 04 03 00 00"},
        {"GetCVmfxCVandIndex 1023/63", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0x4000, 1023, 63, 1); },
         "00 0E 12 34 07 00 00 40 00 FF FF 01 00"},
        // CV 1024 is read as CV 0 of its index, but never written: CV 0 index 4 resets the decoder.
        {"GetCVmfxCVandIndex cv 1024", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0x4000, 1024, 5, 1); },
         "00 0E 12 34 07 00 00 40 00 14 00 01 00"},
        {"GetCVmfxCVandIndex cv 1025", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0x4000, 1025, 0, 1); }, ""},
        {"GetCVmfxBlockbeschreibung cv 1024", [](CANMaster13& c) { return c.GetCVmfxBlockbeschreibung(0x4000, 1024); },
         "00 0E 12 34 07 00 00 40 00 00 00 06 00"},
        {"GetCVmfxCVandIndex cv -1", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0x4000, -1, 0, 1); }, ""},
        {"GetCVmfxCVandIndex index 64", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0x4000, 1, 64, 1); }, ""},
        {"GetCVmfxCVandIndex index -1", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0x4000, 1, -1, 1); }, ""},
        {"GetCVmfxCVandIndex uid 0", [](CANMaster13& c) { return c.GetCVmfxCVandIndex(0, 1, 0, 1); }, ""},
        {"GetCVmfxCVandIndex uid > 32 bits", [](CANMaster13& c) { return c.GetCVmfxCVandIndex((qint64(1) << 32) + 0x4000, 3, 1, 16); },
         "00 0E 12 34 07 00 00 40 00 04 03 10 00"},
        {"GetCVmfxBlockbeschreibung", [](CANMaster13& c) { return c.GetCVmfxBlockbeschreibung(0x4000, 0); },
         "00 0E 12 34 07 00 00 40 00 00 00 06 00"},
        {"GetCVmfxLokSpeedtable", [](CANMaster13& c) { return c.GetCVmfxLokSpeedtable(0x4000, 8); },
         "00 0E 12 34 07 00 00 40 00 0C 08 1A 00"},
        {"GetCVmfxLokSpeedtable uid 0", [](CANMaster13& c) { return c.GetCVmfxLokSpeedtable(0, 8); }, ""},
        {"GetCVmfxLokName", [](CANMaster13& c) { return c.GetCVmfxLokName(0x4000); }, "00 0E 12 34 07 00 00 40 00 04 03 10 00"},
        {"GetCVmfxLokSymbolESU", [](CANMaster13& c) { return c.GetCVmfxLokSymbolESU(0x4000); }, "00 0E 12 34 07 00 00 40 00 04 02 04 00"},
        {"GetCVmfxFuncIcon 31", [](CANMaster13& c) { return c.GetCVmfxFuncIcon(0x4000, 31); }, "00 0E 12 34 07 00 00 40 00 04 72 03 00"},
        {"GetCVmfxFuncIcon 32", [](CANMaster13& c) { return c.GetCVmfxFuncIcon(0x4000, 32); }, ""},
        {"SetCVmfxSingle", [](CANMaster13& c) { return c.SetCVmfxSingle(0x4000, 0x12A, 2, 0x55); },
         "00 10 12 34 08 00 00 40 00 09 2A 55 00"},
        {"SetCVmfxSingle cv 1024", [](CANMaster13& c) { return c.SetCVmfxSingle(0x4000, 1024, 4, 0); }, ""},
        {"LokDecoderReset", [](CANMaster13& c) { return c.LokDecoderReset(0x4000); }, "00 10 12 34 08 00 00 40 00 10 00 C6 00"},
        {"LokDecoderReset uid 0", [](CANMaster13& c) { return c.LokDecoderReset(0); }, ""},
        {"GetCVsingle 1", [](CANMaster13& c) { return c.GetCVsingle(0xC003, 1); }, "00 0E 12 34 07 00 00 C0 03 00 01 01 00"},
        {"GetCVmultiple 1024 x4", [](CANMaster13& c) { return c.GetCVmultiple(0xC003, 1024, 4); }, "00 0E 12 34 07 00 00 C0 03 04 00 04 00"},
        {"GetCVmultiple count 300", [](CANMaster13& c) { return c.GetCVmultiple(0xC003, 29, 300); }, "00 0E 12 34 07 00 00 C0 03 00 1D 01 00"},
        {"GetCVsingle cv 0", [](CANMaster13& c) { return c.GetCVsingle(0xC003, 0); }, ""},
        {"GetCVsingle cv 1025", [](CANMaster13& c) { return c.GetCVsingle(0xC003, 1025); }, ""},
        {"SetCVsingle flag", [](CANMaster13& c) { return c.SetCVsingle(0xC003, 29, 6, true); }, "00 10 12 34 08 00 00 C0 03 00 1D 06 80"},
        {"SetCVsingle", [](CANMaster13& c) { return c.SetCVsingle(0xC003, 1, 3, false); }, "00 10 12 34 08 00 00 C0 03 00 01 03 00"},
        {"SetCVsingle uid 0", [](CANMaster13& c) { return c.SetCVsingle(0, 1, 3, false); }, ""},
        // ping, description, bootloader
        {"Ping", [](CANMaster13& c) { return c.Ping(); }, "00 30 12 34 00 00 00 00 00 00 00 00 00"},
        {"ReplyToPing", [](CANMaster13& c) { return c.ReplyToPing(); }, "00 31 12 34 08 74 76 72 07 00 16 EE EE"},
        {"AbfrageStatusDatenKonfiguration", [](CANMaster13& c) { return c.AbfrageStatusDatenKonfiguration(0x1234, 1); },
         "00 3A 12 34 05 00 00 12 34 01 00 00 00"},
        {"AbfrageStatusDatenKonfiguration -5 -1", [](CANMaster13& c) { return c.AbfrageStatusDatenKonfiguration(-5, -1); },
         "00 3A 12 34 05 00 00 00 00 00 00 00 00"},
        {"DeviceInfo", [](CANMaster13& c) { return c.DeviceInfo(0x47437B11); }, "00 3A 12 34 05 47 43 7B 11 00 00 00 00"},
        {"Description packet 0", [](CANMaster13& c) { return c.ReplyToAbfrageStatusDatenKonfiguration(0, 0); },
         "00 3B 03 01 08 00 00 00 00 00 00 00 07"},
        {"Description packet 1", [](CANMaster13& c) { return c.ReplyToAbfrageStatusDatenKonfiguration(0, 1); },
         "00 3B 03 02 08 6C 61 79 6F 75 74 2D 70"},
        {"Description packet 2", [](CANMaster13& c) { return c.ReplyToAbfrageStatusDatenKonfiguration(0, 2); },
         "00 3B 03 03 08 54 56 52 4C 20 28 78 36"},
        {"Description packet 3", [](CANMaster13& c) { return c.ReplyToAbfrageStatusDatenKonfiguration(0, 3); },
         "00 3B 03 04 08 34 29 00 54 56 52 4C 00"},
        {"Description end", [](CANMaster13& c) { return c.ReplyToAbfrageStatusDatenKonfiguration(0, 4); },
         "00 3B 03 05 05 74 76 72 07 00 00 00 00"},
        {"BootloaderCANRequestAll", [](CANMaster13& c) { return c.BootloaderCANRequestAll(); }, "00 36 12 34 00 00 00 00 00 00 00 00 00"},
        {"BootloaderCANResetAllDevices", [](CANMaster13& c) { return c.BootloaderCANResetAllDevices(); },
         "00 36 12 34 05 00 00 00 00 11 00 00 00"},
        {"BootloaderCANResetDevice", [](CANMaster13& c) { return c.BootloaderCANResetDevice(0x47437B11); },
         "00 36 12 34 05 47 43 7B 11 11 00 00 00"},
        {"BootloaderCANNoUpdateForDevice", [](CANMaster13& c) { return c.BootloaderCANNoUpdateForDevice(0x47437B11); },
         "00 36 12 34 05 47 43 7B 11 E4 00 00 00"},
        {"BootloaderCANResetDevice uid 0", [](CANMaster13& c) { return c.BootloaderCANResetDevice(0); }, ""},
        {"BootloaderCANNoUpdateForDevice uid -1", [](CANMaster13& c) { return c.BootloaderCANNoUpdateForDevice(-1); }, ""},
        // CAN-digital-Bahn modules
        {"cdbPingAllGleisReporterDLX", [](CANMaster13& c) { return c.cdbPingAllGleisReporterDLX(); },
         "00 00 DA 80 00 00 00 00 00 00 00 00 00"},
        {"cdbGetModuleFirmwareVersion 5", [](CANMaster13& c) { return c.cdbGetModuleFirmwareVersion(5); },
         "00 04 DA 85 02 00 01 00 00 00 00 00 00"},
        {"cdbGetModuleGeraetekenner 127", [](CANMaster13& c) { return c.cdbGetModuleGeraetekenner(127); },
         "00 04 DA FF 02 00 10 00 00 00 00 00 00"},
        {"cdbSetModuleGeraetekenner", [](CANMaster13& c) { return c.cdbSetModuleGeraetekenner(5, 0x0102); },
         "00 06 DA 85 04 00 10 01 02 00 00 00 00"},
        {"cdbGetModuleFirmwareVersion 128", [](CANMaster13& c) { return c.cdbGetModuleFirmwareVersion(128); }, ""},
        // configuration data streams
        {"GetConfigDataList loks", [](CANMaster13& c) { return c.GetConfigDataList("loks"); }, "00 40 12 34 08 6C 6F 6B 73 00 00 00 00"},
        {"GetConfigDataList lokinfo", [](CANMaster13& c) { return c.GetConfigDataList("lokinfo"); },
         "00 40 12 34 08 6C 6F 6B 69 6E 66 6F 00"},
        {"GetConfigDataList long name", [](CANMaster13& c) { return c.GetConfigDataList("magnetartikel"); },
         "00 40 12 34 08 6D 61 67 6E 65 74 61 72"},
        {"GetConfigDataList empty", [](CANMaster13& c) { return c.GetConfigDataList(QByteArray()); }, ""},
        {"Announce", [](CANMaster13& c) { return c.CtDataSender_AnnounceConfigChange(15, 0x0BEF); },
         "00 42 12 34 07 00 00 00 0F 0B EF 00 00"},
        {"Announce length 1", [](CANMaster13& c) { return c.CtDataSender_AnnounceConfigChange(1, 0xFFFF); },
         "00 42 12 34 07 00 00 00 01 FF FF 00 00"},
        {"Announce length 0", [](CANMaster13& c) { return c.CtDataSender_AnnounceConfigChange(0, 0x1234); }, ""},
        {"Package", [](CANMaster13& c) { return c.CtDataSender_SendConfigChangedatStreamPackage("12345678"); },
         "00 42 12 34 08 31 32 33 34 35 36 37 38"},
        {"Package 7 bytes", [](CANMaster13& c) { return c.CtDataSender_SendConfigChangedatStreamPackage("1234567"); }, ""},
        {"Package 9 bytes", [](CANMaster13& c) { return c.CtDataSender_SendConfigChangedatStreamPackage("123456789"); }, ""},
    };
    // Description packet 1 carries the first eight characters of this name, "layout-p". Setting it
    // after the table is early enough, since the calls are made only in the loop. These packets do
    // not carry hash 0x1234: their hash bytes count up from the 0x0300 in the settings, with 03 01
    // for packet 0 and 03 05 for packet 4.
    ComputerNameScope name(QStringLiteral("layout-pc-12"));
    for (const FrameCase& fc : cases) {
        // The rows share one object, so anything a builder leaves behind that changes a later
        // frame shows up as a wrong row further down.
        const QByteArray f = fc.build(can);
        EXPECT_EQ(hex(f), QString::fromLatin1(fc.expected)) << fc.call;
        // An empty expected text has the terminating zero as its first character. IsRefused() has
        // to agree with the bytes in both directions: true for the refused rows and false for the
        // others.
        EXPECT_EQ(CANMaster13::IsRefused(f), *fc.expected == '\0') << fc.call;
    }
}

// The chosen protocols become a bit mask in the frame and in the settings. The frame goes to UID 0
// until a device has answered a ping, and from then on to that device.
TEST_F(FrameBuilder, TrackProtocolMaskFollowsFirstAnsweringDeviceAndIsStored)
{
    struct {
        bool mm2, dcc, mfx;
        // MM2 is 1, mfx is 2 and DCC is 4. The arguments come in the order MM2, DCC, mfx, so the
        // second argument alone gives 4 and the third alone gives 2.
        int mask;
    } cases[] = {{true, false, false, 1}, {false, true, false, 4}, {false, false, true, 2}, {true, true, true, 7}, {false, false, false, 0}};
    for (const auto& c : cases) {
        const QByteArray f = can.GleisProtokollFreischalten(c.mm2, c.dcc, c.mfx);
        // Four UID bytes start at index 5 and the subcommand 08 is at index 9, so the mask is at
        // 10. The cast avoids comparing a possibly signed char.
        EXPECT_EQ(static_cast<quint8>(f[10]), c.mask);
        // Stored on each call, also when the mask is 0 and no protocol is chosen.
        EXPECT_EQ(baseSettings().gSyntaxCS2LastGleisProtokolleFreischalten, c.mask);
        // The four zero bytes before 08 are the UID, as no device is known yet.
        EXPECT_EQ(hex(f.left(10)), QStringLiteral("00 00 12 34 06 00 00 00 00 08"));
    }
    // Once a device has answered a ping, the frame addresses it; a second device does not replace it.
    can.ParseReplyTVRL(canfakes::frame("00 31 bb 78 08 12 34 56 78 02 2b 00 00"));
    // A reply from a second device, with UID 36303BAD and version bytes 01 00. Neither may replace
    // what the first one left.
    can.ParseReplyTVRL(canfakes::frame("00 31 6f 1d 08 36 30 3b ad 01 00 00 20"));
    EXPECT_EQ(hex(can.GleisProtokollFreischalten(true, true, true)), QStringLiteral("00 00 12 34 06 12 34 56 78 08 07 00 00"));
    // The version comes from the first reply: 02 2B is 2 and 43, written as "2.43".
    EXPECT_EQ(can.pDeviceSWversion, QStringLiteral("2.43"));
    // Init() forgets the device, so the next ping reply can set a new one.
    can.Init();
    EXPECT_EQ(can.GetDeviceUID(), 0);
}

// The last byte of the own UID is the last number of the chosen interface's IPv4 address. Where
// that is 0 or 255, or the card number matches no interface, it is 1.
TEST(OwnIdentity, UidAndSerialNumberFollowTheChosenInterface)
{
    struct {
        QStringList addresses;
        // Index into the addresses, counted from 0. With a single address both -1 and 1 are out of
        // range and give 1; in the case with two addresses card 1 picks the second.
        qint64 card;
        int octet;
    } cases[] = {
        {{"192.168.1.37"}, 0, 37}, {{"10.0.0.254"}, 0, 254}, {{"10.0.0.255"}, 0, 1}, {{"10.0.0.0"}, 0, 1},
        {{"10.0.0.9", "192.168.1.37"}, 1, 37}, {{"192.168.1.37"}, -1, 1}, {{"192.168.1.37"}, 1, 1}, {{}, 0, 1},
    };
    for (const auto& c : cases) {
        // Has to exist before Init() below, which works out the UID from the interfaces it finds.
        InterfacesScope scope(c.addresses);
        baseSettings().gEthernetCard = c.card;
        CANMaster13 can;
        can.Init();
        EXPECT_EQ(can.pCS2LocalID, 0x74767200 + c.octet) << c.addresses.join(',').toStdString() << " card " << c.card;
        // Index 12 is the last data byte of packet 0, where the serial number repeats the same
        // value.
        EXPECT_EQ(static_cast<quint8>(can.ReplyToAbfrageStatusDatenKonfiguration(0, 0)[12]), c.octet);
    }
}

// A hash set by hand lasts until the next Init(), which takes the one in the settings again.
TEST(OwnIdentity, HashComesFromTheSettingAtEveryInit)
{
    InterfacesScope scope({QStringLiteral("10.0.0.7")});
    baseSettings().gBroadcastCS2Hash = 0x4F44;
    CANMaster13 can;
    can.Init();
    EXPECT_EQ(can.GetMyHash(), 0x4F44);
    can.SetMyHash(0x1234);
    // The two bytes as they go into a frame, high byte first.
    EXPECT_EQ(hex(can.pCS2HashString), QStringLiteral("12 34"));
    // Only the low 16 bits are kept, so 0x10300 becomes 0x0300.
    can.SetMyHash(0x10300);
    EXPECT_EQ(can.GetMyHash(), 0x0300);
    can.Init();
    EXPECT_EQ(can.GetMyHash(), 0x4F44);
}

// The name is read when packet 1 is built, not in Init(), which has already run before either name
// is set.
TEST(OwnIdentity, ComputerNameFillsTheArticleNumberField)
{
    InterfacesScope scope({QStringLiteral("10.0.0.7")});
    CANMaster13 can;
    can.Init();
    ComputerNameScope shortName(QStringLiteral("abc"));
    // mid(5) skips command, hash and length and leaves the eight data bytes. "abc" is 61 62 63,
    // and zeros fill the rest.
    EXPECT_EQ(hex(can.ReplyToAbfrageStatusDatenKonfiguration(0, 1).mid(5)), QStringLiteral("61 62 63 00 00 00 00 00"));
    // The braces matter: with round brackets this line would declare a function and set no name.
    // It takes over from "abc" while both scopes are alive.
    ComputerNameScope empty{QString()};
    // Starts one byte earlier to include the length, which stays 08 even when the name is empty.
    EXPECT_EQ(hex(can.ReplyToAbfrageStatusDatenKonfiguration(0, 1).mid(4)), QStringLiteral("08 00 00 00 00 00 00 00 00"));
}

// The CS2 format sets the two lowest bits of the high byte and clears the top bit of the low byte.
// So 0x1234 becomes 0x1334, and 0x00FF becomes 0x037F.
TEST(HashFunctions, CS2FormatAndHashOfUid)
{
    EXPECT_EQ(CANMaster13::SetHashToCS2Format(0x1234), 0x1334);
    EXPECT_EQ(CANMaster13::SetHashToCS2Format(0x00FF), 0x037F);
    EXPECT_EQ(CANMaster13::SetHashToCS2Format(0), 0x0300);
    EXPECT_EQ(CANMaster13::SetHashToCS2Format(0xFFFF), 0xFF7F);
    EXPECT_EQ(CANMaster13::SetHashFromUID(QByteArray(4, '\0')), 0x0300);
    // The two halves of the UID are combined by exclusive or, the bytes are swapped and the CS2
    // format is applied: 0x1234 with 0x5678 gives 0x444C, swapped 0x4C44, and with the two bits
    // set 0x4F44.
    EXPECT_EQ(CANMaster13::SetHashFromUID(QByteArray::fromHex("12345678")), 0x4F44);
    // The station's own UID from the capture: its frames carry hash 0xBB78.
    EXPECT_EQ(CANMaster13::SetHashFromUID(QByteArray::fromHex("43543bee")), 0xBB78);
}

// Checks how numbers turn into the names shown to the user, mostly at the edges of each range.
TEST(Names, ProtocolsDeviceTypesAndUidText)
{
    // Pairs of local ID and name, picked where one range ends and the next begins: 0x03FF is still
    // MM and 0x0400 no longer is, and SX1 ends at 0x0BFE, one short of a round edge.
    const std::pair<qint64, const char*> protocols[] = {
        {-1, "negative"}, {0, "MM"},       {0x03FF, "MM"},      {0x0400, "reserved"}, {0x0800, "SX1"},
        {0x0BFE, "SX1"},  {0x0BFF, "reserved"}, {0x2C00, "Consist"}, {0x3000, "reserved"}, {0x4000, "MFX"},
        {0x7FFF, "MFX"},  {0x8000, "SX2"}, {0xC000, "DCC"}, {0xFFFF, "DCC"}, {0x10000, "reserved"}};
    for (const auto& [uid, name] : protocols)
        EXPECT_EQ(CANMaster13::IdentifyDecoderProtocolByLocalID(uid), QString::fromLatin1(name)) << uid;

    EXPECT_EQ(CANMaster13::DeviceTypeAsText(0x0030), QStringLiteral("MS 2 60653"));
    EXPECT_EQ(CANMaster13::DeviceTypeAsText(0x0032), QStringLiteral("MS 2 60653"));
    // Qt takes a single ampersand in menu and button texts as the mark of a shortcut letter, and a
    // doubled one shows as one.
    EXPECT_EQ(CANMaster13::DeviceTypeAsText(0x0010), QStringLiteral("Gleisbox 60112 && 60113"));
    EXPECT_EQ(CANMaster13::DeviceTypeAsText(0xEEEE), QStringLiteral("MobileStation App"));
    // Lies between two known types, which shows that types are matched one by one and not as a
    // range. The unknown number is given in decimal, so 0x31 reads 49.
    EXPECT_EQ(CANMaster13::DeviceTypeAsText(0x0031), QStringLiteral("unknown 49"));
    EXPECT_EQ(CANMaster13::DeviceTypeAsText(0x1234), QStringLiteral("unknown 4660"));

    // The first two bytes are shown as characters, 0x41 0x42 as "AB", and the last two as hex
    // digits with a leading zero kept.
    EXPECT_EQ(CANMaster13::TranslateUIDtoString(0x41, 0x42, 0x0C, 0xFF), QStringLiteral("[AB 0CFFh]"));
    EXPECT_TRUE(CANMaster13::CheckLocalIDisValidVehicleID(0x2FFF));
    // 0x3000 to 0x3FFF is where the accessory commands above put their addresses, so a vehicle may
    // not use it.
    EXPECT_FALSE(CANMaster13::CheckLocalIDisValidVehicleID(0x3000));
    EXPECT_FALSE(CANMaster13::CheckLocalIDisValidVehicleID(0x3FFF));
    EXPECT_TRUE(CANMaster13::CheckLocalIDisValidVehicleID(0x4000));
    EXPECT_FALSE(CANMaster13::CheckLocalIDisValidVehicleID(-1));
}

// With no data the result is the starting value 0xFFFF. 0x29B1 is the well-known check value for
// "123456789" of the CCITT CRC with that start, so a change to the polynomial, bit order or start
// value is noticed here.
TEST(StreamSending, CrcOfKnownData)
{
    EXPECT_EQ(CANMaster13::CtDataSender_GenerateCRC(QByteArray()), 0xFFFF);
    EXPECT_EQ(CANMaster13::CtDataSender_GenerateCRC("123456789"), 0x29B1);
    EXPECT_EQ(CANMaster13::CtDataSender_GenerateCRC("abc"), 0x514A);
}

TEST(StreamSending, ShortUploadIsAnnounceThenPaddedPackages)
{
    // The upload data is compressed with zlib, so without the library there is nothing to compare.
    if (!zlibModule::isAvailable())
        GTEST_SKIP() << "zlib is not installed";
    InterfacesScope scope({QStringLiteral("10.0.0.7")});
    CANMaster13 can;
    can.Init();
    can.SetMyHash(0x1234);
    // The first four bytes are the uncompressed length, 3, high byte first. The zlib stream
    // follows with 11 bytes, which makes 15 in all.
    EXPECT_EQ(hex(can.CtDataSender_GenerateData("abc")), QStringLiteral("00 00 00 03 78 9C 4B 4C 4A 06 00 02 4D 01 27"));
    const QList<QByteArray> frames = can.CtDataSender_StreamFrames("abc");
    // Fifteen bytes need two packages of eight, and the announcement goes in front of them.
    ASSERT_EQ(frames.size(), 3);
    // Announces 0F, the 15 real bytes without padding, followed by the CRC 0B EF. The length tells
    // a receiver where the data ends inside the last package.
    EXPECT_EQ(hex(frames[0]), QStringLiteral("00 42 12 34 07 00 00 00 0F 0B EF 00 00"));
    EXPECT_EQ(hex(frames[1]), QStringLiteral("00 42 12 34 08 00 00 00 03 78 9C 4B 4C"));
    // Holds the remaining seven bytes and one zero, since a package has to be exactly eight bytes
    // long.
    EXPECT_EQ(hex(frames[2]), QStringLiteral("00 42 12 34 08 4A 06 00 02 4D 01 27 00"));
    // Empty data gives no frames at all, not even an announcement.
    EXPECT_TRUE(can.CtDataSender_StreamFrames(QByteArray()).isEmpty());
}

// Asking for a file also resets the receiving side of the same object, so its answer starts with
// an empty buffer and the right name.
TEST(StreamSending, RequestReadiesTheReceiverForTheNameUpToItsFirstNul)
{
    CANMaster13 can;
    // Remains of an earlier transfer, which the request has to clear away.
    can.pListBuffer = "stale";
    can.pListLength = 40;
    can.GetConfigDataList("gbs-12");
    EXPECT_EQ(can.pListFileName, QStringLiteral("gbs-12"));
    EXPECT_EQ(can.pListLength, 0);
    EXPECT_TRUE(can.pListBuffer.isEmpty());
    can.GetConfigDataList("335 105-3 DB");
    // The name is kept as it was sent, cut to the eight data bytes of the frame, so "335 105-3 DB"
    // becomes "335 105-".
    EXPECT_EQ(can.pListFileName, QStringLiteral("335 105-"));
    // Eight zero bytes are a valid request with an empty name, unlike the empty array below.
    can.GetConfigDataList(QByteArray(8, '\0'));
    EXPECT_EQ(can.pListFileName, QString());
    can.pListLength = 40;
    can.GetConfigDataList(QByteArray());   // refused: the receiver stays as it was
    EXPECT_EQ(can.pListLength, 40);
}

}
