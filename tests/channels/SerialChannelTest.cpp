#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "PtyPair.h"
#include "TestSupport.h"
#include "app/Settings.h"
#include "channels/AppConnection.h"
#include "channels/SerialCU.h"
#include "platform/SystemInfo.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// The serial channel on one end of a socat pty pair; the test plays the adapter on the other.
class SerialChannelTest : public ::testing::Test {
protected:
    testsupport::ClosesItsWindows closesItsWindows_;
    void SetUp() override
    {
        resetConnectionSettings();
        ASSERT_TRUE(pty.start()) << "socat did not start";
        names = {pty.first()};
        SystemInfo::setSerialPortNamesForTest(&names);
        adapter.setPortName(pty.second());
        ASSERT_TRUE(adapter.open(QIODevice::ReadWrite));
        AppSettings& a = settings();
        a.gComPort = 0;
        a.gDevice = 9;
        a.gUseEthernet = false;
        connection().ReserveSerialDeviceInRAM();
        serial = connection().gSerialDevice;
        testsupport::clearTrafficLog();
    }
    void TearDown() override
    {
        serial->close();
        adapter.close();
        SystemInfo::setSerialPortNamesForTest(nullptr);
    }
    QByteArray readAdapter(int n)
    {
        QByteArray got;
        for (int i = 0; i < 100 && got.size() < n; ++i)
            if (adapter.waitForReadyRead(50) || adapter.bytesAvailable())
                got += adapter.readAll();
        return got;
    }

    PtyPair pty;
    QStringList names;
    QSerialPort adapter;
    SerialCU* serial = nullptr;
};

TEST_F(SerialChannelTest, OpeningAppliesLineSettingsAndBootsTheBus)
{
    connection().SetTheSerialPortAccordingToGlobalProperties();
    ASSERT_TRUE(serial->IsOpened());
    EXPECT_EQ(serial->baudRate(), 500000);
    EXPECT_EQ(serial->dataBits(), QSerialPort::Data8);
    EXPECT_EQ(serial->parity(), QSerialPort::NoParity);
    EXPECT_EQ(serial->stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(serial->flowControl(), QSerialPort::NoFlowControl);
    EXPECT_EQ(readAdapter(13), serial->myCAN->BootloaderCANResetAllDevices());

    serial->InitAnyPort(14, 2, 2, 0, 9);
    EXPECT_EQ(serial->baudRate(), 115200);
    EXPECT_EQ(serial->dataBits(), QSerialPort::Data7);
    EXPECT_EQ(serial->parity(), QSerialPort::EvenParity);
    EXPECT_EQ(serial->stopBits(), QSerialPort::OneStop);
}

TEST_F(SerialChannelTest, NoPortSelectedIsAPortError)
{
    serial->SetPort(-1);
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
    serial->InitAnyPort(17, 3, 0, 2, 9);
    EXPECT_FALSE(serial->IsOpened());
    EXPECT_FALSE(serial->CheckPort());
    testsupport::clearShown();
    serial->SetPort(1);
    EXPECT_EQ(testsupport::shownMessages(), QStringList({"SetPort: port number out of range."}));
    testsupport::clearShown();
}

TEST_F(SerialChannelTest, FramesAreWrittenAndReceivedAcrossReads)
{
    settings().gSyntaxCS2AutomaticBootAfterInit = false;
    connection().SetTheSerialPortAccordingToGlobalProperties();
    settings().gSyntaxCS2AutomaticBootAfterInit = true;
    auto* rec = new RecordingCAN();
    rec->Init();
    serial->myCAN.reset(rec);

    const QByteArray speed = rec->LokBefehl(0x4006, 40);
    serial->LokBefehlCCSchnitte2speed(0x4006, 40);
    EXPECT_EQ(readAdapter(13), speed);
    EXPECT_EQ(testsupport::trafficLogTexts(), QStringList({QStringLiteral("out: ") + AppConnection::gmConvertToCANviewString(speed)}));

    const QByteArray two = hex("0031bb78084354 3bee022bffff") + hex("00000300050000000001000000");
    adapter.write(two.left(20));
    adapter.flush();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 1; }, 3000));
    adapter.write(two.mid(20));
    adapter.flush();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 2; }, 3000));
    EXPECT_EQ(rec->parsed[0], two.left(13));
    EXPECT_EQ(rec->parsed[1], two.mid(13));
}

TEST_F(SerialChannelTest, FramesReachAHandlerThatWaitsInOrder)
{
    settings().gSyntaxCS2AutomaticBootAfterInit = false;
    connection().SetTheSerialPortAccordingToGlobalProperties();
    settings().gSyntaxCS2AutomaticBootAfterInit = true;
    auto* rec = new WaitingCAN();
    rec->Init();
    serial->myCAN.reset(rec);
    const QList<QByteArray> f = threeFrames();
    rec->whileWaiting = [&] {
        if (!testsupport::waitUntil([&] { return rec->parsed.size() == 2; }, 3000))
            return;
        adapter.write(f[2]);
        adapter.flush();
        testsupport::waitUntil([&] { return rec->parsed.size() == 3; }, 3000);
    };
    adapter.write(f[0] + f[1]);
    adapter.flush();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rec->parsed.size() == 3 && !rec->waiting; }, 5000));
    EXPECT_EQ(rec->parsed, f);
    EXPECT_EQ(rec->parsedWhileWaiting, 2);
}

TEST_F(SerialChannelTest, RawBytesGoOutOneByOne)
{
    connection().SetTheSerialPortAccordingToGlobalProperties();
    readAdapter(13);
    settings().gDevice = 13;   // not the adapter's own device value: raw bytes are written byte by byte
    connection().ChangeDeviceSendRawString(hex("b00120"));
    EXPECT_EQ(readAdapter(3), hex("b00120"));
}

TEST_F(SerialChannelTest, FrameRefusedByTheHandshakeIsLoggedAsFailed)
{
    settings().gComCTS = true;
    settings().gComInitByBreak = false;
    connection().SetTheSerialPortAccordingToGlobalProperties();
    settings().gComInitByBreak = true;
    ASSERT_TRUE(serial->IsOpened());
    if (serial->flowControl() != QSerialPort::HardwareControl
        || (serial->pinoutSignals() & QSerialPort::ClearToSendSignal))
        GTEST_SKIP() << "this pty reports clear-to-send";
    testsupport::clearTrafficLog();
    serial->NotHaltCCSchnitte2();
    const QStringList rows = testsupport::trafficLogTexts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("sending failed - CTS inactive"))) << rows[0].toStdString();
    adapter.waitForReadyRead(100);
    EXPECT_EQ(adapter.bytesAvailable(), 0);
}
}
