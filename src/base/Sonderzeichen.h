#pragma once
#include <QChar>
#include <QString>

// Accented letters and signs that the texts of the program join between their plain pieces,
// e.g. QStringLiteral("Fran") + Sonderzeichen::ckccedille + QStringLiteral("ais").
// Naming: ck = small letter, cG = capital; then the letter and its mark: a acute, g grave,
// c circumflex, e umlaut (a, o, u), d diaeresis (e, i), n tilde (a, o), o ring (a).
namespace Sonderzeichen {
constexpr QChar ckaa{u'\u00E1'};       // á
constexpr QChar ckag{u'\u00E0'};       // à
constexpr QChar ckac{u'\u00E2'};       // â
constexpr QChar ckan{u'\u00E3'};       // ã
constexpr QChar ckae{u'\u00E4'};       // ä
constexpr QChar ckao{u'\u00E5'};       // å
constexpr QChar ckalige{u'\u00E6'};    // æ
constexpr QChar ckccedille{u'\u00E7'}; // ç
constexpr QChar ckea{u'\u00E9'};       // é
constexpr QChar ckeg{u'\u00E8'};       // è
constexpr QChar ckec{u'\u00EA'};       // ê
constexpr QChar cked{u'\u00EB'};       // ë
constexpr QChar ckia{u'\u00ED'};       // í
constexpr QChar ckig{u'\u00EC'};       // ì
constexpr QChar ckic{u'\u00EE'};       // î
constexpr QChar ckid{u'\u00EF'};       // ï
constexpr QChar cknt{u'\u00F1'};       // ñ
constexpr QChar ckoa{u'\u00F3'};       // ó
constexpr QChar ckog{u'\u00F2'};       // ò
constexpr QChar ckoc{u'\u00F4'};       // ô
constexpr QChar ckon{u'\u00F5'};       // õ
constexpr QChar ckoe{u'\u00F6'};       // ö
constexpr QChar ckoo{u'\u00F8'};       // ø
constexpr QChar ckua{u'\u00FA'};       // ú
constexpr QChar ckug{u'\u00F9'};       // ù
constexpr QChar ckuc{u'\u00FB'};       // û
constexpr QChar ckue{u'\u00FC'};       // ü
constexpr QChar csz{u'\u00DF'};        // ß

constexpr QChar cGAa{u'\u00C1'};       // Á
constexpr QChar cGAg{u'\u00C0'};       // À
constexpr QChar cGAc{u'\u00C2'};       // Â
constexpr QChar cGAe{u'\u00C4'};       // Ä
constexpr QChar cGAO{u'\u00C5'};       // Å
constexpr QChar cGCcedille{u'\u00C7'}; // Ç
constexpr QChar cGEa{u'\u00C9'};       // É
constexpr QChar cGEg{u'\u00C8'};       // È
constexpr QChar cGEc{u'\u00CA'};       // Ê
constexpr QChar cGOa{u'\u00D3'};       // Ó
constexpr QChar cGOe{u'\u00D6'};       // Ö
constexpr QChar cGOo{u'\u00D8'};       // Ø
constexpr QChar cGUe{u'\u00DC'};       // Ü

constexpr QChar cDegree{u'\u00B0'};    // °
constexpr QChar cMiddleDot{u'\u00B7'}; // ·
// The command-key sign of the shortcut captions.
constexpr QChar cCmdSign{u'A'};
// The line end of two-line labels.
inline const QString cCR = QStringLiteral("\n");

// Kept for the start-up order; the constants need no filling.
inline void InitSonderzeichen() {}
}
