/*
 * Defines a fixed set of file types and turns their names into filters for file dialogs.
 * dialogFilter splits a list of names, looks each up through byName and joins the nameFilter lines
 * of those found. matches tests a file name against the same extensions.
 */
#include "common/FileTypes.h"

bool FileType::matches(const QString& fileName) const
{
    if (extensions.isEmpty())
        return true;
    for (const QString& ext : extensions)
        if (fileName.endsWith(ext, Qt::CaseInsensitive))
            return true;
    return false;
}

QString FileType::nameFilter() const
{
    if (extensions.isEmpty())
        return name + QStringLiteral(" (*)");
    QStringList patterns;
    for (const QString& ext : extensions) {
        // Linux file names are case-sensitive: offer both spellings of the extension.
        patterns.append(QLatin1Char('*') + ext.toUpper());
        patterns.append(QLatin1Char('*') + ext.toLower());
    }
    // An extension without letters gives the same pattern in both spellings; one is enough.
    patterns.removeDuplicates();
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace FileTypes {
const FileType& SpecialCS2()
{
    // Built on the first call and kept until the program ends, so byName can hand out its address.
    static const FileType t{QStringLiteral("special/CS2"), {QStringLiteral(".CS2")}, QStringLiteral("CS2T")};
    return t;
}

const FileType& SpecialCV()
{
    static const FileType t{QStringLiteral("special/CV"), {QStringLiteral(".CV")}, QStringLiteral("CS2T")};
    return t;
}

const FileType& SpecialTXT()
{
    static const FileType t{QStringLiteral("special/TXT"), {QStringLiteral(".TXT")}, QString()};
    return t;
}

const FileType& Text()
{
    static const FileType t{QStringLiteral("TEXT"), {QStringLiteral(".TXT")}, QStringLiteral("TEXT")};
    return t;
}

const FileType& AnyFile()
{
    static const FileType t{QStringLiteral("any file"), {}, QString()};
    return t;
}

const FileType* byName(const QString& name)
{
    // The comparison is case-sensitive: "text" does not find "TEXT".
    for (const FileType* t : {&SpecialCS2(), &SpecialCV(), &SpecialTXT(), &Text(), &AnyFile()})
        if (t->name == name)
            return t;
    return nullptr;
}

QString dialogFilter(const QString& names)
{
    QStringList lines;
    // "TEXT; any file" becomes "TEXT (*.TXT *.txt);;any file (*)"; with no known name the result
    // is empty.
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const FileType* t = byName(name.trimmed()))
            lines.append(t->nameFilter());
    return lines.join(QStringLiteral(";;"));
}
}
