#pragma once
#include <QString>

// Captions, phrases and help texts are data: UTF-8 TSV files under resources/captions/, compiled in
// as ":/captions/<table>.tsv". The first row is "key" followed by the language ids of the columns
// the table really has (0 English, 1 French, 2 German, ...); every further row is a key and its
// texts. In cells, "\n", "\r", "\t" and "\\" stand for a line feed, a carriage return, a tab and a
// backslash; everything else, runs of blanks included, stands as it is. A cell holding exactly "\-"
// means "no text of its own in this language": the lookup gives the English cell instead, which is
// how a table says that one row falls back to English where the others have a text (an empty cell,
// by contrast, is a real empty text).
namespace captions {
// The text of `key` in the column of `language` when the table has that column (even an empty
// cell, but not a "\-" cell), else the English column. Unknown tables or keys give "".
QString text(const QString& table, const QString& key, qint64 language);
// Same, in the current language (baseSettings().gLanguage).
QString text(const QString& table, const QString& key);
// The text in the column of `language` only; "" when the table has no such column or the cell is "\-".
QString textNoFallback(const QString& table, const QString& key, qint64 language);
// Whether the table has a row for `key`.
bool has(const QString& table, const QString& key);
}
