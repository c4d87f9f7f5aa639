/*
 * Gives tests a controlled surrounding: caption warnings that fail the test, a simulated clock,
 * file paths, a plain user's rights and a full disk. Most of it works by scope, where a
 * constructor changes state of the whole process and the destructor puts it back, so these objects
 * must not outlive the test that needs them. PlainUser and FullDisk may be unable to do their
 * work, which shows in ready() and not as a failure.
 */
#include "TestCommon.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/TickClock.h"
#include "platform/WholeFile.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <unistd.h>

#ifndef TAVREL_SOURCE_DIR
#define TAVREL_SOURCE_DIR "."
#endif
#ifndef TAVREL_SAMPLES_DIR
#define TAVREL_SAMPLES_DIR "../shared/samples"
#endif

namespace testsupport {

namespace {
// A count and not a flag, so that nested scopes work: warnings fail again only when the last scope
// has ended.
int gCaptionWarningsAllowed = 0;
QtMessageHandler gDefaultHandler = nullptr;

// Sees each Qt message. A caption warning adds a failure without stopping the test, and every
// message still goes on to the previous handler.
void captionWarningsFail(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("caption table")) && !AllowCaptionWarnings::active())
        ADD_FAILURE() << message.toStdString();
    gDefaultHandler(type, context, message);
}
}

AllowCaptionWarnings::AllowCaptionWarnings()
{
    ++gCaptionWarningsAllowed;
}

AllowCaptionWarnings::~AllowCaptionWarnings()
{
    --gCaptionWarningsAllowed;
}

bool AllowCaptionWarnings::active()
{
    return gCaptionWarningsAllowed > 0;
}

void failOnCaptionWarnings()
{
    // Installing twice would return captionWarningsFail as the previous handler, and it would then
    // call itself without end.
    if (!gDefaultHandler)
        gDefaultHandler = qInstallMessageHandler(captionWarningsFail);
}

void useTestFonts()
{
    qputenv("FONTCONFIG_FILE", QByteArrayLiteral(TAVREL_SOURCE_DIR "/tests/support/fonts.conf"));
}

QByteArray offscreenPlatform()
{
    return QByteArrayLiteral("offscreen:configfile=" TAVREL_SOURCE_DIR "/tests/support/screens.json");
}

SimulatedClock::SimulatedClock()
{
    TickClock::setMode(TickClock::Mode::Simulated);
}

SimulatedClock::~SimulatedClock()
{
    TickClock::setQuitting(false);
    TickClock::setMode(TickClock::Mode::Real);
}

QString fixturePath(const QString& relative)
{
    return QDir(QStringLiteral(TAVREL_SOURCE_DIR "/tests/fixtures")).filePath(relative);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString samplesDir()
{
    const QString fromEnvironment = qEnvironmentVariable("TAVREL_SAMPLES");
    // A variable that is set but empty counts as unset.
    return QDir::cleanPath(fromEnvironment.isEmpty() ? QStringLiteral(TAVREL_SAMPLES_DIR) : fromEnvironment);
}

QString samplePath(const QString& relative)
{
    return QDir(samplesDir()).filePath(relative);
}

bool haveSamples()
{
    return QFileInfo(samplePath(QStringLiteral("SOURCES.md"))).isFile();
}

bool waitUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        // One last look, since the condition may have come true during the final wait. With a
        // timeout of 0 the event loop does not run at all.
        if (deadline.hasExpired())
            return predicate();
        QTest::qWait(5);
    }
    return true;
}
PlainUser::PlainUser()
{
    if (::geteuid() != 0)
        return;
    static_assert(sizeof(gid_t) == sizeof(unsigned));
    // The user id goes last, because without root's the groups could no longer be changed. With
    // more than 64 groups getgroups returns -1, and the chain stops before anything is altered.
    mGroupCount = ::getgroups(64, reinterpret_cast<gid_t*>(mGroups));
    // Only the effective ids change: the real ones stay root's, which lets them come back.
    mReady = mGroupCount >= 0 && ::setgroups(0, nullptr) == 0 && ::setegid(kId) == 0 && ::seteuid(kId) == 0;
}

PlainUser::~PlainUser()
{
    // The reverse order: root's user id first, as the other two calls need it. For a process that
    // never was root this fails and nothing is touched.
    if (::seteuid(0) == 0) {
        (void)!::setegid(0);
        if (mGroupCount >= 0)
            (void)!::setgroups(size_t(mGroupCount), reinterpret_cast<const gid_t*>(mGroups));
    }
}

namespace {
// Where the mounted file systems live; one folder each, removed with the last of them.
QTemporaryDir& mountFolders()
{
    static QTemporaryDir dir;
    return dir;
}
int gMounts = 0;
}

FullDisk::FullDisk(Kind kind) : mKind(kind)
{
    // The number only grows, so no two disks of a run share a folder: disk1, disk2 and so on.
    mRoot = mountFolders().filePath(QStringLiteral("disk%1").arg(++gMounts));
    if (!QDir().mkpath(mRoot)) {
        mWhyNot = QStringLiteral("no folder for it");
        return;
    }
    if (kind == Kind::Seam) {
        mReady = true;
        return;
    }
    // 64 KB, as small as a full disk needs to be; a test writes a station file of a few KB there.
    if (::mount("tmpfs", QFile::encodeName(mRoot).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
        mWhyNot = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mMounted = mReady = true;
}

FullDisk::~FullDisk()
{
    // Reset for both kinds, so the next test does not inherit a full disk.
    wholefile::SetFreeSpaceForTest(-1);
    if (mMounted)
        ::umount2(QFile::encodeName(mRoot).constData(), MNT_DETACH);
    // Comes after the unmount, as a folder that is still a mount point cannot be removed.
    // MNT_DETACH lets the unmount succeed even while a file there is open.
    QDir(mRoot).removeRecursively();
}

QString FullDisk::filePath(const QString& name) const
{
    return QDir(mRoot).filePath(name);
}

void FullDisk::fill(qint64 left)
{
    if (mKind == Kind::Seam) {
        wholefile::SetFreeSpaceForTest(left);
        return;
    }
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0600);
    // A failure here leaves only fill(); the calling test runs on with the failure recorded.
    ASSERT_GE(fd, 0);
    static const char block[4096] = {};
    // Whole blocks while they fit, then single bytes into the last one.
    for (const size_t piece : {sizeof block, size_t(1)})
        while (::write(fd, block, piece) == ssize_t(piece)) {
        }
    ::close(fd);
}

void FullDisk::clear()
{
    wholefile::SetFreeSpaceForTest(-1);
    // The seam kind has no filler file, and the failed removal is ignored.
    QFile::remove(filePath(QStringLiteral(".filler")));
}
}

