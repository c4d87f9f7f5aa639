/*
 * Gives trigger, effect and condition codes their meaning and offers them as popup menus. Each
 * menu row carries a tag; for the condition menu, ConditionResult merges the chosen tag into the
 * current byte. That byte holds three independent groups: motion in bits 2 and 3, direction in
 * bits 4 and 5, level or edge in bits 6 and 7. Choosing a row replaces one group and leaves the
 * others, apart from the standard row, which resets motion and direction together.
 */
#include "controls/funcmap/Msd3Codes.h"

#include "base/Sonderzeichen.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/IconPickers.h"
#include "pictures/PictureNames.h"

namespace funcmap {

QString TextTriggerMSD3(qint64 code)
{
    auto numbered = [](const char* word, qint64 n) { return QLatin1String(word) + QString::number(n); };
    if (code >= 0 && code <= 63)
        return numbered("F", code);
    switch (code) {
    case 64: return QStringLiteral("immer");
    case 66: return QStringLiteral("Fahrtwechsel");
    case 67: return QStringLiteral("Richtungswechsel");
    case 68: return QStringLiteral("Sensor1");
    case 69: return QStringLiteral("Sensor2");
    case 74: return QStringLiteral("bei Dampfstoss (Wuff1)");
    case 75: return QStringLiteral("zwischen Dampfst") + Sonderzeichen::ckoe + QStringLiteral("ssen (Wuff2)");
    case 79: return QStringLiteral("Random");
    case 80: return QStringLiteral("Licht vorne");
    case 81: return QStringLiteral("Licht hinten");
    case 112: return QStringLiteral("ABV aus");
    case 113: return QStringLiteral("Rangiergang");
    case 114: return QStringLiteral("Bremsenquietschen aus");
    case 117: return QStringLiteral("Sound Mute");
    case 118: return QStringLiteral("Bremsenquietschen Spielewelt");
    case 119: return QStringLiteral("Motor halten");
    case 120: return QStringLiteral("Sound halten");
    case 121: return QStringLiteral("Alt. Motorsound");
    case 176: return QStringLiteral("Fahrsound");
    case 255: return QStringLiteral("<empty>");
    default: break;
    }
    if (code >= 82 && code <= 87)
        return numbered("AUX", code - 81);
    // Unlike the AUX, Timer and Sound names, which count from 1, these count from 0: code 128 is
    // "SUSI-0".
    if (code >= 128 && code <= 148)
        return numbered("SUSI-", code - 128);
    if (code >= 160 && code <= 167)
        return numbered("Und", code - 159);
    if (code >= 168 && code <= 171)
        return numbered("Timer", code - 167);
    if (code >= 177 && code <= 204)
        return numbered("Sound", code - 176);
    if (code >= 208 && code <= 215)
        return numbered("Oder", code - 207);
    if (code >= 216 && code <= 219)
        return numbered("Xoder", code - 215);
    // Continues the numbering of the range 160 to 167, which ends at "Und8": 224 is "Und9" and 231
    // is "Und16".
    if (code >= 224 && code <= 231)
        return numbered("Und", code - 215);
    if (code >= 240 && code <= 247) {
        // The codes come in pairs, even to set and odd to reset the same flip-flop: 240 and 241
        // both give number 1, 246 and 247 both give 4.
        if (code % 2 == 0)
            return QStringLiteral("Flipflop %1 setzen").arg(code / 2 - 119);
        return QStringLiteral("Flipflop %1 r").arg((code - 1) / 2 - 119) + Sonderzeichen::ckue
               + QStringLiteral("cksetzen");
    }
    return QStringLiteral("reserved");
}

// The motion and direction tests look at a single bit, so with both bits of a group set both tests
// hold. ConditionMenu compares the whole group instead and then ticks neither row.
bool IsConditionNurImStand(qint64 v) { return (quint64(v) & 4) == 4; }
bool IsConditionNurBeiFahrt(qint64 v) { return (quint64(v) & 8) == 8; }
bool IsConditionNurBeiVorwaerts(qint64 v) { return (quint64(v) & 16) == 16; }
bool IsConditionNurBeiRueckwaerts(qint64 v) { return (quint64(v) & 32) == 32; }
// The top two bits are compared together, so exactly one of the four level and edge tests holds
// for a value.
bool IsConditionPegelEin(qint64 v) { return (quint64(v) & 192) == 0; }
bool IsConditionPegelAus(qint64 v) { return (quint64(v) & 192) == 64; }
bool IsConditionFlankeSteigend(qint64 v) { return (quint64(v) & 192) == 128; }
bool IsConditionFlankeFallend(qint64 v) { return (quint64(v) & 192) == 192; }

namespace {
// The edit and clear rows every mapping menu ends with, carrying the values the caller expects.
void appendEditAndClear(PopupMenu& menu, qint64 clearValue)
{
    IconPickers::SetupPopupMenuIconEditfield(&menu);
    menu.LastItem()->tag = kTagEdit;
    IconPickers::SetupPopupMenuIconClear(&menu);
    menu.LastItem()->tag = clearValue;
}
}   // namespace

PopupMenu TriggerEffectMenu(qint64 current)
{
    PopupMenu menu;
    // Code 255 is left out because the clear row at the end carries it.
    for (qint64 code = 0; code <= 254; ++code) {
        const QString text = TextTriggerMSD3(code);
        // The filter relies on the exact text TextTriggerMSD3 returns for codes without a name;
        // changing it there alone would list all those codes.
        if (text == QLatin1String("reserved"))
            continue;
        menu.Append(QString::number(code) + QStringLiteral(" - ") + text, code, QImage(), code == current);
    }
    appendEditAndClear(menu, 255);
    return menu;
}

PopupMenu ConditionMenu(qint64 current, const QImage& pictS, const QImage& pictF)
{
    const quint64 c = quint64(current);
    const QString standard = settings().gLanguage == 2 ? QStringLiteral("Standard") : phrases().LanguageStringDefaults();
    PopupMenu menu;
    // Several rows can be ticked at once, one per group: 148 is 128 + 16 + 4 and ticks rising
    // edge, forward and standstill. This row is ticked only when the low six bits are all 0.
    menu.Append(standard, kTagStandard, pictures::blacktriangledirboth(), (c & 0x3F) == 0);
    menu.Append(phrases().LanguageStringNurImStand(), qint64(4), pictS, (c & 0x0C) == 4);
    menu.Append(phrases().LanguageStringNurBeiFahrt(), qint64(8), pictF, (c & 0x0C) == 8);
    menu.Append(phrases().LanguageStringNurVorwaerts(), qint64(16), pictures::blacktriangledirforward(),
                (c & 0x30) == 16);
    menu.Append(phrases().LanguageStringNurRueckwaerts(), qint64(32), pictures::blacktriangledirbackward(),
                (c & 0x30) == 32);
    menu.AppendSeparator();
    const QString high = phrases().LanguageStringPegelMit();
    const QString low = phrases().LanguageStringPegelOhne();
    menu.Append(high, kTagLevelHigh, pictures::pegelistan(), (c & 0xC0) == 0);
    menu.Append(low, qint64(64), pictures::pegelistaus(), (c & 0xC0) == 64);
    menu.Append(high + QStringLiteral(", ") + phrases().LanguageStringFlankeSteigend(), qint64(128),
                pictures::pegelflankesteigend(), (c & 0xC0) == 128);
    menu.Append(low + QStringLiteral(", ") + phrases().LanguageStringFlankeFallend(), qint64(192),
                pictures::pegelflankefallend(), (c & 0xC0) == 192);
    appendEditAndClear(menu, 0);
    return menu;
}

qint64 ConditionResult(qint64 current, qint64 t)
{
    if (t == kTagLevelHigh)
        return current & 0x3F;
    if (t == kTagStandard)
        return current & 0xC0;
    // The clear row's 0 becomes the new byte, while the edit row's -1 comes back unchanged for the
    // caller to recognise.
    if (t <= 0)
        return t;
    // The tag's size tells its group, so the tests run from the highest group down. The group's
    // old bits are masked out before adding, so nothing carries over: current 148 with tag 32
    // gives 132 + 32 = 164.
    if (t >= 64)
        return (current & 0x3F) + t;
    if (t >= 16)
        return (current & 0xCF) + t;
    return (current & 0xF3) + t;
}
}   // namespace funcmap
