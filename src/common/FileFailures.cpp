/*
 * Turns the failure records of the file-writing code into sentences for the user. Each message
 * starts as a caption text with placeholders, which are then filled with paths in the system's
 * notation, a reason and, where a failed replacement altered something on the disk, a list of
 * those changes. The reason text is built in one place and set into the larger messages, so the
 * same cause reads alike in them. Nothing is shown or written here: callers get a finished string,
 * and an empty one from the notice for a save means there is nothing to tell.
 */
#include "common/FileFailures.h"

#include <QDir>
#include <QFileInfo>

#include "base/Captions.h"

namespace filefailures {
namespace {
// The text comes back with its placeholders unfilled. Arguments go to them by number, lowest
// first, so the order of the arguments at a call must suit the caption in every language.
QString phrase(const char* key)
{
    return captions::text(QStringLiteral("filesaving"), QLatin1String(key));
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What a failed replacement left changed, one sentence each; "" when it left nothing changed.
QString changes(const wholefile::Failure& cause)
{
    using Kind = wholefile::Change::Kind;
    // Sentences keep the order of `cause.left`. A list holding only NoBackupKept yields "", so
    // callers then choose the wording without changes.
    QStringList said;
    for (const wholefile::Change& c : cause.left) {
        switch (c.kind) {
        case Kind::NoBackupKept:
            break;
        case Kind::OlderBackupMoved:
            said << phrase("ChangeOlderBackupMoved").arg(native(c.path));
            break;
        case Kind::BackupReplaced:
            said << phrase("ChangeBackupReplaced").arg(native(c.path));
            break;
        case Kind::FileMoved:
            said << phrase("ChangeFileMoved").arg(native(c.path));
            break;
        case Kind::FileDamaged:
            said << phrase("ChangeFileDamaged").arg(native(c.path));
            break;
        case Kind::FileHoldsNew:
            said << phrase("ChangeFileHoldsNew").arg(native(c.path));
            break;
        }
    }
    return said.join(QLatin1Char(' '));
}
} // namespace

// Inside, the name Reason means the enumeration, so the call to this function itself has to be
// qualified.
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
    case Reason::ReadOnlyFile:
        return phrase("ReasonReadOnlyFile");
    case Reason::NoSuchFolder:
        return phrase("ReasonNoSuchFolder");
    case Reason::IsAFolder:
        return phrase("ReasonIsAFolder");
    case Reason::NotAFile:
        return phrase("ReasonNotAFile");
    case Reason::NameTooLong:
        return phrase("ReasonNameTooLong");
    case Reason::DeviceFailed:
        return phrase("ReasonDeviceFailed");
    case Reason::FileTooLarge:
        return phrase("ReasonFileTooLarge");
    case Reason::Busy:
        return phrase("ReasonBusy");
    case Reason::TooManyLinks:
        return phrase("ReasonTooManyLinks");
    case Reason::TooManyOpen:
        return phrase("ReasonTooManyOpen");
    case Reason::FillFailed:
        return phrase("ReasonFillFailed");
    // With an errno that maps to a known reason, that reason's text is returned; otherwise the
    // number and system words below are used.
    case Reason::ReadFailed:
        // Told by why the reading failed, where the program knows that reason.
        if (cause.error && wholefile::ReasonOfErrno(cause.error) != Reason::Other)
            return filefailures::Reason(wholefile::FailureOfErrno(cause.error));
        break;
    case Reason::None:
    case Reason::Other:
        break;
    }
    // A reason the program does not tell apart: the system's number, and its own (English)
    // words for it, which the user may look up.
    if (cause.error) {
        const QString said = phrase("ReasonSystem").arg(cause.error);
        // With error 5 and system words "Input/output error", the result is the phrase holding 5,
        // then " (Input/output error)".
        return cause.system.isEmpty() ? said : said + QStringLiteral(" (") + cause.system + QLatin1Char(')');
    }
    // Without a number the system's words take its place in the phrase; with neither, the reason
    // is "".
    return cause.system.isEmpty() ? QString() : phrase("ReasonSystem").arg(cause.system);
}

QString NotSaved(const stationsaver::SaveFailure& failure)
{
    using Step = stationsaver::SaveFailure::Step;
    switch (failure.step) {
    case Step::NoStationFile:
        return phrase("NoStationFile").arg(native(failure.path));
    case Step::None:
    case Step::Write:
        break;
    }
    const QString changed = changes(failure.cause);
    if (!changed.isEmpty())
        return phrase("NotSavedChanged").arg(native(failure.path), Reason(failure.cause), changed);
    // Both texts go in through one `arg` call, so a "%1" or "%2" within a file name is not taken
    // for a placeholder.
    return phrase("NotSaved").arg(native(failure.path), Reason(failure.cause));
}

QString SavedWithNotice(const QString& path, const wholefile::Failure& cause)
{
    // The first matching entry decides, and the reason told is that entry's own, not the one in
    // `cause`.
    for (const wholefile::Change& c : cause.left)
        if (c.kind == wholefile::Change::Kind::NoBackupKept)
            return phrase("SavedWithoutBackup")
                .arg(native(path), native(c.path), Reason(wholefile::Failure(c.reason, c.system, {}, c.error)));
    return QString();
}

QString CannotWrite(const QString& path, const wholefile::Failure& cause, bool choosingAnother)
{
    return phrase(choosingAnother ? "CannotWriteSaveAs" : "CannotWrite").arg(native(path), Reason(cause));
}

QString ReplaceQuestion(const QString& path)
{
    return phrase("ReplaceQuestion").arg(native(path));
}

QString ReplaceCaption()
{
    return phrase("Replace");
}

QString PreferencesNotSaved(const QString& path, const wholefile::Failure& cause)
{
    // Changes come first: the look at the disk below matters only when the failed write left none
    // to report.
    const QString changed = changes(cause);
    if (!changed.isEmpty())
        return phrase("PrefsNotSavedChanged").arg(native(path), Reason(cause), changed);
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

QString NotReadWhole(const QString& path, const wholefile::Failure& cause)
{
    return phrase("NotReadWhole").arg(native(path), Reason(cause));
}
}
