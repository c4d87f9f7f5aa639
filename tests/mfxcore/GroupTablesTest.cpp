#include <gtest/gtest.h>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxGroupTables.h"

#include <QStringList>

using namespace mfx;

namespace {

constexpr qint64 kCV = 130;
constexpr qint64 kAnyVersion = 0;  // the row holds for versions 1, 2 and 3 alike

struct Expected {
    qint64 block, version, type;
    const char* name;
    const char* size;
    qint64 tag;
    const char* property;  // "" none
    const char* calls;     // the panel calls, "; " between them
};

// One row per known type byte per block (and per version where the version matters), for a
// group at CV 130; the outputs block starts at CV 120, so CV 130 is output number 10.
const Expected kTable[] = {
    // motor
    {0, kAnyVersion, 16, "Info", "1 Byte", 1, "", ""},
    {0, kAnyVersion, 17, "Typ", "1 Byte", 1, "pMotorTypeCV", "EnableGroupBoxMotor(130, 23, 23, 1, 1, True)"},
    {0, kAnyVersion, 18, "PWM", "2 Bytes", 2, "pMotorPWMCV", "EnableGroupBoxMotor(130, 20, 20, 1, 2, True)"},
    {0, kAnyVersion, 19, "Xcel", "2 Bytes", 2, "pMotorXcelCV", "EnableGroupBoxMotor(130, 2, 3, 1, 1, True)"},
    {0, kAnyVersion, 20, "Trim", "2 Bytes", 2, "pMotorTrimCV", "EnableGroupBoxMotor(130, 4, 5, 1, 1, True)"},
    {0, 1, 21, "Control", "4 Bytes", 4, "pMotorControlCV", "EnableGroupBoxMotor(130, 6, 9, 1, 1, True)"},
    {0, 2, 21, "Control", "9 Bytes", 9, "pMotorControlCV", "EnableGroupBoxMotor(130, 6, 14, 1, 1, True)"},
    {0, 3, 21, "Control", "9 Bytes", 9, "pMotorControlCV", "EnableGroupBoxMotor(130, 6, 14, 1, 1, True)"},
    {0, kAnyVersion, 22, "Brake", "1 Byte", 1, "pMotorBrakeCV", "EnableGroupBoxMotor(130, 22, 22, 1, 1, True)"},
    {0, kAnyVersion, 23, "Speed table", "28 Bytes", 28, "pMotorSpeedTableCV",
     "EnableGroupBoxMotor(130, 0, 1, 1, 1, True); EnableGroupBoxMotor(130, 999, 999, 3, 26, True)"},
    {0, kAnyVersion, 24, "Gear", "2 Bytes", 2, "pMotorGearCV", "EnableGroupBoxMotor(130, 24, 24, 1, 2, True)"},
    {0, kAnyVersion, 25, "Direction", "1 Byte", 1, "pMotorDirectionCV", "EnableGroupBoxMotor(130, 21, 21, 1, 1, True)"},
    {0, kAnyVersion, 26, "Regler-Analog", "2 Bytes", 2, "pMotorReglerAnalogCV", "EnableGroupBoxMotor(130, 18, 18, 1, 2, True)"},
    {0, kAnyVersion, 27, "Regler-Info", "2 Bytes", 2, "pMotorReglerTypCV", "EnableGroupBoxMotor(130, 19, 19, 1, 2, True)"},
    {0, kAnyVersion, 28, "Extended 1Ch", "4 Bytes", 4, "pMotorExtendedCV",
     "EnableGroupBoxMotor(130, 15, 15, 1, 1, True); EnableGroupBoxMotor(130, 16, 16, 2, 2, True); "
     "EnableGroupBoxMotor(130, 17, 17, 4, 1, True)"},
    {0, kAnyVersion, 29, "Distance", "5 Bytes", 5, "pMotorDistanceCV",
     "EnableGroupBoxMotor(130, 25, 27, 1, 1, True); EnableGroupBoxMotor(130, 28, 28, 4, 2, True)"},
    {0, kAnyVersion, 30, "Extended 1Eh", "2 Bytes", 2, "pMotor1ECV", "EnableGroupBoxMotor(130, 32, 33, 1, 1, True)"},
    {0, kAnyVersion, 31, "Braking distance", "3 Bytes", 3, "pMotorBrakeDistanceCV",
     "EnableGroupBoxMotor(130, 29, 29, 1, 1, True); EnableGroupBoxMotor(130, 30, 30, 2, 1, True); "
     "EnableGroupBoxMotor(130, 31, 31, 3, 1, True)"},
    {0, kAnyVersion, 32, "ABC braking", "1 Byte", 1, "pMotorBrakeABCCV", "EnableGroupBoxMotor(130, 34, 34, 1, 1, True)"},
    {0, kAnyVersion, 33, "SX braking speed", "1 Byte", 1, "pMotorBrakeSXCV", "EnableGroupBoxMotor(130, 35, 35, 1, 1, True)"},
    {0, kAnyVersion, 34, "ControlInfoMT", "5 Bytes", 5, "pMotorControlInfoMTCV", "EnableGroupBoxMotor(130, 36, 40, 1, 1, True)"},
    // misc: the boxes follow the panel, not the type bytes
    {2, kAnyVersion, 16, "Persistence", "1 Byte", 1, "pMiscPersistenceCV", "EnableGroupBoxMisc(0, 130, 1, 1, True)"},
    {2, kAnyVersion, 17, "Preserve", "1 Byte", 1, "pMiscPreserveCV", "EnableGroupBoxMisc(1, 130, 1, 1, True)"},
    {2, kAnyVersion, 18, "Ports v1", "1 Byte", 1, "pMiscPorts1CV", "EnableGroupBoxMisc(2, 130, 1, 1, True)"},
    {2, kAnyVersion, 19, "OC-Info", "4 Bytes", 4, "pMiscOCinfoCV", "EnableGroupBoxMisc(6, 130, 1, 1, True)"},
    {2, kAnyVersion, 20, "Ports v2", "1 Byte", 1, "pMiscPorts2CV", "EnableGroupBoxMisc(3, 130, 1, 1, True)"},
    {2, kAnyVersion, 21, "Overcurrent threshold", "1 Byte", 1, "pMiscOCTresholdCV", "EnableGroupBoxMisc(7, 130, 1, 1, True)"},
    {2, kAnyVersion, 22, "Error info", "1 Byte", 1, "pMiscPortsOCErrorInfoCV", "EnableGroupBoxMisc(8, 130, 1, 1, True)"},
    {2, kAnyVersion, 23, "Ports v3", "1 Byte", 1, "pMiscPorts3CV", "EnableGroupBoxMisc(4, 130, 1, 1, True)"},
    {2, kAnyVersion, 24, "Ports v4", "1 Byte", 1, "pMiscPorts4CV", "EnableGroupBoxMisc(5, 130, 1, 1, True)"},
    // sound: one byte per box; box 10 belongs to type 29
    {3, kAnyVersion, 16, "Volume", "1 Byte", 1, "pSoundVolumeCV", "EnableGroupBoxSound(0, 130, 1, True)"},
    {3, kAnyVersion, 17, "Mode", "2 Bytes", 2, "pSoundModeCV",
     "EnableGroupBoxSound(1, 130, 1, True); EnableGroupBoxSound(2, 130, 2, True); SoundModeCaptionsDiesel()"},
    {3, kAnyVersion, 18, "Mode", "2 Bytes", 2, "pSoundModeCV",
     "EnableGroupBoxSound(1, 130, 1, True); EnableGroupBoxSound(2, 130, 2, True); SoundModeCaptionsSteam()"},
    {3, kAnyVersion, 19, "Speed", "2 Bytes", 2, "pSoundSpeedCV", "EnableGroupBoxSound(3, 130, 1, True); EnableGroupBoxSound(4, 130, 2, True)"},
    {3, kAnyVersion, 20, "Random", "2 Bytes", 2, "pSoundRandomCV", "EnableGroupBoxSound(5, 130, 1, True); EnableGroupBoxSound(6, 130, 2, True)"},
    {3, kAnyVersion, 21, "Brake", "1 Byte", 1, "pSoundBrakeCV", "EnableGroupBoxSound(7, 130, 1, True)"},
    {3, kAnyVersion, 22, "Misc", "2 Bytes", 2, "pSoundMysteryCV", "EnableGroupBoxSound(8, 130, 1, True); EnableGroupBoxSound(9, 130, 2, True)"},
    {3, kAnyVersion, 23, "Equalizer", "32 Bytes", 32, "", ""},
    {3, kAnyVersion, 24, "Sync panto", "1 Byte", 1, "pSoundSyncroPantoCV", "EnableGroupBoxSound(11, 130, 1, True)"},
    {3, kAnyVersion, 25, "Sync last", "1 Byte", 1, "pSoundSyncroLastCV", "EnableGroupBoxSound(12, 130, 1, True)"},
    {3, kAnyVersion, 26, "Bandwith brakesound", "1 Byte", 1, "pSoundBandwidthBrakesoundCV", "EnableGroupBoxSound(13, 130, 1, True)"},
    {3, kAnyVersion, 27, "Auslaufkorr.", "1 Byte", 1, "pSoundAuslaufkorrCV", "EnableGroupBoxSound(14, 130, 1, True)"},
    {3, kAnyVersion, 29, "Status multi", "1 Byte", 1, "pSoundStatusMultiCV", "EnableGroupBoxSound(10, 130, 1, True)"},
    // mapping
    {4, kAnyVersion, 16, "Info", "3 Bytes", 3, "", ""},
    {4, kAnyVersion, 18, "Forward", "4 Bytes", 4, "", ""},
    {4, kAnyVersion, 19, "Reverse", "4 Bytes", 4, "", ""},
    {4, kAnyVersion, 33, "Timer", "4 Bytes", 4, "pTimerLine1CV", "EnableGroupBoxTimer(130, 0, 3, True)"},
    {4, kAnyVersion, 34, "Mapping", "48 Bytes", 48, "", ""},
    {4, kAnyVersion, 35, "Random", "3 Bytes", 3, "pRandomLine1CV", "EnableGroupBoxRandom(130, 0, 2, True)"},
    // function set
    {5, kAnyVersion, 16, "Motorized", "1 Byte", 1, "", ""},
    {5, kAnyVersion, 17, "Functionset", "16 Bytes", 16, "pOffsetFuncSetCV", ""},
    {5, kAnyVersion, 18, "Command analog", "3 Bytes", 3, "pOffsetFuncCmdAnalogCV", "EnableGroupBoxCmdAnalog(130, 1, 3, True)"},
    // inputs (type 18 counts sensors; see its own test)
    {6, 1, 16, "Stand", "1 Byte", 1, "pOffsetStandCV", ""},
    {6, 2, 16, "'Physical' Input v4", "2 Bytes", 2, "pOffsetStandCV", ""},
    {6, 3, 16, "'Physical' Input v4", "2 Bytes", 2, "pOffsetStandCV", ""},
    {6, 1, 17, "Drive", "1 Byte", 1, "pOffsetDriveCV", ""},
    {6, 2, 17, "'Logic' Input v4", "4 Bytes", 4, "pOffsetDriveCV", ""},
    {6, 3, 17, "'Logic' Input v4", "4 Bytes", 4, "pOffsetDriveCV", ""},
    {6, 1, 18, "Sensor 1", "1 Byte", 1, "pOffsetSensorCV(0)", ""},
    {6, 2, 18, "'Sound' Input v4", "2 Bytes", 2, "pOffsetSensorCV(0)", ""},
    {6, 3, 18, "'Sound' Input v4", "2 Bytes", 2, "pOffsetSensorCV(0)", ""},
    {6, kAnyVersion, 19, "Servo Nr v4", "2 Bytes", 2, "", ""},
    {6, kAnyVersion, 20, "Timer v4", "2 Bytes", 2, "", ""},
    {6, kAnyVersion, 22, "'AND' Input v4", "2 Bytes", 2, "", ""},
    {6, kAnyVersion, 23, "'OR' Input v4", "2 Bytes", 2, "", ""},
    {6, kAnyVersion, 24, "'XOR' Input v4", "2 Bytes", 2, "", ""},
    {6, kAnyVersion, 25, "'Flip-Flop' Input v4", "4 Bytes", 4, "", ""},
    {6, kAnyVersion, 26, "Bus-Function v4", "2 Bytes", 2, "", ""},
    {6, kAnyVersion, 27, "Sensor v4", "2 Bytes", 2, "", ""},
    {6, kAnyVersion, 28, "Always v4", "1 Byte", 1, "", ""},
    {6, kAnyVersion, 29, "Random v4", "4 Bytes", 4, "", ""},
    {6, kAnyVersion, 30, "Wuff1 v4", "1 Byte", 1, "", ""},
    {6, kAnyVersion, 31, "Wuff2 v4", "1 Byte", 1, "", ""},
    {6, kAnyVersion, 32, "Funktionen v4", "2 Bytes", 2, "", ""},
    {6, kAnyVersion, 33, "AltMotorSound v4", "1 Byte", 1, "", ""},
    // outputs: output number = CV - start CV
    {7, 1, 16, "Physical", "3 Bytes", 3, "", "EnableOutputs(130, 10, 16, 3)"},
    {7, 2, 16, "Physical", "4 Bytes", 4, "", "EnableOutputs(130, 10, 16, 4)"},
    {7, 3, 16, "Physical v4", "6 Bytes", 6, "", "EnableOutputs(130, 10, 16, 6)"},
    {7, 1, 17, "Logical", "2 Bytes", 2, "", "EnableOutputs(130, 10, 17, 2)"},
    {7, 2, 17, "Logical", "2 Bytes", 2, "", "EnableOutputs(130, 10, 17, 2)"},
    {7, 3, 17, "Logical v4", "3 Bytes", 3, "", "EnableOutputs(130, 10, 17, 3)"},
    {7, 1, 18, "Sound", "2 Bytes", 2, "", "EnableOutputs(130, 10, 18, 2)"},
    {7, 2, 18, "Sound", "2 Bytes", 2, "", "EnableOutputs(130, 10, 18, 2)"},
    {7, 3, 18, "Sound v4", "3 Bytes", 3, "", "EnableOutputs(130, 10, 18, 3)"},
    {7, kAnyVersion, 19, "Servo v4", "2 Bytes", 2, "", "EnableOutputs(130, 10, 19, 2)"},
    {7, kAnyVersion, 20, "Timer v4", "2 Bytes", 2, "", "EnableOutputs(130, 10, 20, 2)"},
    {7, kAnyVersion, 21, "Light Hobby", "1 Byte", 1, "", "EnableOutputs(130, 10, 21, 1)"},
    {7, kAnyVersion, 22, "'AND' Output v4", "2 Bytes", 2, "", "EnableOutputs(130, 10, 22, 2)"},
    {7, kAnyVersion, 23, "'OR' Output v4", "2 Bytes", 2, "", "EnableOutputs(130, 10, 23, 2)"},
    {7, kAnyVersion, 24, "'XOR' Output v4", "2 Bytes", 2, "", "EnableOutputs(130, 10, 24, 2)"},
    {7, kAnyVersion, 25, "'Flip-Flop' Output v4", "4 Bytes", 4, "", "EnableOutputs(130, 10, 25, 4)"},
    {7, kAnyVersion, 26, "Bus-Function v4", "2 Bytes", 2, "", "EnableOutputs(130, 10, 26, 2)"},
    // play-world simulation: boxes follow the panel
    {8, kAnyVersion, 16, "Fuel actual", "3 Bytes", 3, "pSpieleweltSimFuelActualCV", "EnableGroupBoxSpieleweltSim(1, 130, 3, True)"},
    {8, kAnyVersion, 17, "Fuel capacity", "6 Bytes", 6, "pSpieleweltSimFuelCapacityCV", "EnableGroupBoxSpieleweltSim(2, 130, 6, True)"},
    {8, kAnyVersion, 18, "Consump. rate", "3 Bytes", 3, "pSpieleweltSimFuelFaktorCV", "EnableGroupBoxSpieleweltSim(3, 130, 3, True)"},
    {8, kAnyVersion, 19, "Fuel reserve", "3 Bytes", 3, "pSpieleweltSimNotlaufschwelleCV", "EnableGroupBoxSpieleweltSim(5, 130, 3, True)"},
    {8, kAnyVersion, 20, "Speed empty", "2 Bytes", 2, "pSpieleweltSimNotlaufgeschwindigkeitCV", "EnableGroupBoxSpieleweltSim(6, 130, 2, True)"},
    {8, kAnyVersion, 21, "Seconds", "4 Bytes", 4, "pSpieleweltSimFahrdauerCV", "EnableGroupBoxSpieleweltSim(7, 130, 4, True)"},
    {8, kAnyVersion, 22, "Distance", "4 Bytes", 4, "pSpieleweltSimWegstreckeCV", "EnableGroupBoxSpieleweltSim(8, 130, 4, True)"},
    {8, kAnyVersion, 23, "Last", "2 Bytes", 2, "pSpieleweltSimLastCV", "EnableGroupBoxSpieleweltSim(9, 130, 2, True)"},
    {8, kAnyVersion, 24, "Gear", "2 Bytes", 2, "pSpieleweltSimGearCV", "EnableGroupBoxSpieleweltSim(10, 130, 2, True)"},
    {8, kAnyVersion, 25, "Fuel intervall", "2 Bytes", 2, "pSpieleweltSimFuelIntervallCV", "EnableGroupBoxSpieleweltSim(4, 130, 2, True)"},
    {8, kAnyVersion, 26, "Plus-Mode", "1 Byte", 1, "pSpieleweltSimPlusModeCV", "EnableGroupBoxSpieleweltSim(0, 130, 1, True)"},
    {8, kAnyVersion, 27, "Fahrpulttyp", "2 Bytes", 2, "pSpieleweltSimFahrpulttypCV", "EnableGroupBoxSpieleweltSim(11, 130, 2, True)"},
    // signal
    {9, kAnyVersion, 16, "Flags", "1 Byte", 1, "pSemaphoreKonfigFlagsCV", "EnableGroupBoxSemaphoreKonfig(130, 3, 3, 1, 1, True)"},
    {9, kAnyVersion, 17, "Address", "2 Bytes", 2, "pSemaphoreKonfigAddrCV", "EnableGroupBoxSemaphoreKonfig(130, 0, 0, 1, 2, True)"},
    {9, kAnyVersion, 18, "Count subaddr.", "1 Byte", 1, "pSemaphoreKonfigSubAddrCV", "EnableGroupBoxSemaphoreKonfig(130, 2, 2, 1, 1, True)"},
    {9, kAnyVersion, 19, "Automaten", "4 Bytes", 4, "", ""},
    {9, kAnyVersion, 20, "Automat-Typ", "1 Byte", 1, "", ""},
    {9, kAnyVersion, 21, "Bewegungsmuster", "1 Byte", 1, "pSemaphoreKonfigBewegungCV", "EnableGroupBoxSemaphoreKonfig(130, 15, 15, 1, 1, True)"},
    {9, kAnyVersion, 22, "LED-PWM", "1 Byte", 1, "pSemaphoreKonfigLEDPWMCV", "EnableGroupBoxSemaphoreKonfig(130, 4, 4, 1, 1, True)"},
    {9, kAnyVersion, 23, "Fl\xC3\xBCgel-Offset", "2 Bytes", 2, "pSemaphoreKonfigFluegelOffsetCV", "EnableGroupBoxSemaphoreKonfig(130, 16, 17, 1, 1, True)"},
    {9, kAnyVersion, 24, "Fl\xC3\xBCgel-Kalibrierung", "2 Bytes", 2, "pSemaphoreKonfigFluegelKalibrCV", "EnableGroupBoxSemaphoreKonfig(130, 18, 19, 1, 1, True)"},
    {9, kAnyVersion, 25, "Signaltyp", "2 Bytes", 2, "pSemaphoreKonfigMastTypCV", "EnableGroupBoxSemaphoreKonfig(130, 5, 6, 1, 1, True)"},
    {9, kAnyVersion, 32, "Konfiguration", "8 Bytes", 8, "pSemaphoreKonfigKonfigurationCV", "EnableGroupBoxSemaphoreKonfig(130, 7, 14, 1, 1, True)"},
    {9, kAnyVersion, 33, "Vorsignal-Addr.", "2 Bytes", 2, "pSemaphoreKonfigVorsignalAddrCV", "EnableGroupBoxSemaphoreKonfig(130, 1, 1, 1, 2, True)"},
    {9, kAnyVersion, 34, "Modus Preset M83", "1 Byte", 1, "pSemaphoreKonfigModusPresetM83CV", "EnableGroupBoxSemaphoreKonfig(130, 20, 20, 1, 1, True)"},
    {9, kAnyVersion, 35, "Turnt. sidings", "30 Bytes", 30, "pSemaphoreKonfigDrehscheibeAnschluesseCV", "EnableGroupBoxSemaphoreKonfig(130, 22, 22, 1, 30, True)"},
    {9, kAnyVersion, 36, "Turnt. position", "2 Bytes", 2, "pSemaphoreKonfigDrehscheibePositionCV", "EnableGroupBoxSemaphoreKonfig(130, 21, 21, 1, 2, True)"},
    // servo
    {10, kAnyVersion, 16, "St\xC3\xBCtz. pro Int.", "1 Byte", 1, "pSemaphoreServoStuetzProIntCV", "EnableGroupBoxSemaphoreServo(130, 0, 0, 1, True)"},
    {10, kAnyVersion, 17, "Servo left", "32 Bytes", 32, "pSemaphoreServoServoCV(0)", "EnableGroupBoxSemaphoreServo(130, 1, 1, 32, True)"},
    {10, kAnyVersion, 18, "Servo right", "32 Bytes", 32, "pSemaphoreServoServoCV(1)", "EnableGroupBoxSemaphoreServo(130, 2, 2, 32, True)"},
    // telemetry
    {11, kAnyVersion, 16, "Betriebsdauer", "4 Bytes", 4, "pTelemetryBetriebsdauerCV", "EnableGroupBoxTelemetry(0, 130, 4, True)"},
    {11, kAnyVersion, 17, "Fahrdauer", "4 Bytes", 4, "pTelemetryFahrdauerCV", "EnableGroupBoxTelemetry(1, 130, 4, True)"},
    {11, kAnyVersion, 18, "Wegstrecke", "4 Bytes", 4, "pTelemetryWegstreckeCV", "EnableGroupBoxTelemetry(2, 130, 4, True)"},
    {11, kAnyVersion, 19, "Empfangsfehler", "2 Bytes", 2, "pTelemetryEmpfangsfehlerCV", "EnableGroupBoxTelemetry(3, 130, 2, True)"},
    // energy
    {12, kAnyVersion, 16, "Energy Flags", "4 Bytes", 4, "pEnergyConfigFlagsCV", "EnableGroupBoxEnergy(0, 130, 4, True)"},
    {12, kAnyVersion, 17, "Energy Wege", "3 Bytes", 3, "pEnergyWegeCV", "EnableGroupBoxEnergy(1, 130, 3, True)"},
    {12, kAnyVersion, 18, "Energy Zeiten", "3 Bytes", 3, "pEnergyZeitenCV", "EnableGroupBoxEnergy(2, 130, 3, True)"},
    {12, kAnyVersion, 19, "Energy Pegel", "1 Byte", 1, "pEnergyFaktorCV", "EnableGroupBoxEnergy(3, 130, 1, True)"},
    {12, kAnyVersion, 20, "Energy WaitBuffer", "2 Bytes", 2, "pEnergyWaitCV", "EnableGroupBoxEnergy(4, 130, 2, True)"},
    // SUSI: slave n is type 16 + n and box n + 2
    {13, kAnyVersion, 16, "Susi Teilnehmer", "1 Byte", 1, "pSusiTeilnehmerNrCV", "EnableGroupBoxSUSI(0, 130, 1, True)"},
    {13, kAnyVersion, 17, "Susi Slave #1", "40 Bytes", 40, "pSusiSlaveCV(1)", "EnableGroupBoxSUSI(3, 130, 40, True)"},
    {13, kAnyVersion, 18, "Susi Slave #2", "40 Bytes", 40, "pSusiSlaveCV(2)", "EnableGroupBoxSUSI(4, 130, 40, True)"},
    {13, kAnyVersion, 19, "Susi Slave #3", "40 Bytes", 40, "pSusiSlaveCV(3)", "EnableGroupBoxSUSI(5, 130, 40, True)"},
    {13, kAnyVersion, 20, "Susi CV 1020", "1 Byte", 1, "pSusiCV1020CV", "EnableGroupBoxSUSI(1, 130, 1, True)"},
    {13, kAnyVersion, 21, "Susi CV 1021", "1 Byte", 1, "pSusiCV1021CV", "EnableGroupBoxSUSI(2, 130, 1, True)"},
};

MfxBlockModel modelWithVersion(qint64 block, qint64 version)
{
    MfxBlockModel m;
    m.SetBlockVersion(block, version);
    m.SetBlockStartCV(kBlockOutputs, 120);
    m.SetBlockCount(kBlockOutputs, 20);
    return m;
}

QString callsText(const GroupEntry& e)
{
    QStringList parts;
    for (const PanelCall& c : e.calls)
        parts << c.describe();
    return parts.join(QStringLiteral("; "));
}

const Expected* expectedFor(qint64 block, qint64 version, qint64 type)
{
    for (const Expected& x : kTable)
        if (x.block == block && x.type == type && (x.version == kAnyVersion || x.version == version))
            return &x;
    return nullptr;
}

}

TEST(MfxGroupTables, EveryKnownTypeByBlockAndVersion)
{
    for (const Expected& x : kTable) {
        for (qint64 version : {qint64(1), qint64(2), qint64(3)}) {
            if (x.version != kAnyVersion && x.version != version)
                continue;
            const MfxBlockModel m = modelWithVersion(x.block, version);
            const GroupEntry e = LookupGroup(x.block, x.type, kCV, 0, m);
            SCOPED_TRACE(testing::Message() << "block " << x.block << " version " << version << " type " << x.type);
            ASSERT_TRUE(e.known);
            EXPECT_EQ(e.name, QString::fromUtf8(x.name));
            EXPECT_EQ(e.sizeText, QLatin1String(x.size));
            EXPECT_EQ(e.byteCount, x.tag);
            EXPECT_EQ(e.property, QLatin1String(x.property));
            if (!e.property.isEmpty()) {
                EXPECT_NE(m.areaProperty(e.property), nullptr) << "no such property";
            }
            EXPECT_EQ(callsText(e), QLatin1String(x.calls));
        }
    }
}

TEST(MfxGroupTables, EveryOtherByteIsUnknown)
{
    // The legacy block keeps its own bookkeeping and has its own test.
    for (qint64 block = 0; block < kBlockKinds; ++block) {
        if (block == kBlockLegacy)
            continue;
        for (qint64 version : {qint64(1), qint64(2), qint64(3)}) {
            const MfxBlockModel m = modelWithVersion(block, version);
            for (qint64 type = 0; type <= 255; ++type) {
                const GroupEntry e = LookupGroup(block, type, kCV, 0, m);
                EXPECT_EQ(e.known, expectedFor(block, version, type) != nullptr)
                    << "block " << block << " version " << version << " type " << type;
                if (!e.known) {
                    EXPECT_TRUE(e.property.isEmpty());
                    EXPECT_TRUE(e.calls.empty());
                }
            }
        }
    }
    // No table for a block index outside 0 to 13.
    EXPECT_FALSE(LookupGroup(14, 16, kCV, 0, MfxBlockModel()).known);
    EXPECT_FALSE(LookupGroup(-1, 16, kCV, 0, MfxBlockModel()).known);
}

TEST(MfxGroupTables, VoidedInputsAndVersionZero)
{
    // From version 2 on, Stand and Drive are other inputs: the property is voided, not set.
    const MfxBlockModel v2 = modelWithVersion(kBlockInputs, 2);
    EXPECT_EQ(LookupGroup(kBlockInputs, 16, kCV, 0, v2).propertyValue, -1);
    EXPECT_EQ(LookupGroup(kBlockInputs, 17, kCV, 0, v2).propertyValue, -1);
    const MfxBlockModel v1 = modelWithVersion(kBlockInputs, 1);
    EXPECT_EQ(LookupGroup(kBlockInputs, 16, kCV, 0, v1).propertyValue, kCV);

    // A version below 1 reads as the oldest layout.
    EXPECT_EQ(LookupGroup(kBlockOutputs, 16, kCV, 0, modelWithVersion(kBlockOutputs, 0)).byteCount, 3);
    EXPECT_EQ(LookupGroup(kBlockMotor, 21, kCV, 0, modelWithVersion(kBlockMotor, 0)).byteCount, 4);
    EXPECT_EQ(LookupGroup(kBlockMotor, 21, kCV, 0, modelWithVersion(kBlockMotor, 7)).byteCount, 9);
}

TEST(MfxGroupTables, SensorInputsAreNumberedAndBounded)
{
    MfxBlockModel m = modelWithVersion(kBlockInputs, 1);
    struct Case {
        qint64 counter;
        const char* name;
        const char* property;  // "" when the counter is past the array
    };
    const Case cases[] = {{0, "Sensor 1", "pOffsetSensorCV(0)"}, {3, "Sensor 4", "pOffsetSensorCV(3)"},
                          {4, "Sensor 5", ""},                  {-3, "Sensor -2", ""}};
    for (const Case& c : cases) {
        m.pOffsetSensorCVCounter = c.counter;
        const GroupEntry e = LookupGroup(kBlockInputs, 18, kCV, 0, m);
        EXPECT_EQ(e.name, QLatin1String(c.name));
        EXPECT_EQ(e.property, QLatin1String(c.property));
        EXPECT_EQ(e.advanceSensorCounter, *c.property != 0);
        EXPECT_EQ(e.byteCount, 1);
    }
    // A version-2 'Sound' input voids the element at the counter, and only an element that exists.
    m.SetBlockVersion(kBlockInputs, 2);
    m.pOffsetSensorCVCounter = 4;
    const GroupEntry e = LookupGroup(kBlockInputs, 18, kCV, 0, m);
    EXPECT_TRUE(e.property.isEmpty());
    EXPECT_FALSE(e.advanceSensorCounter);
}

TEST(MfxGroupTables, LegacyGroupsOpenAndJoin)
{
    MfxBlockModel m;
    m.SetBlockGroupCVInit(kBlockLegacy);
    struct Case {
        qint64 type, rowIndex, version;
        const char* name;
        qint64 tag;
        const char* property;
        const char* calls;
    };
    // Joining before any "Info": listed, nothing bound.
    const Case before[] = {{17, 0, 1, "Flags", 1, "", ""}, {19, 0, 1, "Address", 4, "", ""}};
    for (const Case& c : before) {
        const GroupEntry e = LookupGroup(kBlockLegacy, c.type, kCV, c.rowIndex, m);
        EXPECT_EQ(e.name, QLatin1String(c.name));
        EXPECT_TRUE(e.calls.empty());
    }

    // The first "Info" opens group 0; later groups join the highest opened one.
    EXPECT_EQ(callsText(LookupGroup(kBlockLegacy, 16, kCV, 0, m)), QLatin1String("EnableGroupBoxLegacy(0, 130, 0, 0, 1, 0, True)"));
    m.pLegacyGroupStartCV[0] = 100;
    m.pLegacyGroupStartCV[1] = 110;
    m.pLegacyGroupStartCV[2] = 120;
    m.pLegacyGroupStartCV[3] = 125;
    const Case joined[] = {
        {16, 0, 1, "Info", 1, "pLegacyGroupStartCV(4)", "EnableGroupBoxLegacy(4, 130, 0, 0, 1, 0, True)"},
        {17, 0, 1, "Flags", 1, "", "EnableGroupBoxLegacy(3, 130, 1, 1, 1, 0, True)"},
        {18, 16, 2, "Function", 8, "", "EnableGroupBoxLegacy(3, 130, 2, 2, 8, 0, True)"},
        {18, 17, 2, "Function", 2, "", "EnableGroupBoxLegacy(3, 130, 2, 2, 2, 0, True)"},
        {18, 3, 1, "Function", 2, "", "EnableGroupBoxLegacy(3, 130, 2, 2, 2, 0, True)"},
        {18, 3, 3, "Function", 2, "", "EnableGroupBoxLegacy(3, 130, 2, 2, 2, 0, True)"},
        // Legacy group 3 shows CV numbers as its address labels.
        {19, 0, 1, "Address", 4, "", "EnableGroupBoxLegacy(3, 130, 3, 3, 4, 4, True)"},
        {20, 0, 1, "Speed", 2, "", "EnableGroupBoxLegacy(3, 130, 3, 3, 2, 1, True)"},
        {21, 0, 1, nullptr, -1, "", ""},
        {15, 0, 1, nullptr, -1, "", ""},
    };
    for (const Case& c : joined) {
        m.SetBlockVersion(kBlockLegacy, c.version);
        const GroupEntry e = LookupGroup(kBlockLegacy, c.type, kCV, c.rowIndex, m);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " row " << c.rowIndex << " version " << c.version);
        EXPECT_EQ(e.known, c.name != nullptr);
        if (c.name) {
            EXPECT_EQ(e.name, QLatin1String(c.name));
            EXPECT_EQ(e.sizeText, SizeText(c.tag));
        }
        EXPECT_EQ(e.byteCount, c.tag);
        EXPECT_EQ(e.property, QLatin1String(c.property));
        EXPECT_EQ(callsText(e), QLatin1String(c.calls));
    }

    // A ninth "Info" finds no free element: listed, nothing stored; later groups join group 7.
    m.pLegacyGroupStartCV.fill(100);
    const GroupEntry ninth = LookupGroup(kBlockLegacy, 16, kCV, 0, m);
    EXPECT_EQ(ninth.name, QLatin1String("Info"));
    EXPECT_TRUE(ninth.property.isEmpty());
    EXPECT_TRUE(ninth.calls.empty());
    EXPECT_EQ(callsText(LookupGroup(kBlockLegacy, 19, kCV, 0, m)), QLatin1String("EnableGroupBoxLegacy(7, 130, 3, 3, 4, 8, True)"));
}

TEST(MfxGroupTables, TextsAndRootTable)
{
    EXPECT_EQ(TypeByteText(16), QLatin1String("16 (10h)"));
    EXPECT_EQ(TypeByteText(0), QLatin1String("0 (0h)"));
    EXPECT_EQ(TypeByteText(255), QLatin1String("255 (FFh)"));
    EXPECT_EQ(SizeText(1), QLatin1String("1 Byte"));
    EXPECT_EQ(SizeText(48), QLatin1String("48 Bytes"));

    struct Case {
        qint64 type;
        const char* property;
        const char* name;
    };
    const Case cases[] = {{16, "pRootProduktCV", "Product"},     {17, "pRootProductionCV", "Production"},
                          {18, "pRootBootcodeCV", "Bootcode"},   {19, "pRootApplcodeCV", "Applicationcode"},
                          {20, "pRootProtocolCV", "Protocol"},   {21, "pRootGroupCV", "Group"},
                          {22, "pRootTargetCV", "Target"},       {23, "", "Blocks"},
                          {24, "pRootNameCV", "Name"},           {25, "pRootUserCV", "User"},
                          {26, "pRootAuthCV", "Auth"},           {27, "pRootGPProductCV", "Hardcode"},
                          {15, "", "unknown"},                   {28, "", "unknown"},
                          {0, "", "unknown"}};
    const MfxBlockModel m;
    for (const Case& c : cases) {
        EXPECT_EQ(RootGroupProperty(c.type), QLatin1String(c.property)) << c.type;
        EXPECT_EQ(RootGroupName(c.type), QLatin1String(c.name)) << c.type;
        if (*c.property) {
            EXPECT_NE(m.areaProperty(RootGroupProperty(c.type)), nullptr) << c.type;
        }
    }
}
