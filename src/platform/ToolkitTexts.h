#pragma once
#include <QString>

// Qt's own texts (the file dialogs' labels and buttons, the edit fields' context menu, the key
// names of shortcuts) in a language: Qt's translation file qtbase_<name>.qm from Qt's own
// translations folder. The program's texts never pass through Qt's translation, so this changes
// none of them.
namespace toolkittexts {
// Puts the translation named `name` ("de", "pt_BR", ...) in force in place of the one before;
// "" goes back to Qt's English. A name Qt has no file for gives English too. Whether a
// translation is in force afterwards.
bool use(const QString& name);
// The name of the translation in force, "" for none.
QString inForce();
// Where Qt keeps its translations, and the file of a name there.
QString folder();
QString fileOf(const QString& name);
}
