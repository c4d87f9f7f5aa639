#pragma once
#include <QHash>
#include <QString>

// The long texts of the help windows are data: one UTF-8 file per text family and language,
// compiled in as ":/help/<family>/<language id>.txt". A file holds entries; a line that is only
// "[Key]" starts one, and the lines up to the next such line are its text, joined by CR LF (the
// line end the help texts are composed with). Empty lines at the end of an entry are dropped, so
// entries can be set apart by blank lines; lines before the first entry are a comment.
//
// One fallback rule: an entry of the language's file when that file has it (an empty entry
// included), else the English file's entry.
namespace helptexts {

QString text(const QString& family, const QString& key, qint64 language);
// Whether the language's own file has the entry (no fallback).
bool hasOwn(const QString& family, const QString& key, qint64 language);

// Puts values into "{name}" placeholders in one pass: a value is never searched for placeholders
// itself, so a caption that happens to hold braces stays as it is. Unknown names stay as written.
QString fill(const QString& templ, const QHash<QString, QString>& values);

// A text as a label shows it: "&&" stands for one "&", a single "&" marks an access key and is
// not shown (menu captions come with one), and CR LF line ends become plain line breaks.
QString labelText(const QString& text);
// A text as a text area shows it: plain line breaks for CR LF.
QString areaText(const QString& text);

// The entries of one file's text; exposed for the tests of the file format.
QHash<QString, QString> parse(const QString& content);
}
