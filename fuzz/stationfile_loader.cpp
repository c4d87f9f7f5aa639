// Feeds arbitrary bytes through everything a station file meets on its way in and out:
// decoding, table set-up, loading, writing the whole file and every single entry.
#include <QBuffer>
#include <cstddef>
#include <cstdint>

#include "base/BaseSettings.h"
#include "stationformat/StationFileReader.h"
#include "stationformat/StationFileWriter.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BaseSettings settings;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = stationtext::DecodeStationBytes(bytes);
    // Vary the settings that change the loader's road, from the first byte.
    settings.gMetaAddGleisBildCoords = size > 0 && (data[0] & 1);
    settings.gMetaColumnPrefillWithExtDefaults = size > 0 && (data[0] & 2);
    StationTable table;
    const QString kind = stationreader::Analyze60214File(settings, text, table);
    if (kind.isEmpty())
        return 0;
    stationreader::Load60213File(settings, table, text, kind);
    table.thisFileType = kind;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    stationwriter::Save60213File(settings, table, &out, kind);
    // Opening loads from the bytes themselves: the same table as from the decoded text. Values
    // whose bytes are no UTF-8 are written back in those bytes, so only a file that is UTF-8
    // throughout must come out byte for byte as from the text; any file must read back as it.
    StationTable fromBytes;
    if (stationreader::Analyze60214File(settings, bytes, fromBytes) != kind)
        __builtin_trap();
    stationreader::Load60213File(settings, fromBytes, bytes, kind);
    fromBytes.thisFileType = kind;
    QBuffer outFromBytes;
    outFromBytes.open(QIODevice::WriteOnly);
    stationwriter::Save60213File(settings, fromBytes, &outFromBytes, kind);
    const bool utf8 = text.toUtf8() == bytes;
    if (utf8 ? outFromBytes.data() != out.data()
             : stationtext::DecodeStationBytes(outFromBytes.data()) != stationtext::DecodeStationBytes(out.data()))
        __builtin_trap();
    for (int row = 0; row < table.RowCount(); ++row)
        stationwriter::Save60213Entry(settings, table, row, kind);
    // What was written must read back to a table of the same kind.
    StationTable again;
    const QString text2 = stationtext::DecodeStationBytes(out.data());
    if (stationreader::Analyze60214File(settings, text2, again) != kind)
        __builtin_trap();
    return 0;
}
