// Station answers and files reach these readers unchecked: none may crash, hang or grow
// without bound, whatever the bytes.
#include <QByteArray>
#include <QString>

#include "common/TextInputString.h"
#include "platform/PureHelpers.h"
#include "platform/ZlibModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    TextInputString reader;
    reader.SetContents(text);
    qsizetype lines = 0;
    while (!reader.AtEOF()) {
        reader.ReadLine();
        if (++lines > text.size() + 1)
            __builtin_trap();   // the reader must move on with every line
    }

    PureHelpers::HexToInt(text);
    PureHelpers::BinToInt(text);
    PureHelpers::HexToString(text);
    PureHelpers::StringToAddress(text, 61);
    PureHelpers::gmIsHexCoded(text);

    // A compressed payload whose size field lies: the size comes from the first bytes.
    if (size >= 2 && zlibModule::isAvailable()) {
        const qint64 claimed = (qint64(data[0]) << 8 | data[1]) % 4096;
        zlibModule::zlibUncompress(bytes.mid(2), claimed);
    }
    return 0;
}
