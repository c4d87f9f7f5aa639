#include "platform/WholeFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <QtGlobal>
#include <cerrno>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace wholefile {
namespace {

qint64 gFreeSpaceForTest = -1;

// Stands between a writer and its file while a test has made the disk small: what fits goes on,
// what does not is taken and dropped, as the file's own buffer takes it before a flush fails.
class SmallDisk : public QIODevice {
public:
    explicit SmallDisk(QIODevice& out) : mOut(out) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool overflowed = false;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 fits = qMin(len, qMax<qint64>(gFreeSpaceForTest, 0));
        if (fits > 0 && mOut.write(data, fits) != fits)
            return -1;
        gFreeSpaceForTest -= fits;
        if (fits < len)
            overflowed = true;
        return len;
    }

private:
    QIODevice& mOut;
};

} // namespace

Reason ReasonOf(const QString& systemText)
{
    const struct {
        int code;
        Reason reason;
    } known[] = {
        {ENOSPC, Reason::DiskFull},
#ifdef EDQUOT
        {EDQUOT, Reason::DiskFull},   // a quota is a full disk to the user
#endif
        {EACCES, Reason::NotPermitted},   {EPERM, Reason::NotPermitted}, {EROFS, Reason::ReadOnlyDisk},
        {ENOENT, Reason::NoSuchFolder},   {ENOTDIR, Reason::NoSuchFolder}, {EISDIR, Reason::IsAFolder},
    };
    for (const auto& k : known)
        if (systemText.contains(qt_error_string(k.code), Qt::CaseInsensitive))
            return k.reason;
    // Qt's own words for a file that is there but may not be written.
    if (systemText.contains(QLatin1String("is not writable")))
        return Reason::NotPermitted;
    return Reason::Other;
}

Replacement::Replacement(const QString& path) : mFile(path) {}

Replacement::~Replacement()
{
    Cancel();
}

bool Replacement::fail(const QString& system)
{
    mFailure.system = system.isEmpty() ? qt_error_string(EIO) : system;
    mFailure.reason = ReasonOf(mFailure.system);
    Cancel();
    return false;
}

bool Replacement::Write(const std::function<bool(QIODevice&)>& fill)
{
    mWritten = false;
    mFailure = Failure();
    if (QFileInfo(mFile.fileName()).isDir()) {
        mFailure = {Reason::IsAFolder, qt_error_string(EISDIR)};
        return false;
    }
    if (!mFile.open(QIODevice::WriteOnly))
        return fail(mFile.errorString());
    bool filled = false;
    bool overflowed = false;
    if (gFreeSpaceForTest >= 0) {
        SmallDisk disk(mFile);
        filled = fill(disk);
        overflowed = disk.overflowed;
    } else {
        filled = fill(mFile);
    }
    if (!filled || mFile.error() != QFileDevice::NoError)
        return fail(mFile.errorString());
    // The buffered rest is written only now, and a full disk is often first noticed here.
    if (!mFile.flush())
        return fail(mFile.errorString());
    if (overflowed)
        return fail(qt_error_string(ENOSPC));
#ifdef Q_OS_UNIX
    // Some file systems (network shares, quotas) report a failed write only when the data is
    // forced out; one that cannot force anything out says so with EINVAL.
    if (::fsync(mFile.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return fail(qt_error_string(errno));
#endif
    mWritten = true;
    return true;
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
    if (!mFile.commit())
        return fail(mFile.errorString());
    return true;
}

void Replacement::Cancel()
{
    mWritten = false;
    if (!mFile.isOpen())
        return;
    // A cancelled commit takes the temporary file away at once.
    mFile.cancelWriting();
    mFile.commit();
}

bool Replace(const QString& path, const QByteArray& bytes, Failure* failure)
{
    Replacement r(path);
    const bool done = r.Write(bytes) && r.Put();
    if (failure)
        *failure = r.failure();
    return done;
}

void SetFreeSpaceForTest(qint64 bytes)
{
    gFreeSpaceForTest = bytes;
}
}
