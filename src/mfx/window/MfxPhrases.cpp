/*
 * Answers phrase requests by key: the text comes from the mfx phrase set with its "%1" filled in,
 * except for one key that is served from the shared application phrases.
 */
#include "mfx/window/MfxPhrases.h"

#include "base/Captions.h"
#include "common/AppPhrases.h"

namespace mfx {

// Without an argument a "%1" is replaced by the empty string, so it vanishes from the text.
QString phraseText(const QString& key, const QString& argument)
{
    // Relabel rows reach phrases through this function by key, so they get the shared word too.
    if (key == QLatin1String("LanguageTextType"))
        return LanguageTextType();
    QString text = captions::text(QStringLiteral("mfx_phrases"), key);
    // Only a phrase that takes an argument has a "%1"; a literal "%" elsewhere stays as written.
    if (text.contains(QLatin1String("%1")))
        text.replace(QLatin1String("%1"), argument);
    return text;
}

QString LanguageTextRegulationParam(const QString& parameter)
{
    return phraseText(QStringLiteral("LanguageTextRegulationParam"), parameter);
}

QString LanguageTextLangsamParam(const QString& parameter)
{
    return phraseText(QStringLiteral("LanguageTextLangsamParam"), parameter);
}

QString LanguageTextType()
{
    return phrases().LanguageStringType();
}

QString LanguageTextCopyAsEnumeration()
{
    return phraseText(QStringLiteral("LanguageTextCopyAsEnumeration"));
}

}
