#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <grp.h>
#include <climits>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include "TestCommon.h"
#include "platform/WholeFile.h"

namespace {

using testsupport::FullDisk;

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What the folder holds besides the disk's own filler.
QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

class WholeFileOnAFullDisk : public ::testing::TestWithParam<FullDisk::Kind> {};

} // namespace

// Every size fails alike: one byte and a few kilobytes stay in the file's buffer until the flush,
// which is where the full disk shows; more than the buffer holds fails on the write itself. The
// old file stays byte for byte and no temporary file is left behind.
TEST_P(WholeFileOnAFullDisk, NothingIsReplacedAndNothingIsLeftBehind)
{
    FullDisk disk(GetParam());
    SKIP_WITHOUT_DISK(disk);
    const QString path = disk.filePath(QStringLiteral("file"));
    const QByteArray old(5000, 'o');
    ASSERT_TRUE(wholefile::Replace(path, old));
    disk.fill();
    for (const qsizetype size : {1, 9000, 40000}) {
        SCOPED_TRACE(size);
        wholefile::Failure why;
        EXPECT_FALSE(wholefile::Replace(path, QByteArray(size, 'n'), &why));
        EXPECT_EQ(why.reason, wholefile::Reason::DiskFull) << why.system.toStdString();
        EXPECT_EQ(readFile(path), old);
        EXPECT_EQ(filesIn(QFileInfo(path).path()), QStringList{QStringLiteral("file")});
    }
    disk.clear();
    EXPECT_TRUE(wholefile::Replace(path, QByteArray(9000, 'n')));
    EXPECT_EQ(readFile(path), QByteArray(9000, 'n'));
}

INSTANTIATE_TEST_SUITE_P(, WholeFileOnAFullDisk, ::testing::Values(FullDisk::Kind::Seam, FullDisk::Kind::Mounted),
                         [](const auto& info) { return std::string(FullDisk::nameOf(info.param)); });

// The written content takes the target's place only on Put: until then, and after a Cancel,
// the old file is what a reader finds.
TEST(WholeFile, TheTargetIsReplacedOnlyWhenPut)
{
    FullDisk disk(FullDisk::Kind::Seam);
    const QString path = disk.filePath(QStringLiteral("file"));
    ASSERT_TRUE(wholefile::Replace(path, "old"));
    {
        wholefile::Replacement r(path);
        ASSERT_TRUE(r.Write(QByteArray("new")));
        EXPECT_EQ(readFile(path), QByteArray("old"));
        r.Cancel();
        EXPECT_FALSE(r.Put());
    }
    EXPECT_EQ(readFile(path), QByteArray("old"));
    EXPECT_EQ(filesIn(QFileInfo(path).path()), QStringList{QStringLiteral("file")});

    wholefile::Failure why;
    EXPECT_FALSE(wholefile::Replace(disk.filePath(QStringLiteral("no/such/folder/file")), "x", &why));
    EXPECT_EQ(why.reason, wholefile::Reason::NoSuchFolder) << why.system.toStdString();
    EXPECT_FALSE(wholefile::Replace(QFileInfo(path).path(), "x", &why));
    EXPECT_EQ(why.reason, wholefile::Reason::IsAFolder);
}

namespace {

using wholefile::Change;
using wholefile::Step;
using Kinds = std::vector<Change::Kind>;

const QByteArray kOld = "the file as it was\n";
const QByteArray kOlder = "the backup before\n";
const QByteArray kNew = "the file as it is to be, a little longer\n";

struct Scene {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("lokomotive.cs2"));
    QString backup = file + QStringLiteral(".bak");
    Scene(mode_t mode = 0640)
    {
        EXPECT_TRUE(wholefile::Replace(file, kOld));
        EXPECT_TRUE(wholefile::Replace(backup, kOlder));
        ::chmod(QFile::encodeName(file).constData(), mode);
    }
};

Kinds kindsOf(const wholefile::Failure& f)
{
    Kinds k;
    for (const Change& c : f.left)
        k.push_back(c.kind);
    return k;
}

struct stat statOf(const QString& path)
{
    struct stat st = {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

class WholeFileSteps : public ::testing::Test {
protected:
    void TearDown() override { wholefile::FailStepsForTest({}); }
};

} // namespace

// Whichever step fails, the file and the older backup are byte for byte as they were, or the
// failure says exactly what is changed; a backup that cannot be kept does not stop the save.
// No temporary file stays behind.
TEST_F(WholeFileSteps, EveryFailingStepLeavesTheFilesAsTheyWereOrSaysWhatChanged)
{
    using K = Change::Kind;
    const QByteArray gone = "<missing>";
    const struct {
        std::initializer_list<Step> fail;
        bool saved;
        QByteArray file, backup;
        Kinds left;
    } cases[] = {
        {{}, true, kNew, kOld, {}},
        {{Step::MakeTemporary}, true, kNew, kOlder, {K::NoBackupKept}},   // in place, and no copy either
        {{Step::KeepOwner}, true, kNew, kOld, {}},                        // in place, after a copy
        {{Step::WriteTemporary}, false, kOld, kOlder, {}},
        {{Step::MoveOlderBackup}, true, kNew, kOlder, {K::NoBackupKept}},
        {{Step::LinkBackup}, true, kNew, kOld, {}},                       // the old file moved instead
        {{Step::LinkBackup, Step::PutFile}, false, kOld, kOlder, {}},
        {{Step::LinkBackup, Step::PutFile, Step::Undo}, false, gone, kOld, {K::FileMoved, K::OlderBackupMoved}},
        {{Step::LinkBackup, Step::PutBackup}, true, kNew, kOlder, {K::NoBackupKept}},
        {{Step::LinkBackup, Step::PutBackup, Step::Undo}, true, kNew, gone, {K::OlderBackupMoved, K::NoBackupKept}},
        {{Step::PutFile}, false, kOld, kOlder, {}},
        {{Step::PutFile, Step::Undo}, false, kOld, kOld, {K::BackupReplaced, K::OlderBackupMoved}},
        {{Step::KeepOwner, Step::PutBackup}, true, kNew, kOlder, {K::NoBackupKept}},
        {{Step::KeepOwner, Step::WriteInPlace}, false, kOld, kOlder, {}},
        {{Step::KeepOwner, Step::WriteInPlace, Step::Undo}, false, kOld, kOld, {K::BackupReplaced, K::OlderBackupMoved}},
        // Forcing the new content out failed: the old one goes back, and nothing is damaged.
        {{Step::KeepOwner, Step::SyncInPlace}, false, kOld, kOlder, {}},
        {{Step::KeepOwner, Step::SyncInPlace, Step::PutBackInPlace},
         false,
         kNew,
         kOld,
         {K::FileHoldsNew, K::BackupReplaced, K::OlderBackupMoved}},
        // The old content cannot be put back: the backup holding it stays.
        {{Step::KeepOwner, Step::WriteInPlace, Step::PutBackInPlace},
         false,
         kNew.left(kNew.size() / 2),
         kOld,
         {K::FileDamaged, K::BackupReplaced, K::OlderBackupMoved}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<Step>(c.fail)));
        Scene s;
        wholefile::FailStepsForTest(c.fail);
        wholefile::Failure why;
        EXPECT_EQ(wholefile::Replace(s.file, [](QIODevice& out) { return out.write(kNew) == kNew.size(); }, s.backup, &why),
                  c.saved);
        wholefile::FailStepsForTest({});
        EXPECT_EQ(kindsOf(why), c.left);
        if (!c.saved) {
            EXPECT_EQ(why.system, qt_error_string(EIO));
        }
        EXPECT_EQ(readFile(s.file), c.file);
        EXPECT_EQ(readFile(s.backup), c.backup);
        if (c.file != gone) {
            EXPECT_EQ(statOf(s.file).st_mode & 07777, mode_t(0640));
        }
        QStringList expected;
        for (const QString& path : {s.file, s.backup})
            if (QFileInfo::exists(path))
                expected << QFileInfo(path).fileName();
        for (const Change& change : why.left) {
            if (change.kind == K::NoBackupKept) {
                EXPECT_EQ(change.system, qt_error_string(EIO));
            }
            if (change.kind == K::OlderBackupMoved) {
                EXPECT_EQ(readFile(change.path), kOlder);
                expected << QFileInfo(change.path).fileName();
            }
            if (change.kind == K::FileMoved || change.kind == K::BackupReplaced) {
                EXPECT_EQ(change.path, s.backup);
            }
            if (change.kind == K::FileDamaged) {
                EXPECT_EQ(change.path, s.file);
            }
        }
        QStringList present = QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden);
        expected.sort();
        present.sort();
        EXPECT_EQ(present, expected);
    }
}

// A file system that keeps no owner or mode refuses the calls that give them (fusefat: ENOSYS)
// yet gives the new file the old one's: the save takes the rename path, the old file becoming the
// backup. Where the new file is not the old one's, the file is written in place, and cut only
// when the new content is shorter, so that a file system that refuses to set a length saves as
// long or longer contents; a refused cut puts the old content back and says why.
TEST_F(WholeFileSteps, RefusedModeCallsKeepTheBackupAndOnlyAShorterContentIsCut)
{
    const struct {
        const char* what;
        QByteArray content;
    } lengths[] = {{"same", kOld.toUpper()},
                   {"shorter", "short\n"},
                   {"longer", kNew}};
    for (const auto& l : lengths) {
        SCOPED_TRACE(l.what);
        const auto fill = [&](QIODevice& out) { return out.write(l.content) == l.content.size(); };
        {
            Scene s(0600);   // the mode a new file has before it is given one
            const ino_t oldFile = statOf(s.file).st_ino;
            wholefile::FailStepsForTest({Step::KeepOwner}, ENOSYS);
            wholefile::Failure why;
            EXPECT_TRUE(wholefile::Replace(s.file, fill, s.backup, &why));
            wholefile::FailStepsForTest({});
            EXPECT_TRUE(why.left.isEmpty());
            EXPECT_EQ(readFile(s.file), l.content);
            EXPECT_EQ(readFile(s.backup), kOld);
            EXPECT_EQ(statOf(s.backup).st_ino, oldFile);
            EXPECT_EQ(statOf(s.file).st_mode & 07777, mode_t(0600));
            EXPECT_EQ(filesIn(s.dir.path()).size(), 2);
        }
        {
            Scene s(0640);
            wholefile::FailStepsForTest({Step::KeepOwner, Step::CutInPlace}, EPERM);
            wholefile::Failure why;
            const bool shorter = l.content.size() < kOld.size();
            EXPECT_EQ(wholefile::Replace(s.file, fill, s.backup, &why), !shorter);
            wholefile::FailStepsForTest({});
            EXPECT_TRUE(why.left.isEmpty()) << why.left.size();
            EXPECT_EQ(readFile(s.file), shorter ? kOld : l.content);
            EXPECT_EQ(readFile(s.backup), shorter ? kOlder : kOld);
            EXPECT_EQ(why.reason, shorter ? wholefile::Reason::NotPermitted : wholefile::Reason::None);
            EXPECT_EQ(filesIn(s.dir.path()).size(), 2);
        }
    }
}

// A new file that could not be given the old one's owner and group would change who may read
// it: the file, its backup and a link to it keep what they were (the ids need not be users).
TEST(WholeFileOwners, TheFileAndItsBackupKeepOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other owners needs root";
    const struct {
        uid_t uid;
        gid_t gid;
        mode_t mode;
    } cases[] = {{0, 1, 0640}, {0, 0, 0600}, {12345, 12345, 0664}, {12345, 23456, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uid << ":" << c.gid << " " << std::oct << c.mode);
        Scene s(c.mode);
        ASSERT_EQ(::chown(QFile::encodeName(s.file).constData(), c.uid, c.gid), 0);
        wholefile::Failure why;
        ASSERT_TRUE(wholefile::Replace(s.file, [](QIODevice& out) { return out.write(kNew) == kNew.size(); }, s.backup, &why));
        EXPECT_TRUE(why.left.isEmpty());
        for (const QString& path : {s.file, s.backup}) {
            const struct stat st = statOf(path);
            EXPECT_EQ(st.st_uid, c.uid) << path.toStdString();
            EXPECT_EQ(st.st_gid, c.gid) << path.toStdString();
            EXPECT_EQ(st.st_mode & 07777, c.mode) << path.toStdString();
        }
        EXPECT_EQ(readFile(s.backup), kOld);
    }

    // A symbolic link stays a link to the file it names; a file of two names is written in
    // place, so that both go on naming it, and its backup is a copy.
    Scene s(0600);
    const QString link = s.dir.filePath(QStringLiteral("link.cs2"));
    const QString second = s.dir.filePath(QStringLiteral("second.cs2"));
    ASSERT_TRUE(QFile::link(s.file, link));
    ASSERT_EQ(::link(QFile::encodeName(s.file).constData(), QFile::encodeName(second).constData()), 0);
    ASSERT_TRUE(wholefile::Replace(link, [](QIODevice& out) { return out.write(kNew) == kNew.size(); },
                                   link + QStringLiteral(".bak"), nullptr));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(second), kNew);
    EXPECT_EQ(statOf(second).st_nlink, nlink_t(2));
    EXPECT_EQ(readFile(link + QStringLiteral(".bak")), kOld);
    EXPECT_EQ(statOf(link + QStringLiteral(".bak")).st_mode & 07777, mode_t(0600));
}

// Any name the system allows saves: the temporary name is short. A backup whose name would be
// too long is not kept, and the save says so in the system's words.
TEST(WholeFileNames, AnyAllowedLengthSaves)
{
    QTemporaryDir dir;
    for (const int length : {244, 250, 251, 255}) {
        SCOPED_TRACE(length);
        const QString path = dir.filePath(QString(length - 4, QLatin1Char('n')) + QStringLiteral(".cs2"));
        ASSERT_TRUE(wholefile::Replace(path, kOld));
        wholefile::Failure why;
        EXPECT_TRUE(wholefile::Replace(path, [](QIODevice& out) { return out.write(kNew) == kNew.size(); },
                                       path + QStringLiteral(".bak"), &why));
        EXPECT_EQ(readFile(path), kNew);
        if (length + 4 > 255) {
            ASSERT_EQ(why.left.size(), 1);
            EXPECT_EQ(why.left.first().kind, Change::Kind::NoBackupKept);
            EXPECT_EQ(why.left.first().system, qt_error_string(ENAMETOOLONG));
        } else {
            EXPECT_TRUE(why.left.isEmpty());
            EXPECT_EQ(readFile(path + QStringLiteral(".bak")), kOld);
        }
    }
}

// A folder whose path is so long that no other name fits beside the file's own: the file is
// written in place, and the save tells that no backup could be kept, instead of looking for a
// free temporary name without end.
TEST(WholeFileNames, AFolderAtThePathLimitSavesInPlace)
{
    QTemporaryDir dir;
    QString folder = dir.path();
    const int deepest = PATH_MAX - 8;   // room for "/x" and the end, not for "/.tv" and six letters
    while (folder.size() < deepest) {
        folder += QLatin1Char('/') + QString(qMin(200, deepest - int(folder.size()) - 1), QLatin1Char('d'));
        ASSERT_TRUE(QDir().mkdir(folder)) << folder.size();
    }
    const QString path = folder + QStringLiteral("/x");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOld);
    }
    wholefile::Failure why;
    EXPECT_TRUE(wholefile::Replace(path, [](QIODevice& out) { return out.write(kNew) == kNew.size(); },
                                   path + QStringLiteral(".b"), &why));
    EXPECT_EQ(readFile(path), kNew);
    ASSERT_EQ(why.left.size(), 1);
    EXPECT_EQ(why.left.first().kind, Change::Kind::NoBackupKept);
    EXPECT_EQ(why.left.first().reason, wholefile::Reason::NameTooLong);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x")});
}

// A device or a pipe under the file's name is refused and stays as it is: a rename would put a
// plain file in its place, and writing in place would first read it without end.
TEST(WholeFile, ADeviceOrAPipeIsNotReplaced)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.cs2"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    for (const QString& backup : {QString(), pipe + QStringLiteral(".bak")}) {
        SCOPED_TRACE(backup.toStdString());
        wholefile::Failure why;
        EXPECT_FALSE(wholefile::Replace(pipe, [](QIODevice& out) { return out.write(kNew) == kNew.size(); }, backup,
                                        &why));
        EXPECT_EQ(why.reason, wholefile::Reason::NotAFile);
        EXPECT_TRUE(S_ISFIFO(statOf(pipe).st_mode));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("pipe.cs2")});
    }
    EXPECT_EQ(wholefile::WhyNotWritable(pipe).reason, wholefile::Reason::NotAFile);
}

namespace {
// A FAT image mounted through FUSE, as a USB stick is on many desktops: it keeps no owner and no
// mode (every file is root's, 0700), refuses the calls that set them, hard links and any growth
// by ftruncate.
class FatStick {
public:
    FatStick()
    {
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.fat"), {"/usr/sbin", "/sbin"});
        const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0 || mkfs.isEmpty() || fusefat.isEmpty()) {
            mWhyNot = "needs root, /dev/fuse, mkfs.fat and fusefat (apt-get install fusefat dosfstools)";
            return;
        }
        const QString image = mDir.filePath(QStringLiteral("stick.img"));
        mRoot = mDir.filePath(QStringLiteral("stick"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(4 * 1024 * 1024) || !QDir().mkpath(mRoot)) {
            mWhyNot = "no room for the image";
            return;
        }
        file.close();
        if (QProcess::execute(mkfs, {image}) != 0
            || QProcess::execute(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), image, mRoot}) != 0) {
            mWhyNot = "the image could not be made or mounted";
            return;
        }
        mMounted = true;
    }
    ~FatStick()
    {
        if (mMounted)
            ::umount2(QFile::encodeName(mRoot).constData(), MNT_DETACH);
    }
    bool ready() const { return mMounted; }
    const char* whyNot() const { return mWhyNot; }
    QString filePath(const QString& name) const { return QDir(mRoot).filePath(name); }
    QString root() const { return mRoot; }

private:
    QTemporaryDir mDir;
    QString mRoot;
    bool mMounted = false;
    const char* mWhyNot = "";
};
} // namespace

// On the stick every save keeps its backup, whatever the new content's length: the new file is
// the old one's in owner, group and mode, as every file there is.
TEST(WholeFileOnAStick, EverySaveKeepsItsBackup)
{
    FatStick stick;
    if (!stick.ready())
        GTEST_SKIP() << stick.whyNot();
    const struct {
        const char* what;
        QByteArray content;
    } lengths[] = {{"same", kOld.toUpper()}, {"shorter", "short\n"}, {"longer", kNew}};
    const QString file = stick.filePath(QStringLiteral("lokomotive.cs2"));
    const QString backup = file + QStringLiteral(".bak");
    for (const auto& l : lengths) {
        SCOPED_TRACE(l.what);
        ASSERT_TRUE(wholefile::Replace(file, kOld));
        ASSERT_TRUE(wholefile::Replace(backup, kOlder));
        wholefile::Failure why;
        EXPECT_TRUE(wholefile::Replace(file, [&](QIODevice& out) { return out.write(l.content) == l.content.size(); },
                                       backup, &why))
            << why.system.toStdString();
        EXPECT_TRUE(why.left.isEmpty()) << (why.left.isEmpty() ? "" : why.left.first().system.toStdString());
        EXPECT_EQ(readFile(file), l.content);
        EXPECT_EQ(readFile(backup), kOld);
        EXPECT_EQ(QDir(stick.root()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("lokomotive.cs2"), QStringLiteral("lokomotive.cs2.bak")}));
    }
}

namespace {
// Runs `body` as the plain user "nobody" in a child of this process and gives back what it
// wrote to its pipe; the test looks at the files from here.
QByteArray asPlainUser(const std::function<QByteArray()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        QByteArray said = "could not become a plain user";
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)
            said = body();
        (void)!::write(fds[1], said.constData(), size_t(said.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray said;
    char piece[256];
    for (ssize_t n; (n = ::read(fds[0], piece, sizeof piece)) > 0;)
        said.append(piece, n);
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return said;
}

QByteArray describe(bool saved, const wholefile::Failure& why)
{
    QByteArray said = saved ? "saved" : "failed";
    for (const Change& c : why.left)
        said += " " + QByteArray::number(int(c.kind));
    return said;
}

void own(const QString& path, uid_t uid, gid_t gid, mode_t mode)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid, gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}
} // namespace

// A file the user may write is saved wherever it stands, keeping its owner and group: in a
// folder where the user may make no file, in a sticky folder among other owners' files, and
// with a group the user is not in. Where no backup can be kept the save says so.
TEST(WholeFileOwners, APlainUserSavesEveryFileItMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set the scene and to become a plain user";
    const QByteArray noBackup = "saved " + QByteArray::number(int(Change::Kind::NoBackupKept));
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner, fileOwner, backupOwner;
        gid_t fileGroup;
        mode_t fileMode;
        QByteArray said;
        QByteArray backup;
    } cases[] = {
        {"own file in root's folder", 0755, 0, 65534, 65534, 65534, 0644, noBackup, kOlder},
        {"root's file in a sticky folder", 01777, 0, 0, 65534, 0, 0666, "saved", kOld},
        {"own file of root's group", 0755, 65534, 65534, 65534, 0, 0664, "saved", kOld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        own(s.dir.path(), c.folderOwner, 0, c.folderMode);
        own(s.file, c.fileOwner, c.fileGroup, c.fileMode);
        own(s.backup, c.backupOwner, c.backupOwner == 0 ? 0 : 65534, 0644);
        EXPECT_EQ(asPlainUser([&] {
                      wholefile::Failure why;
                      const bool saved = wholefile::Replace(
                          s.file, [](QIODevice& out) { return out.write(kNew) == kNew.size(); }, s.backup, &why);
                      return describe(saved, why);
                  }),
                  c.said);
        EXPECT_EQ(readFile(s.file), kNew);
        EXPECT_EQ(readFile(s.backup), c.backup);
        const struct stat st = statOf(s.file);
        EXPECT_EQ(st.st_uid, c.fileOwner);
        EXPECT_EQ(st.st_gid, c.fileGroup);
        EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        // A backup the user made of a file it could not give away is readable by it alone.
        if (c.backup == kOld) {
            EXPECT_EQ(statOf(s.backup).st_mode & 077, mode_t(0)) << std::oct << statOf(s.backup).st_mode;
        }
        EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

// A file the user may not write is not replaced, though its folder would let a new file take its
// place: its own file made read-only is refused as read-only, and stays as it was with its
// backup. The system's judgement is the one that counts: root writes it all the same.
TEST(WholeFileOwners, AFileTheUserMayNotWriteIsNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become a plain user";
    Scene s;
    own(s.dir.path(), 65534, 65534, 0755);
    own(s.file, 65534, 65534, 0444);
    own(s.backup, 65534, 65534, 0644);
    EXPECT_EQ(asPlainUser([&] {
                  wholefile::Failure why;
                  const bool saved = wholefile::Replace(
                      s.file, [](QIODevice& out) { return out.write(kNew) == kNew.size(); }, s.backup, &why);
                  return describe(saved, why) + " " + QByteArray::number(int(why.reason));
              }),
              "failed " + QByteArray::number(int(wholefile::Reason::ReadOnlyFile)));
    EXPECT_EQ(readFile(s.file), kOld);
    EXPECT_EQ(readFile(s.backup), kOlder);
    EXPECT_EQ(statOf(s.file).st_mode & 07777, mode_t(0444));
    EXPECT_EQ(filesIn(s.dir.path()).size(), 2);

    wholefile::Failure why;
    EXPECT_TRUE(wholefile::Replace(s.file, [](QIODevice& out) { return out.write(kNew) == kNew.size(); }, s.backup, &why));
    EXPECT_EQ(readFile(s.file), kNew);
    EXPECT_EQ(readFile(s.backup), kOld);
    EXPECT_EQ(statOf(s.file).st_mode & 07777, mode_t(0444));
}

// Why a file may not be written, as the user is told it: a read-only file of the user's own
// is told apart from one the user may not write.
TEST(WholeFileOwners, WhyAFileMayNotBeWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become a plain user";
    Scene s;
    own(s.dir.path(), 0, 0, 0755);
    own(s.file, 65534, 65534, 0444);
    own(s.backup, 0, 0, 0644);
    const QString missing = s.dir.filePath(QStringLiteral("new.cs2"));
    EXPECT_EQ(asPlainUser([&] {
                  QByteArray said;
                  for (const QString& path : {s.file, s.backup, missing})
                      said += QByteArray::number(int(wholefile::WhyNotWritable(path).reason)) + " ";
                  return said;
              }),
              QByteArray::number(int(wholefile::Reason::ReadOnlyFile)) + " "
                  + QByteArray::number(int(wholefile::Reason::NotPermitted)) + " "
                  + QByteArray::number(int(wholefile::Reason::NotPermitted)) + " ");
    EXPECT_EQ(wholefile::WhyNotWritable(s.file).reason, wholefile::Reason::None);
}
