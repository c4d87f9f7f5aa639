/*
 * Turns the station's JSON device list into pairs of name and path. ReadStorageMedia brings the
 * bytes to UTF-8, parses them and passes every device, grouped or standing alone, to readDevice,
 * which keeps those of type 65280 that yield both a name and a path. The helpers report a missing
 * member as the text kError, so a device whose name or path really is "error" is dropped too.
 */
#include "setup/StationDevices.h"

#include <QStringDecoder>
#include <nlohmann/json.hpp>

#include "common/JsonReading.h"

namespace stationdevices {
namespace {
using Json = jsonreading::Json;

const QString kError = QStringLiteral("error");

// Values are compared as the station writes them: "65280" and 65280 read alike.
QString textOf(const Json& v)
{
    // dump() would leave the quotes around a string, and "65280" would then not match 65280.
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

QString readKey(const Json& device, const char* key)
{
    const auto it = device.find(key);
    return it == device.end() ? kError : textOf(*it);
}

// The mount point of a medium that lists partitions: the first partition's, else the device path.
// An empty result means the device gives no row.
QString partitionPath(const Json& device, const QString& devicePath)
{
    const auto table = device.find("partitionTable");
    if (table == device.end())
        return QString();
    // kError as the path makes readDevice drop the device.
    if (table->is_null())
        return kError;
    if (table->is_object())
        return devicePath;
    if (!table->is_array())
        return QString();
    // The first object decides even without a mount point, which drops the device; an empty array
    // falls back to the device path.
    for (const Json& element : *table) {
        if (element.is_object())
            return readKey(element, "mountpoint");
    }
    return devicePath;
}

void readDevice(const Json& device, QVector<StorageMedium>* out)
{
    if (!device.is_object())
        return;
    QString type = readKey(device, "_typ");
    if (type == kError)
        type = readKey(device, "typ");
    if (type != QLatin1String("65280"))
        return;
    QString name = readKey(device, "_name");
    if (name == kError)
        name = readKey(device, "name");
    const QString devicePath = readKey(device, "devicePath");
    const QString path = devicePath != kError ? partitionPath(device, devicePath) : readKey(device, "path");
    if (name == kError || path == kError || path.isEmpty())
        return;
    out->append({name, path});
}

QByteArray asUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() does its work on conversion to QString, so the text must exist before hasError() is
    // asked.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return bytes;
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252.decode(bytes)).toUtf8() : QString::fromLatin1(bytes).toUtf8();
}
}

bool ReadStorageMedia(const QByteArray& reply, QVector<StorageMedium>* out)
{
    const QByteArray text = asUtf8(reply);
    const Json doc = jsonreading::Parse(std::string_view(text.constData(), size_t(text.size())));
    if (!doc.is_object() || doc.contains("error"))
        return false;
    for (const auto& member : doc.items()) {
        const Json& value = member.value();
        // The station groups its devices by kind, each kind an array of devices.
        if (value.is_array()) {
            for (const Json& device : value)
                readDevice(device, out);
        } else {
            readDevice(value, out);
        }
    }
    return true;
}
}
