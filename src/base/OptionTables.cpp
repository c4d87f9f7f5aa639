/*
 * Turns small decoder numbers into names or value lists and, for the MS1 symbols, a name back into
 * its number. Apart from the sound types, whose rows are searched by language id, the position in
 * an array is the number itself, so moving or dropping an entry changes the meaning of those after
 * it. The array lookups check their index first and answer one outside the table with an empty
 * string. Plain ASCII tables are read as Latin-1, while the translated ones hold UTF-8 and must go
 * through fromUtf8().
 */
#include "base/OptionTables.h"

namespace optiontables {
namespace {
// The empty name at 1 holds the place of a number without a name, so that "#FUNC" stays 2. The
// functions below repeat the length 12 and have to change with it.
const char* const kMS1Names[12] = {"#NONE", "",     "#FUNC",  "#LIGHT",  "#LIGHT1", "#LIGHT2",
                                   "#AUX",  "#SND", "#MUSIC", "#SPEAK", "#SNAIL",  "#NOABV"};

// Columns: English, French, German, Dutch.
const char* const kModes[kOutputModeCount][4] = {
    {"None", "Éteint", "ausgeschaltet", "uitgeschakeld"},
    {"Dimmer", "Dimmer", "Dimmer", "Dimmer"},
    {"Blink 1", "Clignotant 1", "Blinklicht 1", "Bliksem 1"},
    {"Blink 2", "Clignotant 2", "Blinklicht 2", "Bliksem 2"},
    {"Strobe", "Strobe", "Blitzlicht einzeln", "Knipperlicht uniek"},
    {"Double Strobe", "Double Strobe", "Blitzlicht doppelt", "Knipperlicht tweemaal"},
    {"Random", "Effet aléatoire", "Zufallsgenerator / Feuerbüchse", "Toevallig / Broeinest"},
    {"Smoke", "Générateur de fumée", "Rauchgenerator", "Rauchgenerator"},
    {"Zoom", "Zoomage", "Licht auf-/abblenden", "Licht fleuren en dim"},
    {"Mars", "Mars", "Marslight", "Marslight"},
    {"Gyra", "Gyra", "Gyrolight", "Gyrolight"},
    {"Rule 17 forward", "Rule 17 en avant", "Rule 17 vorwärts", "Rule 17 voorwaarts"},
    {"Rule 17 reverse", "Rule 17 en arrière", "Rule 17 rückwärts", "Rule 17 achteruit"},
    {"Neon", "Neon", "Neonröhre", "Neon"},
    {"EnergySave", "EnergySave", "Energiesparlampe", "Spaarlamp"},
    {"Software Telex", "Software Telex", "Software Telex", "Software Telex"},
    {"Duty cycle exactly", "Cycle de service exactement", "Einschaltdauer genau", "Inschakelduur precies"},
    // The two blanks in the English name belong to the text.
    {"Duty cycle  minimum", "Cycle de service minimum", "Einschaltdauer mindestens", "Inschakelduur minstens"},
    {"Duty cycle exactly with sensor off", "Cycle de service exactement avec le capteur éteint",
     "Einschaltdauer genau mit Sensor aus", "Inschakelduur precies met sensor uit"},
    {"Duty cycle permanently", "Cycle de service en permanence", "Einschaltdauer dauerhaft",
     "Inschakelduur permanent"},
    {"Buffer control", "Contrôle tampon d'énergie", "Puffersteuerung", "Energiebuffer control"},
    {"FGL Telex", "FGL Telex", "FGL Kupplung", "FGL Telex"},
};

struct SoundNames {
    qint64 language;
    const char* names[3];
};
// English has to stay the first row, as M4OutputSoundTypes() falls back to it. The ids skip 10, so
// a row is found by comparing ids, not by position.
const SoundNames kSoundTypes[] = {
    {0, {"None", "Drive sound", "User soundslot"}},
    {1, {"rien", "Son moteur", "User soundslot"}},
    {2, {"ausgeschaltet", "Betriebsgeräusch", "User Soundslot"}},
    {3, {"niente", "Marchia suono", "User soundslot"}},
    {4, {"uitgeschakeld", "Rij geluid", "User soundslot"}},
    {5, {"avstängd", "Kör ljud", "User soundslot"}},
    {6, {"apagado", "Sonido motor", "User soundslot"}},
    {7, {"slukkes", "Kørsels lyd", "User soundslot"}},
    {8, {"desligado", "Condução som", "User soundslot"}},
    {9, {"slått av", "Kjører lyd", "User soundslot"}},
    {11, {"オフ", "つぶやき", "ユーザー サウンド スロット"}},
};

const char* const kSpeedTemplates[kSpeedTemplateCount] = {
    "1,9,19,28,38,47,57,66,76,85,94,104,113,123,132,142,151,160,170,179,189,198,208,217,227,236,245,255",
    "1,2,4,7,10,14,18,23,28,34,40,47,54,62,70,79,88,98,108,120,133,147,162,178,195,213,233,255",
    "1,1,2,3,3,4,4,5,5,6,6,7,10,14,18,24,31,40,50,63,77,93,112,134,159,187,219,255",
    "1,35,54,69,81,93,104,114,123,132,141,149,157,165,173,180,187,194,201,207,214,220,226,233,239,244,250,255",
    "1,65,86,108,123,136,146,155,163,171,177,184,190,195,200,205,210,215,219,223,227,231,235,238,242,245,249,255",
    "1,2,4,7,11,14,22,30,38,46,55,65,80,97,114,132,153,172,187,200,212,223,231,239,245,251,254,255",
    "1,3,7,10,14,18,23,29,36,43,50,59,69,79,89,100,111,122,133,146,159,172,186,198,212,225,240,255",
};
}

QString Index2MS1IconText(qint64 number)
{
    return number >= 0 && number < 12 ? QString::fromLatin1(kMS1Names[number]) : QString();
}

qint64 TextToMS1IconID(const QString& text)
{
    // Without this test an empty text would match the empty name at 1 and give 1 instead of 0.
    if (text.isEmpty())
        return 0;
    for (int n = 0; n < 12; ++n) {
        if (text == QLatin1String(kMS1Names[n]))
            return n;
    }
    return 0;
}

QStringList MS1FunctionSymbolNames()
{
    QStringList names;
    for (int n = 0; n < 12; ++n) {
        // Leaving out the empty name shifts the positions: "#FUNC" is entry 1 of the list but
        // symbol 2. A picked name has to go through TextToMS1IconID() to get its number.
        if (*kMS1Names[n])
            names << QString::fromLatin1(kMS1Names[n]);
    }
    return names;
}

QString MS1SymbolPictureName(qint64 symbol)
{
    // 7 leaves 3 and gives the steam picture. -1 leaves -1 and gives an empty name, but -4 leaves
    // 0 and still gets a picture name.
    switch (symbol % 4) {   // C++ keeps the sign of the dividend, as wanted here
    case 0:
        return QStringLiteral("colorminisymbolmissing");
    case 1:
        return QStringLiteral("colorminisymbolelectric");
    case 2:
        return QStringLiteral("colorminisymboldiesel");
    case 3:
        return QStringLiteral("colorminisymbolsteam");
    default:
        return QString();
    }
}

QString M4OutputModes(qint64 mode, qint64 language)
{
    if (mode < 0 || mode >= kOutputModeCount)
        return QString();
    // Language ids are not column numbers: Dutch is id 4 but column 3. An id without a column,
    // such as 3, keeps the English column 0.
    int column = 0;
    if (language == 1)
        column = 1;
    else if (language == 2)
        column = 2;
    else if (language == 4)
        column = 3;
    return QString::fromUtf8(kModes[mode][column]);
}

QString M4OutputSoundTypes(qint64 type, qint64 language)
{
    if (type < 0 || type > 2)
        return QString();
    for (const SoundNames& s : kSoundTypes) {
        if (s.language == language)
            return QString::fromUtf8(s.names[type]);
    }
    // Reached for a language id without a row, such as 10.
    return QString::fromUtf8(kSoundTypes[0].names[type]);
}

QString gmGetSpeedTableTemplate(qint64 n)
{
    return n >= 0 && n < kSpeedTemplateCount ? QString::fromLatin1(kSpeedTemplates[n]) : QString();
}

const QStringList& AccessoryPictureNames()
{
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QStringList names = [] {
        QStringList out;
        for (int n = 0; n <= 39; ++n) {
            // The 40 numbers less these three make 37 names. Padding to two digits turns 7 into
            // AccIcon_07_Tolu.
            if (n != 13 && n != 14 && n != 29)
                out << QStringLiteral("AccIcon_%1_Tolu").arg(n, 2, 10, QLatin1Char('0'));
        }
        return out;
    }();
    return names;
}
}
