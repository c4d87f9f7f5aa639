/*
 * Builds the requests an area page returns, compares them and prints them. Each factory fills only
 * the members its kind uses and leaves the rest at their defaults, which operator== compares as
 * well, so an effect put together by hand has to keep those defaults to match.
 */
#include "mfx/core/values/MfxEffect.h"

#include <QStringList>

namespace mfx {

Effect Effect::read(qint64 cv, qint64 index, qint64 count)
{
    Effect e;
    e.kind = Kind::Read;
    e.cv = cv;
    e.index = index;
    e.count = count;
    return e;
}

Effect Effect::readSpeedTable()
{
    Effect e;
    e.kind = Kind::ReadSpeedTable;
    return e;
}

// The servo number travels in value; cv and index stay unset.
Effect Effect::readServoList(qint64 servo)
{
    Effect e;
    e.kind = Kind::ReadServoList;
    e.value = servo;
    return e;
}

// count is 1 although describe() does not print it, and it takes part in the comparison.
Effect Effect::writeSingle(qint64 cv, qint64 index, qint64 value)
{
    Effect e;
    e.kind = Kind::WriteSingle;
    e.cv = cv;
    e.index = index;
    e.count = 1;
    e.value = value;
    return e;
}

// Neither count nor hex is checked here: the caller has to pass two digits per byte, such as count
// 2 with 07A1.
Effect Effect::writeMulti(qint64 cv, qint64 index, qint64 count, const QByteArray& hex)
{
    Effect e;
    e.kind = Kind::WriteMulti;
    e.cv = cv;
    e.index = index;
    e.count = count;
    e.hex = hex;
    return e;
}

// Relies on Beep being the default kind.
Effect Effect::beep()
{
    return Effect{};
}

Effect Effect::showStatus(const StatusText& status)
{
    Effect e;
    e.kind = Kind::Status;
    e.status = status;
    return e;
}

bool Effect::operator==(const Effect& o) const
{
    return kind == o.kind && cv == o.cv && index == o.index && count == o.count && value == o.value && hex == o.hex &&
           status.text == o.status.text && status.error == o.status.error && status.bold == o.status.bold;
}

// A status prints its text only, so two effects that differ in error or bold read the same here
// yet compare unequal.
QString Effect::describe() const
{
    switch (kind) {
    case Kind::Read:
        return QStringLiteral("Read(%1, %2, %3)").arg(cv).arg(index).arg(count);
    case Kind::ReadSpeedTable:
        return QStringLiteral("ReadSpeedTable");
    case Kind::ReadServoList:
        return QStringLiteral("ReadServoList(%1)").arg(value);
    case Kind::WriteSingle:
        return QStringLiteral("WriteSingle(%1, %2, %3)").arg(cv).arg(index).arg(value);
    case Kind::WriteMulti:
        return QStringLiteral("WriteMulti(%1, %2, %3, %4)").arg(cv).arg(index).arg(count).arg(QString::fromLatin1(hex));
    case Kind::Beep:
        return QStringLiteral("Beep");
    case Kind::Status:
        return QStringLiteral("Status(%1)").arg(status.text);
    }
    return {};
}

QString describe(const Effects& effects)
{
    QStringList parts;
    for (const Effect& e : effects)
        parts << e.describe();
    return parts.join(QStringLiteral("; "));
}

}
