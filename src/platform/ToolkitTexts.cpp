#include "platform/ToolkitTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace toolkittexts {
namespace {
// Owned here for the program's life; the application only keeps a pointer to it.
std::unique_ptr<QTranslator>& current()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
QString& currentName()
{
    static QString name;
    return name;
}
}

QString folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString fileOf(const QString& name)
{
    return QDir(folder()).filePath(QStringLiteral("qtbase_%1.qm").arg(name));
}

bool use(const QString& name)
{
    // Only this exact file: QTranslator's own search would drop "_BR" and take another language's.
    const QString file = name.isEmpty() ? QString() : fileOf(name);
    const bool exists = !file.isEmpty() && QFileInfo(file).isFile();
    if (exists && current() && name == currentName())
        return true;
    std::unique_ptr<QTranslator> next;
    if (exists) {
        next = std::make_unique<QTranslator>();
        if (!next->load(file))
            next.reset();
    }
    // The new one goes in before the old one goes: a switch between two languages goes from one
    // to the other, never through English.
    if (next)
        QCoreApplication::installTranslator(next.get());
    if (current())
        QCoreApplication::removeTranslator(current().get());
    current() = std::move(next);
    currentName() = current() ? name : QString();
    return bool(current());
}

QString inForce()
{
    return currentName();
}
}
