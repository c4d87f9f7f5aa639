#pragma once
#include <QString>
#include <QStringList>

// The loco function symbols: the named icons cut from the sheet, and the function icon numbers
// 0 to 296 that the loco window and the table editor use.
namespace functionicons {
constexpr int kNamedSlots = 321;      // gFuncIconName / gFuncIconGraphics positions
constexpr int kNamedSearchEnd = 320;  // the search stops here; this slot is never filled
constexpr int kNumbers = 297;         // function icon numbers 0 to 296
constexpr int kIconWidth = 34;
constexpr int kIconHeight = 16;
constexpr int kEnterIconPosition = 309;   // "#ENTERF", the icon of the edit entry

// The names of the sheet's bands in order, joined with ";".
const QString& NameConstant();
const QStringList& Names();

enum class NumberKind { Named, KeyLabel, Blank, Empty };
NumberKind KindOfNumber(int number);
// The icon name of a named number; "" for the others and outside 0 to 296.
QString NameOfNumber(int number);
// "F0" to "F31" for 50 to 81, "" otherwise.
QString KeyLabelOfNumber(int number);
}
