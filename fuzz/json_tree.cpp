// JSON documents come from the station's web server and from any file the user opens: the
// viewer's reader must turn every text into a tree or a clear error, never a crash or a hang.
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

#include "base/BaseSettings.h"
#include "windows/json/JsonTreeDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A reader's errors are told in the language in force.
    static BaseSettings settings;
    setBaseSettingsStore(&settings);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    jsontree::LooksLikeJson(text);
    std::shared_ptr<const jsontree::Json> doc;
    try {
        doc = jsontree::Parse(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // Every row of the whole tree, as a user expanding every folder would see them.
    std::vector<const jsontree::Json*> folders{doc.get()};
    jsontree::RowFor(*doc, QString());
    size_t rows = 0;
    while (!folders.empty()) {
        const jsontree::Json* node = folders.back();
        folders.pop_back();
        for (const jsontree::Row& row : jsontree::Children(*node)) {
            if (row.node)
                folders.push_back(row.node);
            if (++rows > size + 1)
                __builtin_trap();   // a text cannot hold more values than characters
        }
    }
    return 0;
}
