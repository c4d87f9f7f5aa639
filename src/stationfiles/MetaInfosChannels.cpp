/*
 * Links loco-information requests to the Ethernet, broadcast and serial devices through three
 * small adapters stored in the hand-off registry. The adapters keep no device pointer of their
 * own: they read the current one from app() at each call, so they can be registered before the
 * devices exist. While a device pointer is null, its adapter answers false to CheckPort and lets a
 * request pass without effect.
 */
#include "stationfiles/MetaInfosChannels.h"

#include "app/App.h"
#include "channels/BroadcastCU.h"
#include "channels/EthernetCU.h"
#include "channels/SerialCU.h"
#include "stationfiles/MetaInfosHandOff.h"

namespace metainfos {
namespace {
class EthernetLokinfo : public LokinfoChannel {
public:
    bool CheckPort() override { return app().gEthernetDevice && app().gEthernetDevice->CheckPort(); }
    void GetConfigLokinfoFromDevice(const QString& name, qint64 syntax) override
    {
        if (app().gEthernetDevice)
            app().gEthernetDevice->GetConfigLokinfoFromDevice(name, syntax);
    }
};

class BroadcastLokinfo : public LokinfoChannel {
public:
    bool CheckPort() override
    {
        return app().gBroadcastOutDevice && app().gBroadcastOutDevice->CheckPort();
    }
    void GetConfigLokinfoFromDevice(const QString& name, qint64 syntax) override
    {
        if (app().gBroadcastOutDevice)
            app().gBroadcastOutDevice->GetConfigLokinfoFromDevice(name, syntax);
    }
};

class SerialLokinfo : public LokinfoChannel {
public:
    bool CheckPort() override { return app().gSerialDevice && app().gSerialDevice->CheckPort(); }
    // The syntax argument is dropped here, since the serial request takes the name alone.
    void GetConfigLokinfoFromDevice(const QString& name, qint64) override
    {
        if (app().gSerialDevice)
            app().gSerialDevice->GetConfigLokinfoFromDeviceCCSchnitte2(name);
    }
};
}

void InstallChannelLinks()
{
    // Static because the registry stores bare addresses, which must outlive this call; calling
    // again stores the same three.
    static EthernetLokinfo ethernet;
    static BroadcastLokinfo broadcast;
    static SerialLokinfo serial;
    registry().ethernet = &ethernet;
    registry().broadcast = &broadcast;
    registry().serial = &serial;
}
}
