#include "common/JsonReading.h"

#include <algorithm>

#include "base/Captions.h"
#include "platform/JsonNesting.h"

namespace jsonreading {

namespace {

QString phrase(const char* key)
{
    return captions::text(QStringLiteral("files"), QLatin1String(key));
}

// Reads the text once more only to learn where it went wrong: the reader's exceptions carry the
// place in their English message alone (and a number that overflows carries none at all).
class Locator : public nlohmann::json_sax<Json> {
public:
    size_t position = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override
    {
        position = at;
        return false;
    }
};
}

Refused::Refused(Kind kind, const QString& reason) : std::runtime_error(reason.toStdString()), kind_(kind) {}

Json Parse(std::string_view utf8)
{
    if (jsonnesting::Depth(utf8) > jsonnesting::kMaxDepth)
        throw Refused(Refused::Kind::TooDeep, NestedDeeperThan(jsonnesting::kMaxDepth));
    try {
        return Json::parse(utf8.begin(), utf8.end());
    } catch (const Json::exception&) {
        Locator locator;
        static_cast<void>(Json::sax_parse(utf8.begin(), utf8.end(), &locator));
        // The reader counts the characters it has read, the one it stumbled on included.
        const size_t offset = locator.position > 0 ? locator.position - 1 : utf8.size();
        const Place at = PlaceOf(utf8, offset);
        throw Refused(Refused::Kind::Invalid, InvalidAt(at.line, at.column));
    }
}

Place PlaceOf(std::string_view utf8, size_t offset)
{
    const std::string_view before = utf8.substr(0, std::min(offset, utf8.size()));
    Place place;
    const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    place.line = 1 + qint64(std::count(before.begin(), before.end(), '\n'));
    // Continuation bytes of UTF-8 add no character of their own.
    place.column = 1 + qint64(std::count_if(before.begin() + qsizetype(lineStart), before.end(),
                                            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    return place;
}

QString InvalidAt(qint64 line, qint64 column)
{
    return phrase("JsonInvalidAt").arg(line).arg(column);
}

QString NotObjectOrArray()
{
    return phrase("JsonNotObjectOrArray");
}

QString NestedDeeperThan(qint64 levels)
{
    return phrase("JsonNestedDeeperThan").arg(levels);
}

QString TooDeepToShow(const QString& name, qint64 levels)
{
    // One arg() for both: a name holding "%2" must stay as it is.
    return phrase("JsonTooDeepToShow").arg(name, QString::number(levels));
}
}
