/*
 * Compares the text mfx::phrase returns for a key and a language id with the expected one, above
 * all where a phrase has no text for that language. One table holds the cases and one loop runs
 * them.
 */
#include <gtest/gtest.h>

#include "mfx/core/MfxPhrase.h"

namespace {
// The literals are UTF-8. Read as Latin-1, the first letter of "Énergie" would become two
// characters and the comparison would fail.
QString u(const char* s) { return QString::fromUtf8(s); }
}   // namespace

TEST(MfxPhrases, TextsPerLanguageAndTheEnglishFallback)
{
    struct Case {
        const char* key;
        qint64 language;
        const char* expected;
    };
    // The fallback is decided for each phrase, not for each language: id 25 gives "Tor" for one
    // key and the English "Acceleration time" for another. An unknown id, even -1, gives English
    // and not an empty text.
    const std::vector<Case> cases = {
        // Ids no phrase has a text for read English.
        {"LanguageTextGleis", 10, "Tracks"}, {"LanguageTextGleis", 12, "Tracks"}, {"LanguageTextGleis", 24, "Tracks"},
        {"LanguageTextGleis", 27, "Tracks"}, {"LanguageTextGleis", -1, "Tracks"}, {"LanguageTextDecoderReset", 27, "Decoder Reset"},
        // Polish and Hungarian only where the phrase has them.
        {"LanguageTextGleis", 25, "Tor"}, {"LanguageTextAcceleration", 25, "Acceleration time"},
        {"LanguageTextZeiten", 25, "Czasy"}, {"LanguageTextZeiten", 26, "Runtimes"},
        {"LanguageTextKonstanterBremsweg", 26, "Állandó fékezési távolság"},
        {"LanguageTextMotorstromschwelle", 25, "Obecny próg silnik"},
        // A language sharing another's text, and texts that repeat English.
        {"LanguageTextAcceleration", 7, "Accelerationstid"}, {"LanguageTextAcceleration", 5, "Accelerationstid"},
        {"LanguageTextDecoderReset", 2, "Decoder Reset"}, {"LanguageTextAnalog", 2, "Analog"},
        {"LanguageTextTimer", 2, "Timer"}, {"LanguageTextTimer", 1, "Minuteur"},
        {"LanguageTextEnergy", 1, "Énergie"}, {"LanguageTextEnergy", 26, "Energia"},
        {"LanguageTextPorts", 2, "Ports / Ausgänge"}, {"LanguageTextPorts", 9, "Ports"},
        {"LanguageTextRichtung", 8, "Direcção"}, {"LanguageTextRichtung", 9, "Retning"},
        {"LanguageTextSpeedTable", 11, "速度のカーブ"}, {"LanguageTextSpeedTable", 2, "Fahrstufenkurve"},
        {"LanguageTextCopyAsEnumeration", 8, "Copie como uma seqüência dos valores"},
        {"LanguageTextReverseDirection", 2, "Reversebetrieb (Fahrtrichtung umkehren)"},
    };
    // A mismatch does not end the loop, so one run reports every failing pair with its key and id.
    for (const Case& c : cases)
        EXPECT_EQ(mfx::phrase(c.key, c.language), u(c.expected)) << c.key << " " << c.language;
}
