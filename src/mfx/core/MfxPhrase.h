#pragma once
#include <QString>

#include "base/Captions.h"

// The mfx window's own wordings (captions, list headings, popup rows) by their phrase name, in the
// user's language; the texts live in resources/captions/mfx_phrases.tsv.
namespace mfx {
inline QString phrase(const char* name)
{
    return captions::text(QStringLiteral("mfx_phrases"), QLatin1String(name));
}
inline QString phrase(const char* name, qint64 language)
{
    return captions::text(QStringLiteral("mfx_phrases"), QLatin1String(name), language);
}
}
