/*
 * Joins the program's serial channel to a pseudo-terminal pair so that a test can play the
 * adapter. plugIn comes first, since it starts the pair and lists the port; openChannel then
 * chooses that port in the settings and opens the program's side.
 */
#include "SerialLine.h"

#include "channels/SerialCU.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"
#include "platform/SystemInfo.h"

namespace testsupport {

SerialLine::~SerialLine()
{
    close();
}

::testing::AssertionResult SerialLine::plugIn()
{
    if (!pty_.start())
        return ::testing::AssertionFailure() << "socat did not start";
    names_ = {pty_.first()};
    // The address of a member is handed over here; close() passes null before that member is
    // destroyed.
    SystemInfo::setSerialPortNamesForTest(&names_);
    listed_ = true;
    far_.setPortName(pty_.second());
    if (!far_.open(QIODevice::ReadWrite))
        return ::testing::AssertionFailure() << "the far end " << pty_.second().toStdString() << " did not open";
    return ::testing::AssertionSuccess();
}

SerialCU* SerialLine::chooseChannel()
{
    AppSettings& a = settings();
    a.gDevice = 9;
    a.gComPort = 0;
    a.gUseEthernet = false;
    connection().ReserveSerialDeviceInRAM();
    return connection().gSerialDevice;
}

::testing::AssertionResult SerialLine::openChannel()
{
    SerialCU* serial = chooseChannel();
    openSerialWithoutBoot();
    if (!serial->CheckPort())
        return ::testing::AssertionFailure() << "the program's side " << pty_.first().toStdString() << " did not open";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SerialLine::replug()
{
    if (connection().gSerialDevice)
        connection().gSerialDevice->close();
    far_.close();
    pty_.stop();
    // The new pair may get other device names, so the port list and the far end are set up afresh.
    return plugIn();
}

void SerialLine::close()
{
    // Nothing to undo before plugIn has listed a port or after an earlier close, so the destructor
    // can call this again.
    if (!listed_)
        return;
    if (connection().gSerialDevice)
        connection().gSerialDevice->close();
    far_.close();
    SystemInfo::setSerialPortNamesForTest(nullptr);
    listed_ = false;
}

void openSerialWithoutBoot()
{
    AppSettings& a = settings();
    const bool boot = a.gSyntaxCS2AutomaticBootAfterInit;
    a.gSyntaxCS2AutomaticBootAfterInit = false;
    connection().SetTheSerialPortAccordingToGlobalProperties();
    a.gSyntaxCS2AutomaticBootAfterInit = boot;
}
}
