#pragma once
#include <QString>
#include <QVector>

// mfx decoders store one icon number per function; the program shows it as a named icon.
namespace mfxicons {
// The icon name of an mfx icon number; "" for numbers without one (0 and negatives included).
QString IndexMDT3602IconText(qint64 number);
// The number of an icon name, ignoring case: 2 for "" and for any text starting with "F",
// 0 for names without a way back. Never negative.
qint64 IconText2IndexMDT360(const QString& text);
// Every number that has a name, by rising number.
QVector<qint64> AllNumbers();
// The numbers the icon picker offers, in its order.
const QVector<qint64>& PickerNumbers();
}
