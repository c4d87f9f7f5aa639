#pragma once
#include <QString>

// The mfx window's phrases that callers take by name and that do more than look a text up: those
// with an argument, and the one that is a shared phrase. Every other phrase is mfx::phrase("LanguageText...").
namespace mfx {
// The phrase `key` in the current language with "%1" in it replaced by `argument` (when given).
QString phraseText(const QString& key, const QString& argument = QString());

// "Regulation parameter K" and the like; every caller passes "K", "I" or "D".
QString LanguageTextRegulationParam(const QString& parameter);
QString LanguageTextLangsamParam(const QString& parameter);
// The shared word for a type.
QString LanguageTextType();
// The caption of the list menus' copy entry; the Edit commands recognise the entry by it.
QString LanguageTextCopyAsEnumeration();
}
