/*
 * Passes a row through selection, kind, blank and range checks, then adds the signed amount to its
 * parsed address.
 */
#include "windows/recalc/AddressRecalc.h"

#include <QRegularExpression>
#include <cmath>

namespace recalc {

qint64 CellAddress(const QString& cell)
{
    // Anchored only at the start, so "12 abc" reads as 12.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(cell);
    if (!m.hasMatch())
        return 0;
    const double v = std::trunc(m.captured(0).trimmed().toDouble());
    // Casting a double beyond qint64's range is undefined; "1e19" gives 0 instead.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e18)
        return 0;
    return qint64(v);
}

std::optional<QString> ShiftedAddress(const QString& typeCell, const QString& addressCell, bool selected,
                                      const Settings& s)
{
    if (s.onlySelected && !selected)
        return std::nullopt;
    const QString type = typeCell.toLower();
    const bool sensor = type == QLatin1String(kSensorType);
    if (s.sensors ? !sensor : (sensor || type.isEmpty()))
        return std::nullopt;
    // CellAddress reads a blank as 0, which could otherwise pass the range check.
    if (addressCell.trimmed().isEmpty())
        return std::nullopt;
    const qint64 v = CellAddress(addressCell);
    if (v < s.start || (s.end != -1 && v > s.end))
        return std::nullopt;
    const qint64 shifted = v + s.amount;
    // Zero is kept: "12.7" shifted by -12 becomes "0", by -13 nothing.
    if (shifted < 0)
        return std::nullopt;
    return QString::number(shifted);
}
}
