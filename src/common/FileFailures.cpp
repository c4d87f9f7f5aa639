#include "common/FileFailures.h"

#include <QDir>
#include <QFileInfo>

#include "base/Captions.h"

namespace filefailures {
namespace {
QString phrase(const char* key)
{
    return captions::text(QStringLiteral("filesaving"), QLatin1String(key));
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QString Reason(const wholefile::Failure& cause)
{
    using wholefile::Reason;
    switch (cause.reason) {
    case Reason::DiskFull:
        return phrase("ReasonDiskFull");
    case Reason::NotPermitted:
        return phrase("ReasonNotPermitted");
    case Reason::ReadOnlyDisk:
        return phrase("ReasonReadOnlyDisk");
    case Reason::NoSuchFolder:
        return phrase("ReasonNoSuchFolder");
    case Reason::IsAFolder:
        return phrase("ReasonIsAFolder");
    case Reason::None:
    case Reason::ReadFailed:
    case Reason::Other:
        break;
    }
    return cause.system;
}

QString NotSaved(const stationsaver::SaveFailure& failure)
{
    using Step = stationsaver::SaveFailure::Step;
    switch (failure.step) {
    case Step::NoStationFile:
        return phrase("NoStationFile").arg(native(failure.path));
    case Step::Backup:
        return phrase("BackupNotSaved").arg(native(failure.path), Reason(failure.cause));
    case Step::None:
    case Step::Write:
        break;
    }
    return phrase("NotSaved").arg(native(failure.path), Reason(failure.cause));
}

QString PreferencesNotSaved(const QString& path, const wholefile::Failure& cause)
{
    // Only a file that is there keeps what was saved before; a folder in its place, or no file
    // at all, leaves the next start with the defaults.
    const char* key = QFileInfo(path).isFile() ? "PrefsNotSaved" : "PrefsNotSavedNoFile";
    return phrase(key).arg(native(path), Reason(cause));
}

QString PreferencesDamaged(const QString& path, const QString& keptAs)
{
    return phrase("PrefsDamaged").arg(native(path), native(keptAs));
}

QString PreferencesDamagedNotKept(const QString& path, const QString& keptAs, const wholefile::Failure& cause)
{
    return phrase("PrefsDamagedNotKept").arg(native(path), native(keptAs), Reason(cause));
}

QString NotReadWhole(const QString& path, const QString& system)
{
    return phrase("NotReadWhole").arg(native(path), system);
}
}
