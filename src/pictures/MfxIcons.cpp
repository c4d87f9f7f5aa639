/*
 * Translates between function icon numbers and icon names that begin with "#", and supplies the
 * lists of those numbers. One constant table drives both directions: a number is looked up across
 * the whole table, while a name matches only rows flagged for the way back, so several numbers can
 * share a name and still give one answer. The full list is derived from the table, but the picker
 * list is written out by hand, so a new row reaches the picker only if it is added there too.
 * Nothing here changes after initialisation.
 */
#include "pictures/MfxIcons.h"

#include <algorithm>

namespace mfxicons {
namespace {
// One row of the table. The name points at a string literal, so it stays valid for the whole run
// and needs no freeing.
struct Pair {
    qint64 number;
    // Must be upper case Latin-1: the name search upper-cases its input before comparing, so a row
    // with a lower case letter would never be found by name.
    const char* name;
    // When no other row carries the name with true, the name has no way back at all: "#HEAVYW"
    // stands only at 76 with false, so searching for it gives 0.
    bool bothWays;   // false: the name belongs to another number on the way back
};

// Each number occurs once, in ascending order, and each name has at most one row with true. Keep
// both when adding rows, since the searches return the first match and a second one would be
// silently ignored. "#THUNDER" shows why the flag is needed: 6181 comes first but is false, so the
// name resolves to 22565.
const Pair kPairs[] = {
    {2, "#FUNC", true}, {3, "#LIGHT", true}, {4, "#LIGHT1", true}, {5, "#LIGHT2", true},
    {7, "#SND", true}, {8, "#DRIVE", true}, {9, "#HBF", true}, {10, "#SNAIL", true},
    {11, "#NOABV", true}, {12, "#FAHRT", true}, {32, "#TELEX", true}, {33, "#SMOKE", true},
    {34, "#PANTO", true}, {35, "#HBEAM", true}, {36, "#BELL", true}, {37, "#HORN", true},
    {38, "#PIPE", true}, {39, "#DOORS", true}, {40, "#FAN", true}, {41, "#PUMPOUT", true},
    {42, "#COAL", true}, {43, "#HOOK1", true}, {44, "#FSHIFT", true}, {47, "#SNDTANKENF", true},
    {48, "#AMBIANSAGE", true}, {76, "#HEAVYW", false}, {77, "#LIGHTW", false}, {259, "#GENERATORLICHT", true},
    {260, "#INTERN", true}, {261, "#PLATE", true}, {262, "#ZAHNRADANTRIEB", true}, {263, "#NOBRAKES", true},
    {264, "#NOPISTON", true}, {265, "#ARRIVE", true}, {266, "#NOFAHRT", true}, {267, "#ABV", true},
    {268, "#IGNORE", true}, {288, "#WALTZT", true}, {295, "#CLOSED", true}, {296, "#COOL", true},
    {297, "#LUFT", true}, {298, "#SNDFIRE", true}, {299, "#BOOM", true}, {300, "#NOSND", true},
    {301, "#HAMMER", true}, {302, "#MPLAY", true}, {303, "#SNDTANKENW", false}, {511, "#EVENTPENDEL", true},
    {516, "#INTERNE", true}, {517, "#WAGPLATE", true}, {518, "#WISCHER", true}, {519, "#PANTOSND", true},
    {520, "#SNDZAHNANTRIEB", true}, {521, "#DEPART", true}, {523, "#BOCK", true}, {551, "#DOORR", true},
    {552, "#SNDLUEFTENH", true}, {553, "#PUMPIN", true}, {554, "#PULVERIZED", true}, {555, "#HOOK0", true},
    {556, "#CVPLUS", true}, {557, "#SAEGE", true}, {558, "#MPAUSE", true}, {559, "#SNDTANKEND", true},
    {767, "#EVENTABLAUF", true}, {772, "#PANEL", true}, {773, "#WHEELS", true}, {777, "#ANSAGE", true},
    {779, "#ZUGGATTUNG", true}, {807, "#DOOR5", true}, {808, "#SNDLUEFTENL", true}, {809, "#KOMPRESS", true},
    {811, "#CHASEL", true}, {812, "#CVMINUS", true}, {813, "#BOHRM", true}, {814, "#MFFW", true},
    {815, "#SNDTANKENC", true}, {1023, "#EVENTRANDOM", true}, {1028, "#DECKE", true}, {1029, "#LIGHTA", true},
    {1031, "#DAMPF", true}, {1033, "#RADIO", true}, {1060, "#SHORTBELL", true}, {1063, "#DOOR6", true},
    {1065, "#STEAM", true}, {1067, "#ARROWS", true}, {1069, "#SCHWEISS", true}, {1070, "#MFBW", true},
    {1071, "#SNDTANKENK", true}, {1279, "#EVENTVERZWEIGEN", true}, {1284, "#DESK2", true}, {1285, "#BLINK", true},
    {1287, "#COUP", true}, {1289, "#HUMANS", true}, {1319, "#DOOR7", true}, {1321, "#PUMPWATER", true},
    {1323, "#HOOK2", true}, {1325, "#SCHLEIF", true}, {1326, "#MLAUT", true}, {1327, "#SNDTANKENO", true},
    {1328, "#RRCROSSING", true}, {1535, "#EVENTSNDABLAUF", true}, {1540, "#DESK3", true}, {1541, "#ORANGE", true},
    {1543, "#TRACKS", true}, {1545, "#ANSAGEZUG", true}, {1575, "#ROLLTOR", true}, {1577, "#OIL", true},
    {1579, "#MAGNET", true}, {1581, "#BUERSTE", true}, {1582, "#MLEISE", true}, {1583, "#SNDTANKENS", true},
    {1584, "#RRCROSSBELL", true}, {1607, "#VPLUS", false}, {1608, "#VMINUS", false}, {1791, "#EVENTSICHERHEIT", true},
    {1796, "#DESK4", true}, {1797, "#STAIRS", true}, {1799, "#CINDER", true}, {1801, "#SPEAK", true},
    {1831, "#SCHIEBETOR", true}, {1833, "#GREASE", true}, {1835, "#ARROWU", true}, {1837, "#KETTENZ", true},
    {1838, "#MSTOP", true}, {2047, "#EVENTZEIT", true}, {2052, "#DISCO", true}, {2053, "#BLUE", true},
    {2055, "#STATION", true}, {2057, "#CABIN", true}, {2084, "#LONGBELL", true}, {2087, "#SNDWIN", true},
    {2089, "#PUMPD", true}, {2091, "#ARROWD", true}, {2093, "#FLEX", true}, {2094, "#MFFW", false},
    {2303, "#EVENTEREIGNIS", true}, {2308, "#LIABTEIL", true}, {2309, "#FIREBOX", true}, {2311, "#COGWHEEL", true},
    {2313, "#INFO0", true}, {2343, "#DOORL", true}, {2345, "#PUMPSTD", true}, {2347, "#ARROWL", true},
    {2349, "#SCHIPPE", true}, {2350, "#MFBW", false}, {2564, "#LIGANG", true}, {2565, "#SUISSER", true},
    {2567, "#CYLINDER", true}, {2569, "#AMBISTADT", true}, {2599, "#WINDOWM", true}, {2603, "#ARROWR", true},
    {2605, "#AMBIBELADEN", true}, {2820, "#LIKUECHE", true}, {2823, "#HEATINGD", true}, {2825, "#AMBITUNNEL", true},
    {2855, "#PERSONM", true}, {2859, "#HOOK3", true}, {2861, "#PLHAMMER", true}, {3076, "#LIGEPAECK", true},
    {3079, "#VALVE", true}, {3081, "#AMBISTAHL", true}, {3111, "#RAUCHKAMMERT", true}, {3115, "#CHASER", true},
    {3332, "#LIBAR", true}, {3335, "#ROST", true}, {3337, "#AMBIBETON", true}, {3371, "#FSWITCH", true},
    {3591, "#GENERATOR", true}, {3593, "#WARN", true}, {3627, "#TURNB", true}, {3847, "#BUFFER", true},
    {3849, "#INFO3", true}, {4103, "#SCHIEBER", true}, {4105, "#INFO1", true}, {4133, "#SHORTHORN", true},
    {4134, "#SHORTPIPE", true}, {4359, "#SONG", true}, {4361, "#WARTENDE", true}, {4615, "#PARTY", true},
    {4617, "#INFO2", true}, {4871, "#AIR", true}, {5127, "#MOTORSND", true}, {5383, "#HEATINGS", true},
    {5639, "#MOTORP", true}, {5640, "#MOTORM", true}, {5895, "#MOTORM", false}, {6151, "#HILFSM", true},
    {6181, "#THUNDER", false}, {6407, "#HEATINGZ", true}, {6663, "#DEPARTSEQU1", true}, {6919, "#NORANDOM", true},
    {7175, "#SIFA", true}, {7431, "#SNDTASTERNOT", true}, {7687, "#SNDTASTERSCHALT", true}, {7943, "#SNDTASTERKIPP", true},
    {8199, "#SNDTASTERDREH", true}, {8229, "#LONGHORN", true}, {8230, "#LONGPIPE", true}, {8455, "#KURBEL", true},
    {8711, "#SNDNOTBREMSE", true}, {8967, "#TACHOKLACKERN", true}, {9223, "#SNDWISCHER", true}, {11015, "#CURVE", true},
    {11271, "#ABLASS", true}, {11527, "#PISTON", true}, {11783, "#SAND", true}, {12039, "#RELEASE", true},
    {12295, "#SEQUENZ", true}, {12324, "#BELL", false}, {16387, "#NOLIGHT2", true}, {16416, "#TELE2", true},
    {16418, "#PANTO2", true}, {16419, "#HBEAM2", true}, {16643, "#GENERATORLI2", true}, {16672, "#WALTZ2", true},
    {22565, "#THUNDER", true}, {32771, "#NOLIGHT1", true}, {32773, "#SUISSEW", true}, {32800, "#TELE1", true},
    {32802, "#PANTO1", true}, {32803, "#HBEAM1", true}, {33027, "#GENERATORLI1", true}, {33056, "#WALTZ1", true},
    {49155, "#LIGHTB", true}, {49187, "#HBEAMB", true},
};
}

// Ignores the bothWays flag, so 814 and 2094 both give "#MFFW". A number without a row, including
// 0 and negative values, gives an empty string.
QString IndexMDT3602IconText(qint64 number)
{
    for (const Pair& p : kPairs) {
        if (p.number == number)
            return QString::fromLatin1(p.name);
    }
    return QString();
}

// The reverse search, regardless of letter case. It does not always undo the number lookup: 5895
// gives "#MOTORM", which comes back as 5640, and an unlisted number gives an empty string, which
// comes back as 2.
qint64 IconText2IndexMDT360(const QString& text)
{
    const QString upper = text.toUpper();
    // Empty text and plain texts such as "F5" share number 2, the number of "#FUNC". Table names
    // start with "#", so "#FAN" is not caught here and goes on to the search, which finds 40.
    if (upper.isEmpty() || upper.startsWith(QLatin1Char('F')))
        return 2;
    for (const Pair& p : kPairs) {
        // The flag test skips the secondary rows, so "#BELL" gives 36 and never 12324.
        if (p.bothWays && upper == QLatin1String(p.name))
            return p.number;
    }
    // No row uses 0, so callers can tell an unknown name from a real icon.
    return 0;
}

// Builds a new list on each call, in table order, including the rows that are false on the way
// back.
QVector<qint64> AllNumbers()
{
    QVector<qint64> numbers;
    for (const Pair& p : kPairs)
        numbers << p.number;
    return numbers;
}

// Returns a reference to one shared list, built on the first call and kept until the program ends.
const QVector<qint64>& PickerNumbers()
{
    // Holds the table's numbers except 76, 77, 303, 1607, 1608 and 6181. Four numbers with a false
    // flag are still present: 2094, 2350, 5895 and 12324. Storing such a choice by name loses it,
    // as 2350 becomes "#MFBW" and returns as 1070. Each entry needs a table row, otherwise its
    // name lookup comes back empty.
    static const QVector<qint64> numbers = {
        2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
        42, 43, 44, 47, 48, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 288, 295, 296, 297, 298,
        299, 300, 301, 302, 511, 516, 517, 518, 519, 520, 521, 523, 551, 552, 553, 554, 555, 556, 557, 558,
        559, 767, 772, 773, 777, 779, 807, 808, 809, 811, 812, 813, 814, 815, 1023, 1028, 1029, 1031, 1033, 1060,
        1063, 1065, 1067, 1069, 1070, 1071, 1279, 1284, 1285, 1287, 1289, 1319, 1321, 1323, 1325, 1326, 1327, 1328, 1535, 1540,
        1541, 1543, 1545, 1575, 1577, 1579, 1581, 1582, 1583, 1584, 1791, 1796, 1797, 1799, 1801, 1831, 1833, 1835, 1837, 1838,
        2047, 2052, 2053, 2055, 2057, 2084, 2087, 2089, 2091, 2093, 2094, 2303, 2308, 2309, 2311, 2313, 2343, 2345, 2347, 2349,
        2350, 2564, 2565, 2567, 2569, 2599, 2603, 2605, 2820, 2823, 2825, 2855, 2859, 2861, 3076, 3079, 3081, 3111, 3115, 3332,
        3335, 3337, 3371, 3591, 3593, 3627, 3847, 3849, 4103, 4105, 4133, 4134, 4359, 4361, 4615, 4617, 4871, 5127, 5383, 5639,
        5640, 5895, 6151, 6407, 6663, 6919, 7175, 7431, 7687, 7943, 8199, 8229, 8230, 8455, 8711, 8967, 9223, 11015, 11271, 11527,
        11783, 12039, 12295, 12324, 16387, 16416, 16418, 16419, 16643, 16672, 22565, 32771, 32773, 32800, 32802, 32803, 33027, 33056, 49155, 49187,
    };
    return numbers;
}
}
