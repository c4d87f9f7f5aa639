#pragma once
#include <QString>
#include <stdexcept>
#include <string_view>
#include <nlohmann/json.hpp>

// JSON from outside (the station's web server, files the user opens) read with the program's own
// reasons: the reader's messages carry its exception ids and parser jargon, in English, which
// tell a user nothing.
namespace jsonreading {

using Json = nlohmann::ordered_json;

// A text refused as JSON. what() is the reason in the language in force at the time it was
// thrown, so it goes into a message box as it is.
class Refused : public std::runtime_error {
public:
    enum class Kind { Invalid, NotObjectOrArray, TooDeep };
    Refused(Kind kind, const QString& reason);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The document of the UTF-8 text `utf8`. Throws Refused: TooDeep when it nests deeper than
// jsonnesting::kMaxDepth (found before the reader is asked), Invalid with the line and column
// where the text stops being JSON.
Json Parse(std::string_view utf8);

// The line and column (both from 1, the column in characters) of the byte at 0-based `offset`
// of `utf8`; an offset past the end is the place just behind the last character.
struct Place {
    qint64 line = 1;
    qint64 column = 1;
};
Place PlaceOf(std::string_view utf8, size_t offset);

// The reasons, in the language in force.
QString InvalidAt(qint64 line, qint64 column);
QString NotObjectOrArray();
QString NestedDeeperThan(qint64 levels);
// A whole sentence that names the document.
QString TooDeepToShow(const QString& name, qint64 levels);
}
