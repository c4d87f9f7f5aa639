// A loopback command station for trying the program by hand:
//   station-sim [--udp PORT] [--tcp PORT] [--reply PORT] [--files DIR] [--capture LISTING]
//               [--sensor-every MS] [--mfx IMAGE]... [--devices] [--stray HEX]
//               [--stream-fault crc|short|byte] [--chunk BYTES]
// It answers pings and description queries, echoes commands and serves configuration files.
// With --stream-fault, the streams it serves carry a wrong CRC, announce half their length, or
// have one data byte changed.
// With --devices, a track box, a booster and a feedback module join the bus, with measured
// values that change every second. With --stray, the station misbehaves: on TCP it sends those
// bytes, which belong to no frame, just before every file it serves. With --chunk, everything it
// sends on TCP goes out that many bytes at a time, a millisecond apart, as a slow link hands it on.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "SimMfxDecoder.h"
#include "SimBusDevices.h"
#include "StationSim.h"

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"udp", "UDP port the station listens on (default 15731).", "port", "15731"});
    p.addOption({"tcp", "TCP port the station listens on (default 15731).", "port", "15731"});
    p.addOption({"reply", "UDP port the answers go to (default 15730).", "port", "15730"});
    p.addOption({"files", "Folder with configuration files to serve.", "dir"});
    p.addOption({"capture", "Frame listing whose recorded streams are replayed.", "file"});
    p.addOption({"sensor-every", "Send a sensor event every MS milliseconds.", "ms"});
    p.addOption({"mfx", "A simulated mfx decoder from a decoder image (JSON); may be repeated.", "file"});
    p.addOption({"devices", "Put measuring devices on the bus (their values change every second)."});
    p.addOption({"stray", "Bytes (hex) sent on TCP before every file served, as a faulty station does.", "hex"});
    p.addOption({"chunk", "Send on TCP this many bytes at a time, a millisecond apart.", "bytes"});
    p.addOption({"stream-fault", "Serve damaged streams: crc (a wrong CRC), short (half the length announced) or byte (one "
                 "data byte changed).",
                 "fault"});
    p.process(qapp);

    StationSim sim;
    if (!sim.start(quint16(p.value("udp").toUInt()), quint16(p.value("tcp").toUInt()))) {
        QTextStream(stderr) << "station-sim: cannot bind the ports\n";
        return 1;
    }
    sim.setUdpReplyPort(quint16(p.value("reply").toUInt()));
    if (p.isSet("files"))
        sim.setConfigFolder(p.value("files"));
    if (p.isSet("chunk"))
        sim.setTcpChunk(p.value("chunk").toInt());
    if (p.value("stream-fault") == QLatin1String("crc"))
        sim.streamFault = StationSim::StreamFault::WrongCrc;
    else if (p.value("stream-fault") == QLatin1String("short"))
        sim.streamFault = StationSim::StreamFault::ShortAnnounce;
    else if (p.value("stream-fault") == QLatin1String("byte"))
        sim.streamFault = StationSim::StreamFault::ChangedByte;
    if (p.isSet("capture"))
        sim.loadCaptureStreams(p.value("capture"));
    for (const QString& image : p.values("mfx")) {
        auto* decoder = new SimMfxDecoder(&sim);
        QString error;
        if (!decoder->loadImage(image, &error)) {
            QTextStream(stderr) << "station-sim: " << error << "\n";
            return 1;
        }
        decoder->attach(sim);
    }
    const QByteArray stray = QByteArray::fromHex(p.value("stray").toLatin1());
    if (!stray.isEmpty())
        sim.addHandler([stray](StationSim& s, const QByteArray& f, StationSim::Transport from) {
            if (from == StationSim::Transport::Tcp && quint8(f[1]) == 0x40)
                s.sendTcpBytes(stray);
            return false;
        });
    SimBusDevices devices(sim);
    if (p.isSet("devices"))
        devices.startChanging(1000);
    else
        devices.devices.clear();
    QTextStream out(stdout);
    out << "station-sim on 127.0.0.1: UDP " << sim.udpPort() << ", TCP " << sim.tcpPort() << ", answers to UDP "
        << p.value("reply") << Qt::endl;
    QObject::connect(&sim, &StationSim::frameReceived, [&out](const QByteArray& f, StationSim::Transport t) {
        out << (t == StationSim::Transport::Tcp ? "tcp " : "udp ") << f.toHex(' ') << Qt::endl;
    });
    QTimer sensors;
    bool state = false;
    if (p.isSet("sensor-every")) {
        QObject::connect(&sensors, &QTimer::timeout, [&] {
            state = !state;
            sim.sendSensorEvent(0, 1, !state, state, StationSim::Transport::Tcp);
            sim.sendSensorEvent(0, 1, !state, state, StationSim::Transport::Udp);
        });
        sensors.start(p.value("sensor-every").toInt());
    }
    return qapp.exec();
}
