#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>
#include <initializer_list>

class QIODevice;

// Replacing a file whole or not at all, keeping what it was besides its bytes. Every file the
// program writes goes through here.
//
// The safe way: the new content goes to a temporary file (of a short name, so that a target of
// any allowed name length can be saved) beside the target, is given the target's owner, group
// and mode, is forced out to the disk, and only then takes the target's place by a rename. The
// backup is the old file itself (a second name for it, or the old file renamed), so it keeps
// the old owner, group and mode and needs no room of its own.
//
// Whether the new file is the old one's in owner, group and mode is judged by what it is once
// given them, not by the calls: a file system that keeps none (a FAT stick through FUSE) refuses
// the calls, yet gives every file the same ones. Where that way would change the file (its
// owner, group or mode cannot be given to a new file, it has hard links) or cannot be taken (no new file may be made in its folder, or the folder's
// sticky bit forbids replacing it), the file is written in place, after its old content was
// kept as the backup where that is possible; a write in place that fails puts the old content
// back. Whatever fails, what is left changed on the disk is said in `Failure::left`. An existing
// file the user may not write (as the system judges it for the user) is never replaced.
namespace wholefile {

// Why a file could not be written, as far as the program tells the user apart.
enum class Reason {
    None,
    DiskFull,
    NotPermitted,
    ReadOnlyDisk,
    ReadOnlyFile,
    NoSuchFolder,
    IsAFolder,
    NotAFile,
    NameTooLong,
    DeviceFailed,    // EIO
    FileTooLarge,    // larger than the file system allows
    Busy,            // in use by the system or another program
    TooManyLinks,    // symbolic links without end
    TooManyOpen,     // no more files may be opened now
    FillFailed,      // the writer could not make the new content; nothing was written
    ReadFailed,      // the old content could not be read (why: `error`)
    Other,
};

// Something a replacement left otherwise than it found it and than it was asked to do.
struct Change {
    enum class Kind {
        NoBackupKept,       // the file was saved, but its old content could not be kept (why: reason)
        OlderBackupMoved,   // the older backup now stands under `path`
        BackupReplaced,     // the backup at `path` now holds the file's current content
        FileMoved,          // the file's current content now stands only under `path`
        FileDamaged,        // the file at `path` holds neither its old nor its new content whole
        FileHoldsNew,       // the file at `path` holds the new content, but a step after writing it failed
    };
    Kind kind;
    QString path;
    Reason reason = Reason::None;
    QString system;
    int error = 0;   // the errno, 0 when none stands behind it
};

struct Failure {
    Failure() = default;
    Failure(Reason r, const QString& s, const QVector<Change>& l = {}, int e = 0) : reason(r), system(s), left(l), error(e) {}
    Reason reason = Reason::None;
    QString system;        // the system's own words (English), for the traffic log and the user's parentheses
    QVector<Change> left;  // also filled after a replacement that succeeded (NoBackupKept)
    int error = 0;         // the errno, 0 when none stands behind it
};

// The reason an errno stands for; the failure an errno stands for.
Reason ReasonOfErrno(int error);
Failure FailureOfErrno(int error);
// The failure a system error text stands for (Qt's file errors are the system's words for an
// errno): the errno whose text it is, or none (Reason::Other) for words of Qt's own.
Failure FailureOfText(const QString& systemText);
// Why `path` may not be written, or Reason::None when it may (a missing file: when it may be made).
Failure WhyNotWritable(const QString& path);

// Replaces `path` (the file a symbolic link names, the link staying) with what `fill` writes.
// With a `backupPath`, the old content becomes the backup there, replacing an older one; a
// backup that cannot be kept does not stop the save, but is told in `left`, unless keeping it
// failed for want of room (then nothing is replaced). True when the file holds the new content.
bool Replace(const QString& path, const std::function<bool(QIODevice&)>& fill, const QString& backupPath,
             Failure* failure = nullptr);
bool Replace(const QString& path, const QByteArray& bytes, Failure* failure = nullptr);

// A replacement in two steps, for a writer that fills it before it knows whether to go on.
class Replacement {
public:
    explicit Replacement(const QString& path) : mPath(path) {}
    // Takes the new content (`fill` gives false when it could not make it).
    bool Write(const std::function<bool(QIODevice&)>& fill);
    bool Write(const QByteArray& bytes);
    // Puts the content in the target's place. Only after a Write that succeeded.
    bool Put();
    // Drops what was written; the target stays as it was.
    void Cancel() { mBytes.clear(), mWritten = false; }
    const Failure& failure() const { return mFailure; }

private:
    QString mPath;
    QByteArray mBytes;
    Failure mFailure;
    bool mWritten = false;
};

// For tests of the callers: while `bytes` is 0 or more, the disk holds that many bytes more in
// all (counted over every write), and then fails as a full disk does. Negative gives the whole
// disk back.
void SetFreeSpaceForTest(qint64 bytes);

// The steps of a replacement, each of which a test can make fail with `error`.
enum class Step {
    MakeTemporary,      // a new file beside the target
    KeepOwner,          // giving it the old file's owner, group and mode
    WriteTemporary,     // writing it and forcing it out
    MoveOlderBackup,    // the older backup out of the way
    LinkBackup,         // the old file given the backup's name as a second name
    PutBackup,          // the old file (or a copy) moved to the backup's name
    PutFile,            // the new file under the target's name
    WriteInPlace,       // the new content into the old file
    CutInPlace,         // cutting the old file to the new content's length
    SyncInPlace,        // forcing the content written in place out
    PutBackInPlace,     // the old content back into it after that failed
    Undo,               // any step that takes a failed one back
};
// Makes the given steps fail (none: every step runs as the system lets it).
void FailStepsForTest(std::initializer_list<Step> steps, int error = 5 /* EIO */);
}
