// Links the mfx decoder logic with nothing but its own library, so a dependency on the windows,
// the channels or the application object fails the build here, and runs a read start against a
// link that sends nothing: without a channel the logic reports, it does not crash.
#include <QCoreApplication>

#include "base/BaseSettings.h"
#include "mfx/core/MfxLink.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxTransfer.h"
#include "mfx/core/MfxWritePlans.h"

namespace {
struct NoLink : mfx::MfxLink {
    bool ReadBytes(qint64, qint64, qint64, qint64, const BeforeSend&) override { return false; }
    bool ReadBlockDescription(qint64, qint64, const BeforeSend&) override { return false; }
    bool ReadSpeedTable(qint64, qint64, const BeforeSend&) override { return false; }
    bool AccessoryWakeUp(const BeforeSend&) override { return false; }
    bool WriteByte(qint64, qint64, qint64, qint64, const BeforeSend&) override { return false; }
};
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BaseSettings store;
    setBaseSettingsStore(&store);
    NoLink link;
    mfx::MfxStructureRead core(link);
    mfx::MfxTransfer transfer(core, link);
    mfx::MfxWritePlans plans(core, transfer);
    core.DetectDeviceConnected();
    core.addressText = QStringLiteral("16389");
    transfer.SendSingleCVMFXValue(20, 1, 7);
    setBaseSettingsStore(nullptr);
    return 0;
}
