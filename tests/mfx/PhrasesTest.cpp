/*
 * Checks that the mfx phrase functions put their argument into the text and look up the language
 * setting anew at each call, by switching it between calls.
 */
#include <gtest/gtest.h>

#include "common/Settings.h"
#include "mfx/window/MfxPhrases.h"

namespace {
// Decodes UTF-8, for expected texts with letters outside ASCII.
QString u(const char* s) { return QString::fromUtf8(s); }
}   // namespace

TEST(MfxPhrases, ArgumentsTheSharedTypeWordAndTheLanguageAtEachCall)
{
    settings().gLanguage = 0;
    EXPECT_EQ(mfx::LanguageTextRegulationParam(QStringLiteral("K")), QStringLiteral("Regulation parameter K"));
    EXPECT_EQ(mfx::LanguageTextLangsamParam(QStringLiteral("I")), QStringLiteral("Slow I"));
    EXPECT_EQ(mfx::LanguageTextType(), QStringLiteral("Type"));
    settings().gLanguage = 2;
    EXPECT_EQ(mfx::LanguageTextRegulationParam(QStringLiteral("D")), QStringLiteral("Regelungs-Parameter D"));
    EXPECT_EQ(mfx::LanguageTextType(), QStringLiteral("Typ"));
    EXPECT_EQ(mfx::LanguageTextCopyAsEnumeration(), u("Kopieren als Aufzählung der Werte"));
    settings().gLanguage = 11;
    EXPECT_EQ(mfx::LanguageTextLangsamParam(QStringLiteral("D")), u("スロー 'D'"));
    // Only the ending is compared: language 11 sets the argument in single quotes, where 0, 2 and
    // 5 append it bare.
    EXPECT_TRUE(mfx::LanguageTextRegulationParam(QStringLiteral("K")).endsWith(QStringLiteral(" 'K'")));
    settings().gLanguage = 5;
    EXPECT_EQ(mfx::LanguageTextLangsamParam(QStringLiteral("K")), u("Långsam K"));
}
