/*
 * Turns JSON text into a shared, read-only document and its nodes into display rows. Parse checks
 * the top level, RowFor formats one value, and Children applies it to the direct members of a
 * node, so deeper levels are formatted only when asked for. Rows point into the document instead
 * of copying it, so the document must outlive them. The column width calculation stands apart and
 * works on plain strings.
 */
#include "windows/json/JsonTreeDocument.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace jsontree {

namespace {

// Expects digits without a sign. "1234567" has 6 digits left at index 1 and 3 at index 4, which
// gives "1,234,567"; the test for i > 0 keeps "123" from starting with a comma.
QString grouped(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

}   // namespace

std::shared_ptr<const Json> Parse(const QString& text)
{
    const std::string utf8 = text.toStdString();
    auto doc = std::make_shared<Json>(jsonreading::Parse(utf8));
    if (!doc->is_object() && !doc->is_array())
        throw jsonreading::Refused(jsonreading::Refused::Kind::NotObjectOrArray, jsonreading::NotObjectOrArray());
    return doc;
}

// A cheap look at the outer characters only: "{x}" passes here and can still be refused by Parse.
// White space before the opening bracket makes the answer false.
bool LooksLikeJson(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    // Rules out a lone bracket and also keeps front() from being called on an empty string.
    if (end < 2)
        return false;
    const QChar first = text.front();
    const QChar last = text.at(end - 1);
    return (first == QLatin1Char('{') && last == QLatin1Char('}'))
           || (first == QLatin1Char('[') && last == QLatin1Char(']'));
}

QString ToJSONString(const QString& s)
{
    QString t = s;
    // Backslashes go first; later they would double the ones that the other replacements insert.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('"'), QLatin1String("\\\""));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    t.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    t.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The sign is set aside before grouping, since "-123" would otherwise come out as "-,123".
QString FormatCount(qint64 n)
{
    const QString digits = QString::number(n < 0 ? -n : n);
    return (n < 0 ? QStringLiteral("-") : QString()) + grouped(digits);
}

// 1234.5 is first written with 13 decimals, then split at the point, trimmed to "5" and joined
// again as "1,234.5".
QString FormatReal(double v)
{
    QString t = QString::number(std::fabs(v), 'f', 13);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    QString whole = t.left(point);
    QString fraction = t.mid(point + 1);
    // Stops at one digit, so 1 shows as "1.0" and stays recognisable as a real.
    while (fraction.size() > 1 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // A value that rounds to zero at the 13th decimal carries no sign.
    const bool negative = v < 0 && (whole != QLatin1String("0") || fraction != QLatin1String("0"));
    return (negative ? QStringLiteral("-") : QString()) + grouped(whole) + QLatin1Char('.') + fraction;
}

// For widths 120, 0 and 80 in a list of 500 with margin 20 and minimum 50, two columns are
// visible, each gets 480 / 2 = 240, and the result is "240,0,240".
QString ColumnWidthsFor(const QStringList& current, qint64 listWidth, qint64 minimumWidth, qint64 margin)
{
    // An entry is read as a number from its start; what is not a number reads 0.
    auto readsPositive = [](const QString& entry) {
        // Anchored at the start only, so "12px" reads 12. The value is then cut to a whole number,
        // which makes "0.5" a hidden column.
        static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+(\\.\\d*)?"));
        const QRegularExpressionMatch m = number.match(entry);
        return m.hasMatch() && qint64(m.captured(0).toDouble()) > 0;
    };
    qint64 hidden = 0;
    for (const QString& entry : current)
        hidden += readsPositive(entry) ? 0 : 1;
    const qint64 visible = qint64(current.size()) - hidden;
    // With all columns hidden there is nothing to divide by. The division drops any remainder.
    const qint64 share = visible > 0 ? (listWidth - margin) / visible : 0;
    // The minimum wins over the share, so the columns together may be wider than the list.
    const qint64 w = share > minimumWidth ? share : minimumWidth;
    QStringList out;
    for (const QString& entry : current)
        out << (readsPositive(entry) ? QString::number(w) : QStringLiteral("0"));
    return out.join(QLatin1Char(','));
}

// The row's node is the address of the value passed in, so that must be an element of a living
// document, never a temporary. An array of three under the name "size" reads "size": [3].
Row RowFor(const Json& value, const QString& key)
{
    const QString prefix = key.isEmpty() ? QString() : ToJSONString(key) + QStringLiteral(": ");
    Row row;
    switch (value.type()) {
    case Json::value_t::object:
        row.node = &value;
        row.text = prefix + QLatin1Char('{') + FormatCount(qint64(value.size())) + QLatin1Char('}');
        break;
    case Json::value_t::array:
        row.node = &value;
        row.text = prefix + QLatin1Char('[') + FormatCount(qint64(value.size())) + QLatin1Char(']');
        break;
    case Json::value_t::null:
        row.text = prefix + QStringLiteral("null");
        break;
    case Json::value_t::boolean:
        row.text = prefix + (value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case Json::value_t::number_float:
        row.text = prefix + FormatReal(value.get<double>());
        break;
    case Json::value_t::string:
        row.text = prefix + ToJSONString(QString::fromStdString(value.get_ref<const std::string&>()));
        break;
    // Integers are shown without grouping, unlike counts and reals.
    case Json::value_t::number_integer:
        row.text = prefix + QString::number(value.get<qint64>());
        break;
    // Kept apart from the signed case because values above 9223372036854775807 do not fit a
    // qint64.
    case Json::value_t::number_unsigned:
        row.text = prefix + QString::number(value.get<quint64>());
        break;
    default:
        row.text = prefix + QString::fromStdString(value.dump());
        break;
    }
    return row;
}

// A leaf gives an empty list.
QVector<Row> Children(const Json& node)
{
    QVector<Row> rows;
    if (node.is_array()) {
        rows.reserve(qsizetype(node.size()));
        // The reference matters: with a copy, the row would point to a loop variable that is gone
        // after the step.
        for (const Json& child : node)
            rows.append(RowFor(child, QString()));
    } else if (node.is_object()) {
        rows.reserve(qsizetype(node.size()));
        for (auto it = node.begin(); it != node.end(); ++it)
            rows.append(RowFor(it.value(), QString::fromStdString(it.key())));
    }
    return rows;
}

}
