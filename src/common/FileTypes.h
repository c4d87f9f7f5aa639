#pragma once
#include <QString>
#include <QStringList>

// The program's file types, named as the dialogs name them ("special/CS2", "any file", ...).
struct FileType {
    QString name;
    QStringList extensions;   // with the dot, upper case; empty = every file
    QString macType;          // the type code handed-over documents carry ("CS2T")

    bool matches(const QString& fileName) const;
    // "special/CS2 (*.CS2 *.cs2)", as a dialog filter line.
    QString nameFilter() const;
};

namespace FileTypes {
const FileType& SpecialCS2();
const FileType& SpecialCV();
const FileType& SpecialTXT();
const FileType& Text();
const FileType& AnyFile();
// The type of that name; nullptr for an unknown one.
const FileType* byName(const QString& name);
// Turns a list of type names joined by ";" into a dialog filter ("a (*.x);;b (*)"); unknown
// names are left out.
QString dialogFilter(const QString& names);
}
