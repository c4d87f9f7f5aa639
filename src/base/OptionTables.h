#pragma once
#include <QString>
#include <QStringList>

// Small fixed tables of decoder options and symbols. Language ids as everywhere in the program.
namespace optiontables {
// --- MS1 hand-controller symbols -----------------------------------------------------------------
// Function symbol 0 to 11 -> icon name; "" for 1 and for every other number.
QString Index2MS1IconText(qint64 number);
// Icon name -> function symbol number; 0 for "#NONE" and for any text that is no symbol name.
qint64 TextToMS1IconID(const QString& text);
// The names the function symbol picker offers, in number order (1 has none and is left out).
QStringList MS1FunctionSymbolNames();
// Picture name of an MS1 loco symbol, by the remainder of the number divided by 4 (sign kept);
// "" for a negative remainder.
QString MS1SymbolPictureName(qint64 symbol);

// --- mfx outputs -------------------------------------------------------------------------------------
// Output mode 0 to 21 and sound type 0 to 2 by language; "" outside the range. Languages without
// their own names show English.
QString M4OutputModes(qint64 mode, qint64 language);
QString M4OutputSoundTypes(qint64 type, qint64 language);
constexpr int kOutputModeCount = 22;

// --- speed curves ------------------------------------------------------------------------------------
// Template 0 to 6: 28 comma-separated values, never falling, from 1 to 255; "" for any other n.
QString gmGetSpeedTableTemplate(qint64 n);
constexpr int kSpeedTemplateCount = 7;

// --- accessory icons ---------------------------------------------------------------------------------
// The 37 accessory pictures in table order: AccIcon_00_Tolu ... with 13, 14 and 29 left out.
const QStringList& AccessoryPictureNames();
}
