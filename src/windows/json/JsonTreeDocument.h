#pragma once
#include <QMetaType>
#include <QString>
#include <QVector>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/JsonReading.h"
#include "platform/JsonNesting.h"

// A JSON document as the viewer shows it: parsed once, kept whole, and turned into rows one
// level at a time. Members keep the order they were written in, and numbers keep the kind their
// spelling gives them ("2" an integer, "2.0" a real).
namespace jsontree {

using Json = jsonreading::Json;

// Deeper nesting than this is refused (see platform/JsonNesting.h).
constexpr int kMaxDepth = jsonnesting::kMaxDepth;

// A node of a parsed document, holding the whole document alive while any row refers to it.
struct NodeRef {
    std::shared_ptr<const Json> document;
    const Json* node = nullptr;
};

// The document of `text`, whose top level must be an object or an array. Throws
// jsonreading::Refused, with the reason in the user's language, when the text is not such a
// document.
std::shared_ptr<const Json> Parse(const QString& text);

// Whether a file's text is to be shown as JSON: it begins with "{" and ends with "}", or "["
// and "]", white space after the closing bracket allowed (editors add a final line end).
bool LooksLikeJson(const QString& text);

// The quoted form of a member name or string value: backslash, double quote, line feed,
// carriage return and tab escaped, nothing else.
QString ToJSONString(const QString& s);
// A count with grouped thousands ("1,234").
QString FormatCount(qint64 n);
// A real with grouped thousands, at least one decimal and at most 13 ("1,234.5", "1.0").
QString FormatReal(double v);

// The column widths that share a list's width (less `margin`) equally among its visible
// columns, each at least `minimumWidth`, from the current widths in pixels: an entry that reads
// 0 or less (empty and non-numeric ones too) is a hidden column and stays "0".
QString ColumnWidthsFor(const QStringList& current, qint64 listWidth, qint64 minimumWidth, qint64 margin);

// One row of the tree: its text, and for an object or array the node it unfolds into.
struct Row {
    QString text;
    const Json* node = nullptr;   // null for a leaf
};
// The row of `value` under member name `key` (empty for the root and for array elements).
Row RowFor(const Json& value, const QString& key);
// The rows of the children of an object or array node, in order.
QVector<Row> Children(const Json& node);
}

Q_DECLARE_METATYPE(jsontree::NodeRef)
