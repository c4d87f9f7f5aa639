/*
 * Turns a group's type byte into what the scan needs for it: row name and size, area CV property
 * and panel calls. The legacy block and the sensor inputs have their own functions, as their
 * answer depends on groups recorded earlier; other blocks use one constant table each. LookupGroup
 * picks the table, takes the first row whose type and version range fit, and copies its calls with
 * the CV filled in. The model is only read here, so a new legacy start or sensor count takes
 * effect once the caller applies the entry, which has to happen before the next such lookup.
 */
#include "mfx/core/MfxGroupTables.h"

#include "base/Sonderzeichen.h"
#include "mfx/core/MfxBlockModel.h"

#include <limits>

namespace mfx {

namespace {

// Placeholders in a row's call arguments, filled in for the CV at hand.
constexpr qint64 CV = std::numeric_limits<qint64>::min();
constexpr qint64 OUTPUT = CV + 1;  // the CV minus the block's start CV

// Has the same value as CV, but the two never mix: a bound is only compared with a block version,
// while placeholders are looked for in call arguments and propertyValue.
constexpr qint64 kAnyLow = std::numeric_limits<qint64>::min();
constexpr qint64 kAnyHigh = std::numeric_limits<qint64>::max();

// Table rows are positional braces, so the order of these fields is the order of the table
// columns. A row that stops after its calls holds for every version and records the CV itself.
struct Row {
    qint64 type;
    QString name;
    qint64 byteCount;
    const char* property;  // nullptr: none
    std::vector<PanelCall> calls;
    // The block versions the row holds for, both ends included.
    qint64 minVersion = kAnyLow;
    qint64 maxVersion = kAnyHigh;
    // What the property gets: the CV, or -1 where a later version's group voids it.
    qint64 propertyValue = CV;
};

using Table = std::vector<Row>;

// Boxes first to last take count bytes each, from byte index start on. Index 0 holds the type
// byte, so data begins at 1. Extended 1Ch, for example, splits its 4 bytes into 1 at index 1, 2 at
// index 2 and 1 at index 4.
PanelCall motor(qint64 first, qint64 last, qint64 start, qint64 count) { return {PanelOp::Motor, {CV, first, last, start, count}}; }
PanelCall misc(qint64 box, qint64 start, qint64 count) { return {PanelOp::Misc, {box, CV, start, count}}; }
PanelCall sound(qint64 box, qint64 index) { return {PanelOp::Sound, {box, CV, index}}; }
// A table row cannot know the block's start, so the second argument stays a placeholder until
// LookupGroup works out the distance.
PanelCall outputs(qint64 type, qint64 count) { return {PanelOp::Outputs, {CV, OUTPUT, type, count}}; }
PanelCall sim(qint64 box, qint64 count) { return {PanelOp::SpieleweltSim, {box, CV, count}}; }
PanelCall signal(qint64 first, qint64 last, qint64 start, qint64 count)
{
    return {PanelOp::SemaphoreKonfig, {CV, first, last, start, count}};
}
PanelCall servo(qint64 first, qint64 last, qint64 count) { return {PanelOp::SemaphoreServo, {CV, first, last, count}}; }
PanelCall telemetry(qint64 box, qint64 count) { return {PanelOp::Telemetry, {box, CV, count}}; }
PanelCall energy(qint64 box, qint64 count) { return {PanelOp::Energy, {box, CV, count}}; }
PanelCall susi(qint64 box, qint64 count) { return {PanelOp::Susi, {box, CV, count}}; }

// The literals passed in are plain ASCII; names that need a special character are joined with one
// from Sonderzeichen.
QString S(const char* latin1) { return QString::fromLatin1(latin1); }

const Table& motorTable()
{
    // Built on the first call and kept for the whole run, so callers may hold the reference. It is
    // shared by every lookup and must keep its placeholders, hence const.
    static const Table t{
        {16, S("Info"), 1, nullptr, {}},
        {17, S("Typ"), 1, "pMotorTypeCV", {motor(23, 23, 1, 1)}},
        {18, S("PWM"), 2, "pMotorPWMCV", {motor(20, 20, 1, 2)}},
        {19, S("Xcel"), 2, "pMotorXcelCV", {motor(2, 3, 1, 1)}},
        {20, S("Trim"), 2, "pMotorTrimCV", {motor(4, 5, 1, 1)}},
        // Version 2 added five control parameters, on boxes 10 to 14.
        {21, S("Control"), 4, "pMotorControlCV", {motor(6, 9, 1, 1)}, kAnyLow, 1},
        {21, S("Control"), 9, "pMotorControlCV", {motor(6, 14, 1, 1)}, 2, kAnyHigh},
        {22, S("Brake"), 1, "pMotorBrakeCV", {motor(22, 22, 1, 1)}},
        // The first two bytes are Vmin and Vmax; the other 26 are the speed table proper.
        {23, S("Speed table"), 28, "pMotorSpeedTableCV", {motor(0, 1, 1, 1), motor(999, 999, 3, 26)}},
        {24, S("Gear"), 2, "pMotorGearCV", {motor(24, 24, 1, 2)}},
        {25, S("Direction"), 1, "pMotorDirectionCV", {motor(21, 21, 1, 1)}},
        {26, S("Regler-Analog"), 2, "pMotorReglerAnalogCV", {motor(18, 18, 1, 2)}},
        {27, S("Regler-Info"), 2, "pMotorReglerTypCV", {motor(19, 19, 1, 2)}},
        {28, S("Extended 1Ch"), 4, "pMotorExtendedCV", {motor(15, 15, 1, 1), motor(16, 16, 2, 2), motor(17, 17, 4, 1)}},
        {29, S("Distance"), 5, "pMotorDistanceCV", {motor(25, 27, 1, 1), motor(28, 28, 4, 2)}},
        {30, S("Extended 1Eh"), 2, "pMotor1ECV", {motor(32, 33, 1, 1)}},
        {31, S("Braking distance"), 3, "pMotorBrakeDistanceCV", {motor(29, 29, 1, 1), motor(30, 30, 2, 1), motor(31, 31, 3, 1)}},
        {32, S("ABC braking"), 1, "pMotorBrakeABCCV", {motor(34, 34, 1, 1)}},
        {33, S("SX braking speed"), 1, "pMotorBrakeSXCV", {motor(35, 35, 1, 1)}},
        {34, S("ControlInfoMT"), 5, "pMotorControlInfoMTCV", {motor(36, 40, 1, 1)}},
    };
    return t;
}

// The box numbers follow the panel's order, not the type bytes.
const Table& miscTable()
{
    static const Table t{
        {16, S("Persistence"), 1, "pMiscPersistenceCV", {misc(0, 1, 1)}},
        {17, S("Preserve"), 1, "pMiscPreserveCV", {misc(1, 1, 1)}},
        {18, S("Ports v1"), 1, "pMiscPorts1CV", {misc(2, 1, 1)}},
        // Four one-byte rows in one box.
        {19, S("OC-Info"), 4, "pMiscOCinfoCV", {misc(6, 1, 1)}},
        {20, S("Ports v2"), 1, "pMiscPorts2CV", {misc(3, 1, 1)}},
        {21, S("Overcurrent threshold"), 1, "pMiscOCTresholdCV", {misc(7, 1, 1)}},
        {22, S("Error info"), 1, "pMiscPortsOCErrorInfoCV", {misc(8, 1, 1)}},
        {23, S("Ports v3"), 1, "pMiscPorts3CV", {misc(4, 1, 1)}},
        {24, S("Ports v4"), 1, "pMiscPorts4CV", {misc(5, 1, 1)}},
    };
    return t;
}

// Each sound box shows one byte; 17 marks a diesel sound and 18 a steam sound.
const Table& soundTable()
{
    // A type without a row, such as 28 here, comes out of LookupGroup as unknown. The two mode
    // calls have empty argument lists, so there is nothing to fill in for them.
    static const Table t{
        {16, S("Volume"), 1, "pSoundVolumeCV", {sound(0, 1)}},
        {17, S("Mode"), 2, "pSoundModeCV", {sound(1, 1), sound(2, 2), {PanelOp::SoundModeDiesel, {}}}},
        {18, S("Mode"), 2, "pSoundModeCV", {sound(1, 1), sound(2, 2), {PanelOp::SoundModeSteam, {}}}},
        {19, S("Speed"), 2, "pSoundSpeedCV", {sound(3, 1), sound(4, 2)}},
        {20, S("Random"), 2, "pSoundRandomCV", {sound(5, 1), sound(6, 2)}},
        {21, S("Brake"), 1, "pSoundBrakeCV", {sound(7, 1)}},
        {22, S("Misc"), 2, "pSoundMysteryCV", {sound(8, 1), sound(9, 2)}},
        {23, S("Equalizer"), 32, nullptr, {}},
        {24, S("Sync panto"), 1, "pSoundSyncroPantoCV", {sound(11, 1)}},
        {25, S("Sync last"), 1, "pSoundSyncroLastCV", {sound(12, 1)}},
        {26, S("Bandwith brakesound"), 1, "pSoundBandwidthBrakesoundCV", {sound(13, 1)}},
        {27, S("Auslaufkorr."), 1, "pSoundAuslaufkorrCV", {sound(14, 1)}},
        {29, S("Status multi"), 1, "pSoundStatusMultiCV", {sound(10, 1)}},
    };
    return t;
}

// The "Info" and "Mapping" rows are read back by the function-mapping set-up.
const Table& mappingTable()
{
    // Rows with neither property nor calls still count: they make the type known and give its
    // directory row a name and a size.
    static const Table t{
        {16, S("Info"), 3, nullptr, {}},
        {18, S("Forward"), 4, nullptr, {}},
        {19, S("Reverse"), 4, nullptr, {}},
        {33, S("Timer"), 4, "pTimerLine1CV", {{PanelOp::Timer, {CV, 0, 3}}}},
        {34, S("Mapping"), 48, nullptr, {}},
        {35, S("Random"), 3, "pRandomLine1CV", {{PanelOp::Random, {CV, 0, 2}}}},
    };
    return t;
}

const Table& funcSetTable()
{
    // Functionset records its CV but arms no box; only the analog command group does both.
    static const Table t{
        {16, S("Motorized"), 1, nullptr, {}},
        {17, S("Functionset"), 16, "pOffsetFuncSetCV", {}},
        {18, S("Command analog"), 3, "pOffsetFuncCmdAnalogCV", {{PanelOp::CmdAnalog, {CV, 1, 3}}}},
    };
    return t;
}

// Type 18 (sensors) is handled apart: it counts. From version 2 on, the first types are other
// inputs, and the function-mapping read must not fetch them as Stand or Drive.
const Table& inputsTable()
{
    // Types 16 and 17 have two rows each, split at version 2. Type 16 at CV 300 sets
    // pOffsetStandCV to 300 in a version 1 block, but to -1 in a version 2 block.
    static const Table t{
        {16, S("'Physical' Input v4"), 2, "pOffsetStandCV", {}, 2, kAnyHigh, -1},
        {16, S("Stand"), 1, "pOffsetStandCV", {}, kAnyLow, 1},
        {17, S("'Logic' Input v4"), 4, "pOffsetDriveCV", {}, 2, kAnyHigh, -1},
        {17, S("Drive"), 1, "pOffsetDriveCV", {}, kAnyLow, 1},
        {19, S("Servo Nr v4"), 2, nullptr, {}},
        {20, S("Timer v4"), 2, nullptr, {}},
        {22, S("'AND' Input v4"), 2, nullptr, {}},
        {23, S("'OR' Input v4"), 2, nullptr, {}},
        {24, S("'XOR' Input v4"), 2, nullptr, {}},
        {25, S("'Flip-Flop' Input v4"), 4, nullptr, {}},
        {26, S("Bus-Function v4"), 2, nullptr, {}},
        {27, S("Sensor v4"), 2, nullptr, {}},
        {28, S("Always v4"), 1, nullptr, {}},
        {29, S("Random v4"), 4, nullptr, {}},
        {30, S("Wuff1 v4"), 1, nullptr, {}},
        {31, S("Wuff2 v4"), 1, nullptr, {}},
        {32, S("Funktionen v4"), 2, nullptr, {}},
        {33, S("AltMotorSound v4"), 1, nullptr, {}},
    };
    return t;
}

// No CV property: the outputs live as rows of the outputs list, found again by their CV.
const Table& outputsTable()
{
    // The version ranges of one type neither overlap nor leave a gap, so exactly one row fits.
    // Type 16 is 3 bytes up to version 1, 4 bytes in version 2 and 6 bytes from version 3 on. The
    // count in the call has to match the row's size.
    static const Table t{
        {16, S("Physical v4"), 6, nullptr, {outputs(16, 6)}, 3, kAnyHigh},
        {16, S("Physical"), 4, nullptr, {outputs(16, 4)}, 2, 2},
        {16, S("Physical"), 3, nullptr, {outputs(16, 3)}, kAnyLow, 1},
        {17, S("Logical v4"), 3, nullptr, {outputs(17, 3)}, 3, kAnyHigh},
        {17, S("Logical"), 2, nullptr, {outputs(17, 2)}, kAnyLow, 2},
        {18, S("Sound v4"), 3, nullptr, {outputs(18, 3)}, 3, kAnyHigh},
        {18, S("Sound"), 2, nullptr, {outputs(18, 2)}, kAnyLow, 2},
        {19, S("Servo v4"), 2, nullptr, {outputs(19, 2)}},
        {20, S("Timer v4"), 2, nullptr, {outputs(20, 2)}},
        {21, S("Light Hobby"), 1, nullptr, {outputs(21, 1)}},
        {22, S("'AND' Output v4"), 2, nullptr, {outputs(22, 2)}},
        {23, S("'OR' Output v4"), 2, nullptr, {outputs(23, 2)}},
        {24, S("'XOR' Output v4"), 2, nullptr, {outputs(24, 2)}},
        {25, S("'Flip-Flop' Output v4"), 4, nullptr, {outputs(25, 4)}},
        {26, S("Bus-Function v4"), 2, nullptr, {outputs(26, 2)}},
    };
    return t;
}

// The box numbers follow the panel (mode, fuel, ... control desk), not the type bytes.
const Table& simulationTable()
{
    // Boxes 0 to 11 are each used once, so a changed box number must not collide with another row:
    // type 25 has box 4 and type 26 has box 0.
    static const Table t{
        {16, S("Fuel actual"), 3, "pSpieleweltSimFuelActualCV", {sim(1, 3)}},
        {17, S("Fuel capacity"), 6, "pSpieleweltSimFuelCapacityCV", {sim(2, 6)}},
        {18, S("Consump. rate"), 3, "pSpieleweltSimFuelFaktorCV", {sim(3, 3)}},
        {19, S("Fuel reserve"), 3, "pSpieleweltSimNotlaufschwelleCV", {sim(5, 3)}},
        {20, S("Speed empty"), 2, "pSpieleweltSimNotlaufgeschwindigkeitCV", {sim(6, 2)}},
        {21, S("Seconds"), 4, "pSpieleweltSimFahrdauerCV", {sim(7, 4)}},
        {22, S("Distance"), 4, "pSpieleweltSimWegstreckeCV", {sim(8, 4)}},
        {23, S("Last"), 2, "pSpieleweltSimLastCV", {sim(9, 2)}},
        {24, S("Gear"), 2, "pSpieleweltSimGearCV", {sim(10, 2)}},
        {25, S("Fuel intervall"), 2, "pSpieleweltSimFuelIntervallCV", {sim(4, 2)}},
        {26, S("Plus-Mode"), 1, "pSpieleweltSimPlusModeCV", {sim(0, 1)}},
        {27, S("Fahrpulttyp"), 2, "pSpieleweltSimFahrpulttypCV", {sim(11, 2)}},
    };
    return t;
}

const Table& signalTable()
{
    // Has to stand before the table, whose rows for types 23 and 24 are built from it.
    static const QString fl = QStringLiteral("Fl") + Sonderzeichen::ckue;
    static const Table t{
        {16, S("Flags"), 1, "pSemaphoreKonfigFlagsCV", {signal(3, 3, 1, 1)}},
        {17, S("Address"), 2, "pSemaphoreKonfigAddrCV", {signal(0, 0, 1, 2)}},
        {18, S("Count subaddr."), 1, "pSemaphoreKonfigSubAddrCV", {signal(2, 2, 1, 1)}},
        {19, S("Automaten"), 4, nullptr, {}},
        {20, S("Automat-Typ"), 1, nullptr, {}},
        {21, S("Bewegungsmuster"), 1, "pSemaphoreKonfigBewegungCV", {signal(15, 15, 1, 1)}},
        {22, S("LED-PWM"), 1, "pSemaphoreKonfigLEDPWMCV", {signal(4, 4, 1, 1)}},
        {23, fl + S("gel-Offset"), 2, "pSemaphoreKonfigFluegelOffsetCV", {signal(16, 17, 1, 1)}},
        {24, fl + S("gel-Kalibrierung"), 2, "pSemaphoreKonfigFluegelKalibrCV", {signal(18, 19, 1, 1)}},
        {25, S("Signaltyp"), 2, "pSemaphoreKonfigMastTypCV", {signal(5, 6, 1, 1)}},
        {32, S("Konfiguration"), 8, "pSemaphoreKonfigKonfigurationCV", {signal(7, 14, 1, 1)}},
        {33, S("Vorsignal-Addr."), 2, "pSemaphoreKonfigVorsignalAddrCV", {signal(1, 1, 1, 2)}},
        {34, S("Modus Preset M83"), 1, "pSemaphoreKonfigModusPresetM83CV", {signal(20, 20, 1, 1)}},
        {35, S("Turnt. sidings"), 30, "pSemaphoreKonfigDrehscheibeAnschluesseCV", {signal(22, 22, 1, 30)}},
        {36, S("Turnt. position"), 2, "pSemaphoreKonfigDrehscheibePositionCV", {signal(21, 21, 1, 2)}},
    };
    return t;
}

const Table& servoTable()
{
    // The array elements count from 0 but the boxes from 1, as box 0 belongs to type 16.
    static const Table t{
        {16, QStringLiteral("St") + Sonderzeichen::ckue + S("tz. pro Int."), 1, "pSemaphoreServoStuetzProIntCV", {servo(0, 0, 1)}},
        {17, S("Servo left"), 32, "pSemaphoreServoServoCV(0)", {servo(1, 1, 32)}},
        {18, S("Servo right"), 32, "pSemaphoreServoServoCV(1)", {servo(2, 2, 32)}},
    };
    return t;
}

const Table& telemetryTable()
{
    // The box is the type minus 16, so type 18 arms box 2.
    static const Table t{
        {16, S("Betriebsdauer"), 4, "pTelemetryBetriebsdauerCV", {telemetry(0, 4)}},
        {17, S("Fahrdauer"), 4, "pTelemetryFahrdauerCV", {telemetry(1, 4)}},
        {18, S("Wegstrecke"), 4, "pTelemetryWegstreckeCV", {telemetry(2, 4)}},
        {19, S("Empfangsfehler"), 2, "pTelemetryEmpfangsfehlerCV", {telemetry(3, 2)}},
    };
    return t;
}

const Table& energyTable()
{
    // Here too the box is the type minus 16.
    static const Table t{
        {16, S("Energy Flags"), 4, "pEnergyConfigFlagsCV", {energy(0, 4)}},
        {17, S("Energy Wege"), 3, "pEnergyWegeCV", {energy(1, 3)}},
        {18, S("Energy Zeiten"), 3, "pEnergyZeitenCV", {energy(2, 3)}},
        {19, S("Energy Pegel"), 1, "pEnergyFaktorCV", {energy(3, 1)}},
        {20, S("Energy WaitBuffer"), 2, "pEnergyWaitCV", {energy(4, 2)}},
    };
    return t;
}

// Slave n is type 16 + n, array element n and box n + 2.
const Table& susiTable()
{
    // Boxes 1 and 2 belong to types 20 and 21, which is why the slaves start at box 3.
    static const Table t{
        {16, S("Susi Teilnehmer"), 1, "pSusiTeilnehmerNrCV", {susi(0, 1)}},
        {17, S("Susi Slave #1"), 40, "pSusiSlaveCV(1)", {susi(3, 40)}},
        {18, S("Susi Slave #2"), 40, "pSusiSlaveCV(2)", {susi(4, 40)}},
        {19, S("Susi Slave #3"), 40, "pSusiSlaveCV(3)", {susi(5, 40)}},
        {20, S("Susi CV 1020"), 1, "pSusiCV1020CV", {susi(1, 1)}},
        {21, S("Susi CV 1021"), 1, "pSusiCV1021CV", {susi(2, 1)}},
    };
    return t;
}

// Null means that no table exists for the block, and LookupGroup then reports the type as unknown.
// The legacy block has no case, as it is handled before this is asked.
const Table* tableOf(qint64 block)
{
    switch (block) {
    case kBlockMotor: return &motorTable();
    case kBlockMisc: return &miscTable();
    case kBlockSound: return &soundTable();
    case kBlockMapping: return &mappingTable();
    case kBlockFuncSet: return &funcSetTable();
    case kBlockInputs: return &inputsTable();
    case kBlockOutputs: return &outputsTable();
    case kBlockSimulation: return &simulationTable();
    case kBlockSignal: return &signalTable();
    case kBlockServo: return &servoTable();
    case kBlockTelemetry: return &telemetryTable();
    case kBlockEnergy: return &energyTable();
    case kBlockSusi: return &susiTable();
    default: return nullptr;
    }
}

// Property, calls and counter flag keep their defaults, so an entry that is only filled shows a
// name and size and records nothing.
void fill(GroupEntry& e, const QString& name, qint64 byteCount)
{
    e.known = true;
    e.name = name;
    e.byteCount = byteCount;
    e.sizeText = SizeText(byteCount);
}

// An "Info" group opens the next legacy group; the other types join the one opened last. The
// legacy panel has five boxes; groups 5 to 7 are recorded but show nowhere.
GroupEntry legacyGroup(qint64 type, qint64 cv, qint64 rowIndex, const MfxBlockModel& model)
{
    GroupEntry e;
    const auto& starts = model.pLegacyGroupStartCV;
    // Stays -1 when no legacy group fits: every slot is taken for an Info, or none is open yet for
    // the other types.
    qint64 g = -1;
    if (type == 16) {
        // Slots holding -1 are free, and the first free one becomes the new group. With starts
        // 100, 120, -1, an Info gets slot 2, while a Flags group read at that moment joins slot 1.
        for (size_t i = 0; i < starts.size() && g < 0; ++i)
            if (starts[i] == -1)
                g = qint64(i);
    } else if (type >= 17 && type <= 20) {
        // Walks from the last slot down. The decrement sits in the condition because the index is
        // unsigned: the body sees size - 1 down to 0, and an empty array is never indexed.
        for (size_t i = starts.size(); i-- > 0 && g < 0;)
            if (starts[i] >= 0)
                g = qint64(i);
    } else {
        // Nothing is filled in yet, so a type outside 16 to 20 stays unknown.
        return e;
    }
    // These defaults are the values for Info; each case below overrides only what differs.
    qint64 firstRow = 0, byteCount = 1, labelKind = 0;
    switch (type) {
    case 16:
        fill(e, S("Info"), 1);
        break;
    case 17:
        fill(e, S("Flags"), 1);
        firstRow = 1;
        break;
    case 18:
        // Version 2 blocks widen the function group to eight bytes, but only for the groups near
        // the start of the block.
        byteCount = model.GetBlockVersion(kBlockLegacy) == 2 && rowIndex <= 16 ? 8 : 2;
        // In a version 2 block, row 16 gives 8 bytes and row 17 gives 2; a version 1 block gives 2
        // at any row.
        fill(e, S("Function"), byteCount);
        firstRow = 2;
        break;
    case 19:
        // The address labels differ per legacy group: Vmin/Vmax, addresses, CV numbers.
        fill(e, S("Address"), 4);
        // Group 0 gets label kind 1, group 1 gets 2, and so on. Speed below uses kind 1 in
        // whichever group it lies.
        firstRow = 3, byteCount = 4, labelKind = g + 1;
        break;
    case 20:
        fill(e, S("Speed"), 2);
        firstRow = 3, byteCount = 2, labelKind = 1;
        break;
    }
    // Without a slot the row still gets its name and size, but no CV is recorded and no panel call
    // made, so -1 never reaches the panel as a group number.
    if (g < 0)
        return e;
    // Only Info records a start. The later types of the group find their slot through it, so it
    // must be in the model before they are looked up.
    if (type == 16) {
        e.property = QStringLiteral("pLegacyGroupStartCV(%1)").arg(g);
        e.propertyValue = cv;
    }
    // These arguments are final values, as this entry does not pass through the placeholder loop
    // in LookupGroup.
    e.calls.push_back({PanelOp::Legacy, {g, cv, firstRow, firstRow, byteCount, labelKind}});
    return e;
}

// Version-1 sensor inputs are numbered and recorded, up to the four the input read can fetch.
GroupEntry sensorInput(qint64 cv, const MfxBlockModel& model)
{
    GroupEntry e;
    const qint64 counter = model.pOffsetSensorCVCounter;
    // The size is cast to a signed type so that a negative counter is not turned into a huge
    // unsigned number by the comparison.
    const bool inBounds = counter >= 0 && counter < qint64(model.pOffsetSensorCV.size());
    if (model.GetBlockVersion(kBlockInputs) >= 2) {
        fill(e, S("'Sound' Input v4"), 2);
        // The element at the counter is voided and the counter stays put, so further groups of
        // this type void the same element again.
        if (inBounds) {
            e.property = QStringLiteral("pOffsetSensorCV(%1)").arg(counter);
            e.propertyValue = -1;
        }
        return e;
    }
    // The name counts from 1, so counter 2 gives "Sensor 3". Once the array is full, a sensor is
    // still named but not recorded.
    fill(e, QStringLiteral("Sensor %1").arg(counter + 1), 1);
    if (inBounds) {
        e.property = QStringLiteral("pOffsetSensorCV(%1)").arg(counter);
        e.propertyValue = cv;
        // The model is const here, so the caller does the counting. Without it the next sensor
        // would overwrite this element.
        e.advanceSensorCounter = true;
    }
    return e;
}

}

// Only 1 gets the singular; 0 gives "0 Bytes". Unknown groups never come here, so their size text
// stays empty.
QString SizeText(qint64 byteCount)
{
    return byteCount == 1 ? QStringLiteral("1 Byte") : QStringLiteral("%1 Bytes").arg(byteCount);
}

// Only the digits are put in upper case, not the trailing h: 26 gives "26 (1Ah)".
QString TypeByteText(qint64 value)
{
    return QStringLiteral("%1 (%2h)").arg(value).arg(QString::number(value, 16).toUpper());
}

GroupEntry LookupGroup(qint64 block, qint64 type, qint64 cv, qint64 rowIndex, const MfxBlockModel& model)
{
    // Both special cases must come before the table search: the legacy block has no table, and the
    // inputs table has no row for type 18, so either would end as unknown.
    if (block == kBlockLegacy)
        return legacyGroup(type, cv, rowIndex, model);
    if (block == kBlockInputs && type == 18)
        return sensorInput(cv, model);

    GroupEntry e;
    const Table* table = tableOf(block);
    if (!table)
        return e;
    const qint64 version = model.GetBlockVersion(block);
    for (const Row& row : *table) {
        // Both bounds count as inside, so a row with 2 and 2 fits version 2 alone.
        if (row.type != type || version < row.minVersion || version > row.maxVersion)
            continue;
        fill(e, row.name, row.byteCount);
        e.nameIsVolumePhrase = block == kBlockSound && type == 16;
        if (row.property) {
            e.property = QString::fromLatin1(row.property);
            // Only the placeholder is replaced; a fixed -1 goes through unchanged and voids the
            // property.
            e.propertyValue = row.propertyValue == CV ? cv : row.propertyValue;
        }
        // Taken by value on purpose: the loop below overwrites arguments, and doing that in the
        // shared table would leave the first CV in place for every later lookup.
        for (PanelCall call : row.calls) {
            for (qint64& a : call.args) {
                // The else matters, as an argument is replaced at most once. For a block starting
                // at CV 300, an output at CV 302 gets 302 for CV and 2 for OUTPUT.
                if (a == CV)
                    a = cv;
                else if (a == OUTPUT)
                    a = cv - model.GetBlockStartCV(block);
            }
            e.calls.push_back(call);
        }
        // The first fitting row ends the search, so a second row for the same type and version
        // would have no effect.
        break;
    }
    return e;
}

// An empty result means there is nothing to set, both for type 23 and for bytes outside 16 to 27.
QString RootGroupProperty(qint64 type)
{
    switch (type) {
    case 16: return QStringLiteral("pRootProduktCV");
    case 17: return QStringLiteral("pRootProductionCV");
    case 18: return QStringLiteral("pRootBootcodeCV");
    case 19: return QStringLiteral("pRootApplcodeCV");
    case 20: return QStringLiteral("pRootProtocolCV");
    case 21: return QStringLiteral("pRootGroupCV");
    case 22: return QStringLiteral("pRootTargetCV");
    case 24: return QStringLiteral("pRootNameCV");
    case 25: return QStringLiteral("pRootUserCV");
    case 26: return QStringLiteral("pRootAuthCV");
    case 27: return QStringLiteral("pRootGPProductCV");
    default: return QString();  // 23, "Blocks", is found by its row
    }
}

QString RootGroupName(qint64 type)
{
    // Indexed by type minus 16, so the order is fixed: type 23 reads element 7, "Blocks". A new
    // name also needs the upper bound below raised.
    static const char* const names[] = {"Product", "Production", "Bootcode", "Applicationcode", "Protocol", "Group",
                                        "Target",  "Blocks",     "Name",     "User",            "Auth",     "Hardcode"};
    return type >= 16 && type <= 27 ? QString::fromLatin1(names[type - 16]) : QStringLiteral("unknown");
}

}
