/*
 * Stateless arithmetic and label texts for the loco window, plus FuelState, a small store of fuel
 * levels and capacities. A capacity is gathered there from two bytes that arrive separately, and
 * the texts are built from whatever has come so far.
 */
#include "windows/loco/LocoCab.h"

#include <QUrl>

namespace loco {

qint64 ClampPercent(qint64 percent)
{
    return percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

qint64 PercentToStep(qint64 percent)
{
    // Integer division rounds down: 50 % gives 63, 99 % gives 124, and 126 is reached at 100 %
    // alone.
    return ClampPercent(percent) * 126 / 100;
}

qint64 PopupRowForPercent(qint64 percent, qint64 rowCount)
{
    const qint64 p = ClampPercent(percent);
    if (rowCount < 1 || p == 0)
        return 0;
    // The formula below would give rowCount here, one past the last row. With the window's 21
    // rows, 95 % gives 1995 / 100 = row 19, so a chosen row maps back to itself.
    if (p == 100)
        return rowCount - 1;
    return p * rowCount / 100;
}

namespace {
QString hex(qint64 v)
{
    return QString::number(v, 16).toUpper();
}

QString numberLabel(const QString& head, qint64 v)
{
    if (v <= 255)
        return head + QString::number(v) + QStringLiteral(" (0x") + hex(v) + QStringLiteral(")");
    return head + QStringLiteral("0x") + hex(v);
}
}

QString UidLabel(qint64 uid, const QString& p)
{
    QString t = numberLabel(QStringLiteral("UID: "), uid);
    auto withAddress = [&](qint64 address) {
        return t + QStringLiteral(" (") + p + QStringLiteral(" ") + QString::number(address) + QStringLiteral(")");
    };
    // Subtracting the protocol's base leaves the address: 0xC003 under DCC becomes 3.
    if (p.startsWith(QLatin1String("DCC")))
        return withAddress(uid - 0xC000);
    if (p.startsWith(QLatin1String("MFX")))
        return withAddress(uid - 0x4000);
    if (p.startsWith(QLatin1String("MM")))
        return withAddress(uid);
    if (p.startsWith(QLatin1String("SX1")))
        return withAddress(uid - 0x800);
    if (p.startsWith(QLatin1String("SX2")))
        return withAddress(uid - 0x8000);
    return t + QStringLiteral(" (") + p + QStringLiteral(")");
}

QString SidLabel(qint64 sid)
{
    return numberLabel(QStringLiteral("SID: "), sid);
}

qint64 IconNumberOfType(qint64 type)
{
    return type % 128;   // C++ keeps the sign of the dividend, so negative types stay below 1
}

bool IsMomentaryType(qint64 type)
{
    // The window makes such a button uncheckable, so a press sends on and the release sends off.
    return (type & 0x80) != 0;
}

QString FuncHelpTag(qint64 n, qint64 icon, qint64 route)
{
    QString t = QStringLiteral("F") + QString::number(n) + QStringLiteral(" = ") + QString::number(icon);
    if (route >= 1)
        t += QStringLiteral(" / Memory-Route ") + QString::number(route);
    return t;
}

QSize FitPictureSize(QSize picture, QSize box)
{
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    // Both sides are divisors below.
    if (picture.width() < 1 || picture.height() < 1)
        return picture;
    const double rx = double(box.width()) / picture.width();
    const double ry = double(box.height()) / picture.height();
    // The smaller ratio decides, so the other side fits too: 260 x 40 in 130 x 40 becomes 130 x
    // 20.
    if (rx <= ry)
        return QSize(box.width(), int(picture.height() * rx));
    return QSize(int(picture.width() * ry), box.height());
}

QString LokIconPath(const QString& iconName)
{
    // A name holding "/", "?", "#" or "%" must still name one file of the icon folder.
    return QStringLiteral("/icons/") + QString::fromLatin1(QUrl::toPercentEncoding(iconName))
           + QStringLiteral(".png");
}

void FuelState::reset()
{
    mActual.fill(0);
    // The window requests a capacity when a level arrives while this is still negative.
    mCapacity.fill(-1);
}

bool FuelState::setActual(qint64 index, qint64 value)
{
    if (index < 0 || index >= kFuels)
        return false;
    // A negative value keeps the old level, yet the call still returns true.
    if (value >= 0)
        mActual[size_t(index)] = value;
    return true;
}

bool FuelState::setCapacity(qint64 index, qint64 byteValue, qint64 valueIndex)
{
    if (index < 0 || index >= kFuels)
        return false;
    if (byteValue >= 0) {
        qint64& c = mCapacity[size_t(index)];
        // Masking -1 itself would fill the other byte with ones.
        const qint64 old = c < 0 ? 0 : c;
        // Odd indexes carry the high byte, even ones the low byte: 4 at index 1 gives 1024, then
        // 176 at index 2 gives 1200.
        if (valueIndex % 2 != 0)
            c = byteValue * 256 + (old & 0xFF);
        else
            c = byteValue + (old & 0xFF00);
    }
    return true;
}

QString FuelState::percentText(int i) const
{
    // Multiplied before dividing, as the integer quotient of level and 255 would be 0 below 255.
    return QString::number(mActual[size_t(i)] * 100 / 255) + QStringLiteral("%");
}

QString FuelState::capacityText(int i) const
{
    const qint64 c = mCapacity[size_t(i)];
    if (c < 1)
        return QString();
    const QString u = i == 0 ? QStringLiteral("l") : QStringLiteral("kg");
    return QString::number(mActual[size_t(i)] * c / 255) + QStringLiteral(" ") + u + QStringLiteral(" / ")
           + QString::number(c) + QStringLiteral(" ") + u;
}
}
