#include <QDir>
#include <QFile>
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
