#pragma once
#include <QString>

class QWidget;

// The one Save As question of every window that saves a document: titled and prompted in the
// current language, offering the program's file types in the order the caller gives.
namespace saveas {

// Asks where to save and returns the chosen path, or "" when the user cancels. `prefix` goes in
// front of both the title and the prompt (the JSON viewer's "JSON: "); `fileTypes` names the
// offered types joined by ";" ("special/CS2;special/CV;any file"); the dialog opens in
// `startFolder` when it is not empty, with `suggestedName` as the name. A name typed without an
// extension gets `defaultSuffix` (without its dot) before the dialog asks whether to replace it.
// A place that may not be written is told before the dialog closes, and the user chooses again.
QString AskForPath(QWidget* parent, const QString& prefix, const QString& fileTypes, const QString& startFolder,
                   const QString& suggestedName, const QString& defaultSuffix = QString());

// Whether `path` may be written; why not is told in a box (`choosingAnother`: while the user
// may still choose another place).
bool MayWrite(const QString& path, bool choosingAnother);
// Whether a Save As may write `path`: a place that may not be written is told (false); an
// existing file is replaced only when the user answers Replace.
bool MayReplace(QWidget* parent, const QString& path);

}
