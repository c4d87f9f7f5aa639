#include <gtest/gtest.h>

#include "mfx/core/MfxBlockModel.h"

#include <limits>

using namespace mfx;

TEST(MfxBlockModel, RangeAndEndTests)
{
    MfxBlockModel m;
    m.SetBlockStartCV(kBlockSound, 100);
    m.SetBlockCount(kBlockSound, 20);
    struct Case {
        qint64 cv;
        bool in, beyond;
    };
    // The description CV itself is outside; the last CV is start + count.
    const Case cases[] = {{99, false, false}, {100, false, false}, {101, true, false},
                          {119, true, false}, {120, true, true},   {121, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.IsInBlockRange(kBlockSound, c.cv), c.in) << c.cv;
        EXPECT_EQ(m.IsBeyondBlockRange(kBlockSound, c.cv), c.beyond) << c.cv;
    }

    // An absent block (the reset state) takes no CV and counts as ended for every CV from -1 on.
    for (qint64 cv : {-1, 0, 1, 500, 1023}) {
        EXPECT_FALSE(m.IsInBlockRange(kBlockMotor, cv)) << cv;
        EXPECT_TRUE(m.IsBeyondBlockRange(kBlockMotor, cv)) << cv;
    }

    // Values stored unchecked must not overflow the tests.
    m.SetBlockStartCV(kBlockSusi, std::numeric_limits<qint64>::max());
    m.SetBlockCount(kBlockSusi, std::numeric_limits<qint64>::max());
    EXPECT_FALSE(m.IsInBlockRange(kBlockSusi, 5));
    EXPECT_FALSE(m.IsBeyondBlockRange(kBlockSusi, 5));
    m.SetBlockCount(kBlockSusi, 1);
    EXPECT_FALSE(m.IsBeyondBlockRange(kBlockSusi, 5));
}

TEST(MfxBlockModel, OutOfRangeIndexesAnswerNeutralAndWriteNothing)
{
    MfxBlockModel m;
    for (qint64 type : {qint64(-1), qint64(14), qint64(15), qint64(99), std::numeric_limits<qint64>::min()}) {
        m.SetBlockStartCV(type, 5);
        m.SetBlockCount(type, 7);
        m.SetBlockGroupSize(type, 3);
        m.SetBlockVersion(type, 2);
        EXPECT_EQ(m.GetBlockStartCV(type), -1) << type;
        EXPECT_EQ(m.GetBlockCount(type), 0) << type;
        EXPECT_EQ(m.GetBlockGroupSize(type), 0) << type;
        EXPECT_EQ(m.GetBlockVersion(type), 1) << type;
        EXPECT_EQ(m.GetBlockIdentifyString(type), QString()) << type;
        EXPECT_FALSE(m.IsInBlockRange(type, 6)) << type;
        EXPECT_FALSE(m.IsBeyondBlockRange(type, 6)) << type;
    }
    // The spare elements 14 and 15 of the storage are never touched.
    EXPECT_EQ(m.pM4BlockStartCV[14], 0);
    EXPECT_EQ(m.pM4BlockCount[15], 0);
    EXPECT_EQ(m.pM4BlockVersionType[14], 0);
}

TEST(MfxBlockModel, IdentifyStringsAndDescriptions)
{
    const char* expected[] = {"01050", "01070", "01090", "01080", "01040", "01020", "01030",
                              "01060", "010A0", "010B0", "010C0", "010D0", "010E0", "010F0"};
    for (qint64 k = 0; k < kBlockKinds; ++k) {
        EXPECT_EQ(MfxBlockModel::GetBlockIdentifyString(k), QLatin1String(expected[k])) << k;
        // A description text is the identify string, the version digit and more hex pairs.
        EXPECT_EQ(MfxBlockModel::BlockIndexOfDescription(QLatin1String(expected[k]) + QStringLiteral("2100804")), k);
    }
    EXPECT_EQ(MfxBlockModel::BlockIndexOfDescription(QStringLiteral("01100")), -1);
    EXPECT_EQ(MfxBlockModel::BlockIndexOfDescription(QStringLiteral("0105")), -1);
    EXPECT_EQ(MfxBlockModel::BlockIndexOfDescription(QString()), -1);
}

TEST(MfxBlockModel, LegacyGroupReset)
{
    MfxBlockModel m;
    m.pLegacyGroupStartCV.fill(40);
    m.SetBlockGroupCVInit(kBlockMotor);
    m.SetBlockGroupCVInit(-1);
    for (qint64 v : m.pLegacyGroupStartCV)
        EXPECT_EQ(v, 40);
    m.SetBlockGroupCVInit(kBlockLegacy);
    for (qint64 v : m.pLegacyGroupStartCV)
        EXPECT_EQ(v, -1);
}

TEST(MfxBlockModel, ResetClearsEverythingButTheReadState)
{
    MfxBlockModel m;
    for (qint64 k = 0; k < kBlockKinds; ++k) {
        m.SetBlockStartCV(k, 10 * k + 3);
        m.SetBlockCount(k, 9);
        m.SetBlockGroupSize(k, 3);
        m.SetBlockVersion(k, 2);
    }
    for (const QString& name : MfxBlockModel::areaPropertyNames())
        *m.areaProperty(name) = 77;
    m.pLegacyGroupStartCV.fill(5);
    m.pOffsetSensorCV.fill(5);
    m.pSemaphoreServoServoCV.fill(5);
    m.pSusiSlaveCV.fill(5);
    m.pOffsetSensorCVCounter = 3;
    m.pRootBlockStartCV = 4;
    m.pRootBlockCount = 12;
    m.pWaitingForThisCVBlockDescription = 60;
    m.pIdentifiedRootGroupOffsetCV = 8;

    m.InitPrivateM4CVProperties();

    for (qint64 k = 0; k < kBlockKinds; ++k) {
        EXPECT_EQ(m.GetBlockStartCV(k), -1);
        EXPECT_EQ(m.GetBlockCount(k), 0);
        EXPECT_EQ(m.GetBlockGroupSize(k), 0);
        EXPECT_EQ(m.GetBlockVersion(k), 1);
    }
    for (const QString& name : MfxBlockModel::areaPropertyNames())
        EXPECT_EQ(*m.areaProperty(name), -1) << name.toStdString();
    for (const auto* a : {&m.pOffsetSensorCV, &m.pSusiSlaveCV})
        for (qint64 v : *a)
            EXPECT_EQ(v, -1);
    for (qint64 v : m.pLegacyGroupStartCV)
        EXPECT_EQ(v, -1);
    for (qint64 v : m.pSemaphoreServoServoCV)
        EXPECT_EQ(v, -1);
    EXPECT_EQ(m.pOffsetSensorCVCounter, 0);
    EXPECT_EQ(m.pRootBlockStartCV, 0);
    EXPECT_EQ(m.pRootBlockCount, 0);
    EXPECT_EQ(m.pWaitingForThisCVBlockDescription, 60);
    EXPECT_EQ(m.pIdentifiedRootGroupOffsetCV, 8);
}

TEST(MfxBlockModel, PropertiesByName)
{
    MfxBlockModel m;
    EXPECT_EQ(m.areaProperty(QStringLiteral("pMotorBrakeCV")), &m.pMotorBrakeCV);
    EXPECT_EQ(m.areaProperty(QStringLiteral("pSusiSlaveCV(3)")), &m.pSusiSlaveCV[3]);
    EXPECT_EQ(m.areaProperty(QStringLiteral("pLegacyGroupStartCV(7)")), &m.pLegacyGroupStartCV[7]);
    for (const char* bad : {"pSusiSlaveCV(4)", "pSemaphoreServoServoCV(-1)", "pSusiSlaveCV(x)", "pNothingCV", "pSusiSlaveCV(1"})
        EXPECT_EQ(m.areaProperty(QLatin1String(bad)), nullptr) << bad;
}

TEST(MfxBlockModel, ClampedBlockCountKeepsTheLastCVAddressable)
{
    struct Case {
        qint64 start, count, clamped;
    };
    const Case cases[] = {{100, 20, 20}, {1000, 23, 23}, {1000, 24, 23}, {1020, 65025, 3},
                          {1023, 5, 0},  {2000, 5, 0},   {100, 0, 0},    {100, -4, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MfxBlockModel::ClampedBlockCount(c.start, c.count), c.clamped) << c.start << " " << c.count;
}
