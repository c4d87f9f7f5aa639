#include "platform/WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QtGlobal>

#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wholefile {
namespace {

qint64 gFreeSpaceForTest = -1;
unsigned gFailingSteps = 0;
int gFailError = EIO;

bool failsForTest(Step step)
{
    return gFailingSteps & (1u << unsigned(step));
}

QByteArray enc(const QString& path)
{
    return QFile::encodeName(path);
}

// Runs a system call of a step: 0 when it went through, else its errno.
template <typename Call>
int run(Step step, Call call)
{
    if (failsForTest(step))
        return gFailError;
    for (;;) {
        if (call() == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

Failure failureOf(int error)
{
    return {ReasonOfErrno(error), qt_error_string(error), {}, error};
}

Failure notAFile()
{
    return {Reason::NotAFile, qt_error_string(EINVAL), {}};
}

bool fail(Failure& f, int error)
{
    f.reason = ReasonOfErrno(error);
    f.system = qt_error_string(error);
    f.error = error;
    return false;
}

// The writer could not make the content: no errno stands behind that, and nothing was written.
bool fillFailed(Failure& f)
{
    f = Failure(Reason::FillFailed, QString());
    return false;
}

void note(Failure& f, Change::Kind kind, const QString& path, int error = 0)
{
    Change c{kind, path, Reason::None, QString(), error};
    if (error) {
        c.reason = ReasonOfErrno(error);
        c.system = qt_error_string(error);
    }
    f.left << c;
}

// The file a path stands for: a symbolic link is followed to the file it names, which is the
// one replaced, so that the link stays a link.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// In a sticky folder only the owner of a file (or of the folder) may rename or remove it, and a
// rename over it fails only after the backup has already been made.
bool stickyForbids(const QString& folder, const struct stat& file)
{
    struct stat dir;
    if (::stat(enc(folder).constData(), &dir) != 0 || !(dir.st_mode & S_ISVTX))
        return false;
    const uid_t me = ::geteuid();
    return me != 0 && me != file.st_uid && me != dir.st_uid;
}

// Writes all of `data` at `at`; the test's small disk has room for what lies within `allocated`
// (bytes the file already holds) and for gFreeSpaceForTest more.
int writeAll(int fd, const char* data, qint64 size, qint64 at, qint64 allocated)
{
    while (size > 0) {
        qint64 n = size;
        if (gFreeSpaceForTest >= 0) {
            n = qMin(n, qMax<qint64>(allocated - at, 0) + gFreeSpaceForTest);
            if (n <= 0)
                return ENOSPC;
        }
        const ssize_t w = ::pwrite(fd, data, size_t(n), off_t(at));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (gFreeSpaceForTest >= 0)
            gFreeSpaceForTest -= qMax<qint64>(at + w - qMax(allocated, at), 0);
        data += w;
        size -= w;
        at += w;
    }
    return 0;
}

// Forces the file's data out. Some file systems (network shares, quotas) report a failed write
// only here; one that cannot force anything out says so with EINVAL.
int syncFile(int fd)
{
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return errno;
    return 0;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(enc(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name in `folder` that nothing has: short, so that it fits wherever the target's own fits.
// 0, or why no name there can be told free: a folder path at the system's limit, a share that
// fails to answer. Asking again would never end.
int unusedName(const QString& folder, QString* name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (;;) {
        *name = folder + QStringLiteral("/.tv");
        for (int i = 0; i < 6; ++i)
            *name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        struct stat st;
        if (::lstat(enc(*name).constData(), &st) != 0)
            return errno == ENOENT ? 0 : errno;
    }
}

// A new, empty file beside the target, only its maker's to read until it has its mode.
int makeTemporary(const QString& folder, mode_t mode, int* fd, QString* name)
{
    if (failsForTest(Step::MakeTemporary))
        return gFailError;
    for (int tries = 0; tries < 100; ++tries) {
        if (const int e = unusedName(folder, name))
            return e;
        *fd = ::open(enc(*name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (*fd >= 0)
            return 0;
        if (errno != EEXIST && errno != EINTR)
            return errno;
    }
    return EEXIST;
}

void discard(int fd, const QString& name)
{
    if (fd >= 0)
        ::close(fd);
    ::unlink(enc(name).constData());
}

bool sameOwnerAndMode(const struct stat& a, const struct stat& b)
{
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid && (a.st_mode & 07777) == (b.st_mode & 07777);
}

// Gives a new file the old one's owner, group and mode; the mode goes last, as a change of owner
// clears the set-id bits. 0 when the file has them afterwards, whatever the calls answered: a
// file system that keeps none refuses them (fusefat: ENOSYS) and still gives every file the same.
int keepOwner(int fd, const struct stat& old)
{
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return errno;
    int e = 0;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        e = run(Step::KeepOwner, [&] { return ::fchown(fd, old.st_uid, old.st_gid); });
    const int mode = run(Step::KeepOwner, [&] { return ::fchmod(fd, old.st_mode & 07777); });
    if (::fstat(fd, &now) != 0)
        return errno;
    if (sameOwnerAndMode(now, old))
        return 0;
    return e ? e : mode ? mode : EPERM;
}

// Writes the whole content into a new file, forces it out and closes it.
int fillTemporary(int fd, const QByteArray& bytes)
{
    int e = failsForTest(Step::WriteTemporary) ? gFailError : writeAll(fd, bytes.constData(), bytes.size(), 0, 0);
    if (!e)
        e = syncFile(fd);
    if (::close(fd) != 0 && !e && errno != EINTR)
        e = errno;
    return e;
}

int readAll(const QString& path, QByteArray* bytes)
{
    const int fd = ::open(enc(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    bytes->clear();
    char piece[64 * 1024];
    int e = 0;
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n > 0) {
            bytes->append(piece, n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            e = errno;
            break;
        }
    }
    ::close(fd);
    return e;
}

bool lacksRoom(int error)
{
    return ReasonOfErrno(error) == Reason::DiskFull;
}

// The old content kept as the backup, and how, so that a later failure can take it back.
struct Backup {
    enum class By { None, Link, Rename, Copy };
    QString path;
    QString older;   // where the older backup waits until the file is in place
    By by = By::None;
};

// A copy of the old content as the backup, carrying the old file's owner, group and mode as far
// as the system lets it; where it does not, the copy is readable by its maker only, never by
// more than the file was.
int copyAsBackup(const QString& path, const struct stat& old, const QByteArray& content)
{
    int fd = -1;
    QString temporary;
    if (const int e = makeTemporary(folderOf(path), 0600, &fd, &temporary))
        return e;
    if (const int kept = keepOwner(fd, old)) {
        const int e = ::fchmod(fd, old.st_mode & 0700) == 0 ? 0 : errno;
        struct stat now;
        if (::fstat(fd, &now) != 0 || (now.st_mode & 07777 & ~(old.st_mode & 0700)) != 0) {
            discard(fd, temporary);
            return e ? e : kept;
        }
    }
    if (const int e = fillTemporary(fd, content)) {
        ::unlink(enc(temporary).constData());
        return e;
    }
    if (const int e = run(Step::PutBackup, [&] { return ::rename(enc(temporary).constData(), enc(path).constData()); })) {
        ::unlink(enc(temporary).constData());
        return e;
    }
    return 0;
}

// Makes the old content of `target` the backup at `b.path`. `oldFileMayGo`: the old file itself
// may become the backup (it is being replaced by another); else the backup is a copy of
// `content`. False only when it failed for want of room, which must stop the save; a backup
// that cannot be kept otherwise is noted and the save goes on.
bool putBackup(const QString& target, const struct stat& old, bool oldFileMayGo, const QByteArray* content,
               Backup& b, Failure& f)
{
    const QByteArray to = enc(b.path);
    struct stat older;
    const bool hadOlder = ::lstat(to.constData(), &older) == 0;
    if (hadOlder && S_ISDIR(older.st_mode)) {
        note(f, Change::Kind::NoBackupKept, b.path, EISDIR);
        return true;
    }
    if (hadOlder && stickyForbids(folderOf(b.path), older)) {
        note(f, Change::Kind::NoBackupKept, b.path, EPERM);
        return true;
    }
    if (hadOlder) {
        int e = unusedName(folderOf(b.path), &b.older);
        if (!e)
            e = run(Step::MoveOlderBackup, [&] { return ::rename(to.constData(), enc(b.older).constData()); });
        if (e) {
            b.older.clear();
            note(f, Change::Kind::NoBackupKept, b.path, e);
            return true;
        }
    }
    int e = 0;
    QByteArray read;
    if (oldFileMayGo) {
        const QByteArray from = enc(target);
        // A second name keeps the file where it is until the new one replaces it; file systems
        // without hard links move it instead.
        e = run(Step::LinkBackup, [&] { return ::link(from.constData(), to.constData()); });
        if (!e) {
            b.by = Backup::By::Link;
            return true;
        }
        if (e != EXDEV && !(e = run(Step::PutBackup, [&] { return ::rename(from.constData(), to.constData()); }))) {
            b.by = Backup::By::Rename;
            return true;
        }
        if (e == EXDEV) {
            e = readAll(target, &read);
            content = &read;
        }
    }
    if (content && !(e = copyAsBackup(b.path, old, *content))) {
        b.by = Backup::By::Copy;
        return true;
    }
    if (!b.older.isEmpty() && run(Step::Undo, [&] { return ::rename(enc(b.older).constData(), to.constData()); }))
        note(f, Change::Kind::OlderBackupMoved, b.older);
    b.older.clear();
    if (lacksRoom(e))
        return fail(f, e);
    note(f, Change::Kind::NoBackupKept, b.path, e);
    return true;
}

// Takes a backup back after the file could not be replaced: the older one returns, and an old
// file that was moved returns to its name.
void undoBackup(const QString& target, const Backup& b, Failure& f)
{
    const QByteArray at = enc(b.path);
    const QByteArray older = enc(b.older);
    if (b.by == Backup::By::None)
        return;
    if (b.by == Backup::By::Rename) {
        if (run(Step::Undo, [&] { return ::rename(at.constData(), enc(target).constData()); })) {
            note(f, Change::Kind::FileMoved, b.path);
            if (!b.older.isEmpty())
                note(f, Change::Kind::OlderBackupMoved, b.older);
        } else if (!b.older.isEmpty() && run(Step::Undo, [&] { return ::rename(older.constData(), at.constData()); })) {
            note(f, Change::Kind::OlderBackupMoved, b.older);
        }
        return;
    }
    // A second name or a copy is spare: the older backup's return takes it away with it.
    const int e = b.older.isEmpty() ? run(Step::Undo, [&] { return ::unlink(at.constData()); })
                                    : run(Step::Undo, [&] { return ::rename(older.constData(), at.constData()); });
    if (!e)
        return;
    note(f, Change::Kind::BackupReplaced, b.path);
    if (!b.older.isEmpty())
        note(f, Change::Kind::OlderBackupMoved, b.older);
}

void dropOlderBackup(const Backup& b)
{
    if (!b.older.isEmpty())
        ::unlink(enc(b.older).constData());
}

bool replaceByRename(const QString& target, bool exists, const struct stat& old, int fd, const QString& temporary,
                     const QByteArray& bytes, const QString& backupPath, Failure& f)
{
    if (const int e = fillTemporary(fd, bytes)) {
        ::unlink(enc(temporary).constData());
        return fail(f, e);
    }
    Backup b;
    b.path = backupPath;
    if (exists && !backupPath.isEmpty() && !putBackup(target, old, true, nullptr, b, f)) {
        ::unlink(enc(temporary).constData());
        return false;
    }
    if (const int e = run(Step::PutFile, [&] { return ::rename(enc(temporary).constData(), enc(target).constData()); })) {
        ::unlink(enc(temporary).constData());
        undoBackup(target, b, f);
        return fail(f, e);
    }
    syncFolder(folderOf(target));
    dropOlderBackup(b);
    return true;
}

bool replaceInPlace(const QString& target, const struct stat& old, const QByteArray& bytes, const QString& backupPath,
                    Failure& f)
{
    QByteArray oldContent;
    if (const int e = readAll(target, &oldContent)) {
        fail(f, e);
        f.reason = Reason::ReadFailed;
        return false;
    }
    Backup b;
    b.path = backupPath;
    if (!backupPath.isEmpty() && !putBackup(target, old, false, &oldContent, b, f))
        return false;
    // Over the old bytes first and cut to length last: a disk that is full still holds the old
    // content's room, so the old content can always go back. The file is cut only when the new
    // content is shorter: some file systems refuse to set a length (fusefat any growth), and a
    // content as long or longer has its length by being written.
    const qint64 oldSize = oldContent.size();
    const int fd = ::open(enc(target).constData(), O_WRONLY | O_CLOEXEC);
    int e = fd < 0 ? errno : 0;
    if (!e && failsForTest(Step::WriteInPlace)) {
        writeAll(fd, bytes.constData(), bytes.size() / 2, 0, oldSize);
        e = gFailError;
    }
    if (!e)
        e = writeAll(fd, bytes.constData(), bytes.size(), 0, oldSize);
    if (!e && bytes.size() < oldSize)
        e = run(Step::CutInPlace, [&] { return ::ftruncate(fd, off_t(bytes.size())); });
    if (!e)
        e = failsForTest(Step::SyncInPlace) ? gFailError : syncFile(fd);
    bool restored = true;
    if (e && fd >= 0) {
        struct stat now;
        restored = !failsForTest(Step::PutBackInPlace)
                   && writeAll(fd, oldContent.constData(), oldSize, 0, std::numeric_limits<qint64>::max()) == 0
                   && ::fstat(fd, &now) == 0 && (now.st_size <= oldSize || ::ftruncate(fd, off_t(oldSize)) == 0)
                   && syncFile(fd) == 0;
    }
    if (fd >= 0 && ::close(fd) != 0 && !e && errno != EINTR)
        e = errno;
    // Whether putting the old content back failed is told by what the file holds: a step that
    // failed after its bytes were right damaged nothing.
    QByteArray now;
    const bool nowRead = e && !restored && readAll(target, &now) == 0;
    if (nowRead && now == oldContent)
        restored = true;
    if (e && !restored) {
        // The backup now holds the only whole copy of the old content: it stays.
        note(f, nowRead && now == bytes ? Change::Kind::FileHoldsNew : Change::Kind::FileDamaged, target);
        if (b.by != Backup::By::None) {
            note(f, Change::Kind::BackupReplaced, b.path);
            if (!b.older.isEmpty())
                note(f, Change::Kind::OlderBackupMoved, b.older);
        }
        return fail(f, e);
    }
    if (e) {
        undoBackup(target, b, f);
        return fail(f, e);
    }
    dropOlderBackup(b);
    return true;
}

// Why the user may not write the existing regular file `target`, or Reason::None when it may.
Failure whyNotWritableFile(const QString& target, const struct stat& st)
{
    if (::faccessat(AT_FDCWD, enc(target).constData(), W_OK, AT_EACCESS) == 0)
        return {};
    const int e = errno;
    Failure why = failureOf(e);
    // The user's own file that is marked read-only is told as such: its owner can change that.
    if (e == EACCES && st.st_uid == ::geteuid() && !(st.st_mode & S_IWUSR))
        why.reason = Reason::ReadOnlyFile;
    return why;
}

} // namespace

Reason ReasonOfErrno(int error)
{
    switch (error) {
    case 0:
        return Reason::None;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:   // a quota is a full disk to the user
#endif
        return Reason::DiskFull;
    case EACCES:
    case EPERM:
        return Reason::NotPermitted;
    case EROFS:
        return Reason::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
        return Reason::NoSuchFolder;
    case EISDIR:
        return Reason::IsAFolder;
    case ENAMETOOLONG:
        return Reason::NameTooLong;
    case EIO:
        return Reason::DeviceFailed;
    case EFBIG:
        return Reason::FileTooLarge;
    case EBUSY:
    case ETXTBSY:
        return Reason::Busy;
    case ELOOP:
        return Reason::TooManyLinks;
    case EMFILE:
    case ENFILE:
        return Reason::TooManyOpen;
    default:
        return Reason::Other;
    }
}

Failure FailureOfErrno(int error)
{
    return error ? failureOf(error) : Failure();
}

Failure FailureOfText(const QString& systemText)
{
    // Qt words its file errors as qt_error_string(errno); the table of those texts is small.
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> byText;
        for (int code = 1; code < 256; ++code) {
            const QString text = qt_error_string(code);
            if (!byText.contains(text))
                byText.insert(text, code);
        }
        return byText;
    }();
    const int code = codes.value(systemText);
    if (!code)
        return {Reason::Other, systemText};
    Failure f = failureOf(code);
    f.system = systemText;
    return f;
}

Failure WhyNotWritable(const QString& path)
{
    const QString target = resolved(path);
    struct stat st;
    if (::stat(enc(target).constData(), &st) != 0) {
        if (errno != ENOENT)
            return failureOf(errno);
        if (::faccessat(AT_FDCWD, enc(folderOf(target)).constData(), W_OK | X_OK, AT_EACCESS) != 0)
            return failureOf(errno);
        return {};
    }
    if (S_ISDIR(st.st_mode))
        return failureOf(EISDIR);
    if (!S_ISREG(st.st_mode))
        return notAFile();
    return whyNotWritableFile(target, st);
}

bool Replace(const QString& path, const std::function<bool(QIODevice&)>& fill, const QString& backupPath,
             Failure* failure)
{
    Failure local;
    Failure& f = failure ? *failure : local;
    f = Failure();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!fill(buffer))
            return fillFailed(f);
    }
    const QString target = resolved(path);
    struct stat old;
    const bool exists = ::stat(enc(target).constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return fail(f, errno);
    if (exists && S_ISDIR(old.st_mode))
        return fail(f, EISDIR);
    // A device or a pipe is no file to replace: a rename would put a plain file in its place,
    // and keeping its old content would read it without end.
    if (exists && !S_ISREG(old.st_mode)) {
        f = notAFile();
        return false;
    }
    // A file the user may not write stays as it is, though its folder would let a new one take
    // its place; the system's judgement lets root write it all the same.
    if (exists) {
        const Failure why = whyNotWritableFile(target, old);
        if (why.reason != Reason::None) {
            f = why;
            return false;
        }
    }
    const QString folder = folderOf(target);
    // A new file would not be the same file to its other names, nor may it replace a file of
    // another owner in a sticky folder.
    bool inPlace = exists && (old.st_nlink > 1 || stickyForbids(folder, old));
    int fd = -1;
    QString temporary;
    if (!inPlace) {
        int e = makeTemporary(folder, exists ? 0600 : 0666, &fd, &temporary);
        if (!e && exists && (e = keepOwner(fd, old)) != 0)
            discard(fd, temporary);
        if (e) {
            // No new file here, or none that would be the old one's: the file itself is written.
            if (!exists || lacksRoom(e))
                return fail(f, e);
            inPlace = true;
        }
    }
    if (inPlace)
        return replaceInPlace(target, old, bytes, backupPath, f);
    return replaceByRename(target, exists, old, fd, temporary, bytes, backupPath, f);
}

bool Replace(const QString& path, const QByteArray& bytes, Failure* failure)
{
    return Replace(path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); }, QString(), failure);
}

bool Replacement::Write(const std::function<bool(QIODevice&)>& fill)
{
    mFailure = Failure();
    mBytes.clear();
    QBuffer buffer(&mBytes);
    buffer.open(QIODevice::WriteOnly);
    mWritten = fill(buffer);
    if (!mWritten)
        fillFailed(mFailure);
    return mWritten;
}

bool Replacement::Write(const QByteArray& bytes)
{
    return Write([&](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

bool Replacement::Put()
{
    if (!mWritten)
        return false;
    mWritten = false;
    return Replace(mPath, mBytes, &mFailure);
}

void SetFreeSpaceForTest(qint64 bytes)
{
    gFreeSpaceForTest = bytes;
}

void FailStepsForTest(std::initializer_list<Step> steps, int error)
{
    gFailingSteps = 0;
    for (const Step s : steps)
        gFailingSteps |= 1u << unsigned(s);
    gFailError = error;
}
}
