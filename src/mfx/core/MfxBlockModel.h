#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

// What the mfx window has learnt about the structure of the decoder being read: where each of the
// 14 block kinds lies and how it is divided, the root range, and for every kind of group the CV
// at which the scan found it (the area CV properties). Everything is a plain public member so the
// reply router and the panels compare and read them directly; the block table goes through its
// accessors, which answer neutral values for a block index outside 0 to 13.
namespace mfx {

// Block indexes, in the order of the block table.
enum BlockIndex : qint64 {
    kBlockMotor = 0,
    kBlockLegacy = 1,
    kBlockMisc = 2,
    kBlockSound = 3,
    kBlockMapping = 4,
    kBlockFuncSet = 5,
    kBlockInputs = 6,
    kBlockOutputs = 7,
    kBlockSimulation = 8,
    kBlockSignal = 9,
    kBlockServo = 10,
    kBlockTelemetry = 11,
    kBlockEnergy = 12,
    kBlockSusi = 13,
};
constexpr qint64 kBlockKinds = 14;

// A CV number is 10 bits on the wire: nothing above this is ever requested.
constexpr qint64 kMaxCV = 1023;

// The area CV properties that are single values, all reset to -1. One list, so the reset, the
// lookup by name and the members cannot drift apart. pSoundModeDieselOrSteam is not a CV but
// shares the reset.
#define MFX_AREA_CV_PROPERTIES(X)                                                                     \
    X(pRootProduktCV) X(pRootProductionCV) X(pRootBootcodeCV) X(pRootApplcodeCV) X(pRootProtocolCV)   \
    X(pRootGroupCV) X(pRootAuthCV) X(pRootGPProductCV) X(pRootNameCV) X(pRootUserCV) X(pRootTargetCV) \
    X(pMotorTypeCV) X(pMotorPWMCV) X(pMotorXcelCV) X(pMotorTrimCV) X(pMotorControlCV) X(pMotorBrakeCV) \
    X(pMotorSpeedTableCV) X(pMotorGearCV) X(pMotorDirectionCV) X(pMotorReglerAnalogCV)                \
    X(pMotorReglerTypCV) X(pMotorExtendedCV) X(pMotorDistanceCV) X(pMotor1ECV)                        \
    X(pMotorBrakeDistanceCV) X(pMotorBrakeABCCV) X(pMotorBrakeSXCV) X(pMotorControlInfoMTCV)          \
    X(pMiscPersistenceCV) X(pMiscPreserveCV) X(pMiscPorts1CV) X(pMiscPorts2CV) X(pMiscPorts3CV)       \
    X(pMiscPorts4CV) X(pMiscOCinfoCV) X(pMiscOCTresholdCV) X(pMiscPortsOCErrorInfoCV)                 \
    X(pSoundModeCV) X(pSoundRandomCV) X(pSoundMysteryCV) X(pSoundEqualizerCV) X(pSoundSyncroPantoCV)  \
    X(pSoundSyncroLastCV) X(pSoundBandwidthBrakesoundCV) X(pSoundAuslaufkorrCV)                       \
    X(pSoundStatusMultiCV) X(pSoundVolumeCV) X(pSoundSpeedCV) X(pSoundBrakeCV)                        \
    X(pSoundModeDieselOrSteam)                                                                        \
    X(pOffsetFuncSetCV) X(pOffsetFuncCmdAnalogCV) X(pOffsetDriveCV) X(pOffsetStandCV)                 \
    X(pSpieleweltSimFahrdauerCV) X(pSpieleweltSimFahrpulttypCV) X(pSpieleweltSimFuelActualCV)         \
    X(pSpieleweltSimFuelCapacityCV) X(pSpieleweltSimFuelFaktorCV) X(pSpieleweltSimFuelIntervallCV)    \
    X(pSpieleweltSimGearCV) X(pSpieleweltSimLastCV) X(pSpieleweltSimNotlaufgeschwindigkeitCV)         \
    X(pSpieleweltSimNotlaufschwelleCV) X(pSpieleweltSimPlusModeCV) X(pSpieleweltSimWegstreckeCV)      \
    X(pSemaphoreKonfigAddrCV) X(pSemaphoreKonfigSubAddrCV) X(pSemaphoreKonfigVorsignalAddrCV)         \
    X(pSemaphoreKonfigMastTypCV) X(pSemaphoreKonfigKonfigurationCV) X(pSemaphoreKonfigFlagsCV)        \
    X(pSemaphoreKonfigBewegungCV) X(pSemaphoreKonfigLEDPWMCV) X(pSemaphoreKonfigFluegelOffsetCV)      \
    X(pSemaphoreKonfigFluegelKalibrCV) X(pSemaphoreKonfigModusPresetM83CV)                            \
    X(pSemaphoreKonfigDrehscheibeAnschluesseCV) X(pSemaphoreKonfigDrehscheibePositionCV)              \
    X(pSemaphoreServoStuetzProIntCV)                                                                  \
    X(pTelemetryBetriebsdauerCV) X(pTelemetryFahrdauerCV) X(pTelemetryWegstreckeCV)                   \
    X(pTelemetryEmpfangsfehlerCV)                                                                     \
    X(pEnergyConfigFlagsCV) X(pEnergyWegeCV) X(pEnergyZeitenCV) X(pEnergyFaktorCV) X(pEnergyWaitCV)   \
    X(pSusiTeilnehmerNrCV) X(pSusiCV1020CV) X(pSusiCV1021CV)                                          \
    X(pTimerLine1CV) X(pRandomLine1CV)

class MfxBlockModel {
public:
    // Starts in the reset state; the window resets again before every structure read.
    MfxBlockModel() { InitPrivateM4CVProperties(); }

    // --- block table (block index 0 to 13; any other index reads neutral and writes nothing) ---
    qint64 GetBlockStartCV(qint64 type) const;     // -1 outside
    void SetBlockStartCV(qint64 type, qint64 cv);
    qint64 GetBlockCount(qint64 type) const;       // 0 outside
    void SetBlockCount(qint64 type, qint64 count);
    qint64 GetBlockGroupSize(qint64 type) const;   // 0 outside
    void SetBlockGroupSize(qint64 type, qint64 size);
    qint64 GetBlockVersion(qint64 type) const;     // 1 outside
    void SetBlockVersion(qint64 type, qint64 version);
    // start < cv <= start + count: the block's description CV itself is not in the range.
    bool IsInBlockRange(qint64 type, qint64 cv) const;
    // cv >= start + count; asked for a CV in the range, true only for the block's last CV.
    bool IsBeyondBlockRange(qint64 type, qint64 cv) const;
    // The first five hex digits of a block description of that kind ("01050" for the motor).
    static QString GetBlockIdentifyString(qint64 type);
    // Legacy only: frees every legacy group start CV.
    void SetBlockGroupCVInit(qint64 type);
    // The block index whose identify string begins `descriptionText`, -1 for none.
    static qint64 BlockIndexOfDescription(const QString& descriptionText);

    // The count a block may have so that its last CV stays addressable: decoder data can place a
    // block anywhere, but no CV above kMaxCV exists on the wire. Never negative.
    static qint64 ClampedBlockCount(qint64 start, qint64 count);

    // Every block absent, every area CV property -1, the sensor counter 0, the root range 0/0.
    // The structure-read state (pWaitingForThisCVBlockDescription, pIdentifiedRootGroupOffsetCV)
    // is left as it is.
    void InitPrivateM4CVProperties();

    // An area CV property by its name ("pMotorTypeCV"), or an element of an array property by
    // "pSusiSlaveCV(1)"; nullptr for a name that is none of them. For diagnostics and tests.
    qint64* areaProperty(const QString& name);
    const qint64* areaProperty(const QString& name) const;
    // The names of the single-value properties, in declaration order.
    static const QStringList& areaPropertyNames();

    // --- block table storage: 16 elements, only 0 to 13 used ----------------------------------
    std::array<qint64, 16> pM4BlockStartCV{};
    std::array<qint64, 16> pM4BlockCount{};
    std::array<qint64, 16> pM4BlockGroupSize{};
    std::array<qint64, 16> pM4BlockVersionType{};

    // --- area CV properties --------------------------------------------------------------------
#define MFX_DECLARE_PROPERTY(name) qint64 name = -1;
    MFX_AREA_CV_PROPERTIES(MFX_DECLARE_PROPERTY)
#undef MFX_DECLARE_PROPERTY

    // Start CVs of the legacy groups found, in the order the "Info" groups came; -1 free.
    std::array<qint64, 8> pLegacyGroupStartCV{};
    // Sensor input groups in the order found; the counter says how many are recorded.
    std::array<qint64, 4> pOffsetSensorCV{};
    qint64 pOffsetSensorCVCounter = 0;
    // Servo left (0) and right (1).
    std::array<qint64, 2> pSemaphoreServoServoCV{};
    // SUSI slave n in element n (1 to 3); element 0 stays -1.
    std::array<qint64, 4> pSusiSlaveCV{};

    // --- root range and structure-read state -----------------------------------------------------
    qint64 pRootBlockStartCV = 0;
    qint64 pRootBlockCount = 0;
    qint64 pWaitingForThisCVBlockDescription = -1;
    qint64 pIdentifiedRootGroupOffsetCV = -1;

    bool IsInRootRange(qint64 cv) const { return pRootBlockStartCV < cv && cv <= pRootBlockStartCV + pRootBlockCount; }
};

}
