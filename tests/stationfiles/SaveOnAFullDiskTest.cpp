// Save and Save As of the table editor on a disk that is full: nothing on the disk changes, the
// window keeps its changed mark, and the user is told why.

#include "WindowMetaInfosFixture.h"
#include "menus/MenuRegistry.h"

namespace metainfostest {
namespace {

using testsupport::FullDisk;

// A loco list of about 13 KB, as a layout's: more than the header and a few entries, less than
// what a file keeps in its buffer until it is flushed.
QByteArray locoList()
{
    QByteArray text = "[lokomotive]\nversion\n .minor=3\n";
    for (int i = 0; i < 110; ++i)
        text += QStringLiteral("lokomotive\n .uid=0x%1\n .name=Lok %2\n .sid=0x%1\n .spm=1\n .funktionen\n ..nr=0\n"
                               " ..typ=1\n .funktionen\n ..nr=1\n ..typ=2\n ..dauer=3\n")
                    .arg(0x4000 + i, 0, 16)
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .toUtf8();
    return text;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

const QString kChangedMark = QStringLiteral(" ") + QChar(0xB7);

class SaveOnAFullDisk : public WindowMetaInfosTest, public ::testing::WithParamInterface<FullDisk::Kind> {
protected:
    // The list and an older backup on the disk, the list open in its window.
    WindowMetaInfos* openOn(const FullDisk& disk)
    {
        path = disk.filePath(QStringLiteral("lokomotive.cs2"));
        writeFile(path, original);
        writeFile(path + QStringLiteral(".bak"), olderBackup);
        files().OpenFile(path);
        const auto windows = WindowMetaInfos::AllWindows();
        return windows.isEmpty() ? nullptr : windows.last();
    }
    void expectNothingChangedOnDisk()
    {
        EXPECT_EQ(readFile(path), original);
        EXPECT_EQ(readFile(path + QStringLiteral(".bak")), olderBackup);
    }
    const QByteArray original = locoList();
    const QByteArray olderBackup = "[lokomotive]\nversion\n .minor=3\nlokomotive\n .uid=0x4000\n .name=Lok 000\n";
    QString path;
};

} // namespace

TEST_P(SaveOnAFullDisk, KeepsTheFileAndItsBackupAndSaysSo)
{
    FullDisk disk(GetParam());
    SKIP_WITHOUT_DISK(disk);
    ASSERT_GT(original.size(), 12000);
    settings().gCreateBackupsWhenSaving = true;
    WindowMetaInfos* w = openOn(disk);
    ASSERT_TRUE(w);
    disk.fill();

    const struct {
        qint64 language;
        const char* says;
    } languages[] = {{0, "there is no space left on the disk"}, {2, "auf dem Datenträger ist kein Platz mehr"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        settings().gLanguage = l.language;
        testsupport::clearShown();
        commit(w->ListBox1, 1, 1, "Lok 991");
        ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSave")));
        expectNothingChangedOnDisk();
        EXPECT_TRUE(w->thisChanged());
        EXPECT_TRUE(w->windowTitle().endsWith(kChangedMark));
        ASSERT_EQ(testsupport::shownMessages().size(), 1);
        EXPECT_TRUE(testsupport::shownMessages().first().contains(QString::fromUtf8(l.says)))
            << testsupport::shownMessages().first().toStdString();
        EXPECT_TRUE(testsupport::shownMessages().first().contains(QDir::toNativeSeparators(path)));
    }

    // Save As there writes no empty file, and Save goes on writing to the old place.
    settings().gLanguage = 0;
    testsupport::clearShown();
    const QString elsewhere = disk.filePath(QStringLiteral("copy.cs2"));
    files().saveAsDialogHook = [&](const QString&, const QString&) { return elsewhere; };
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSaveAs")));
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(w->thisAbsolutePath(), QDir::toNativeSeparators(path));
    EXPECT_TRUE(w->thisChanged());
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().startsWith(QStringLiteral("The file could not be saved: ")));
    expectNothingChangedOnDisk();

    // With room again the same Save goes through, the old file becoming the backup.
    disk.clear();
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSave")));
    EXPECT_FALSE(w->thisChanged());
    EXPECT_EQ(readFile(path + QStringLiteral(".bak")), original);
    QByteArray saved = original;
    EXPECT_EQ(readFile(path), saved.replace("Lok 001", "Lok 991"));
}

INSTANTIATE_TEST_SUITE_P(, SaveOnAFullDisk, ::testing::Values(FullDisk::Kind::Seam, FullDisk::Kind::Mounted),
                         [](const auto& info) { return std::string(FullDisk::nameOf(info.param)); });

// The backup is the old file itself and needs no room of its own: the new file alone must fit.
// Until it does, neither the file nor the older backup is touched.
TEST_F(WindowMetaInfosTest, TheFileIsReplacedOnceTheNewOneFitsAndItsBackupNeedsNoRoom)
{
    FullDisk disk(FullDisk::Kind::Seam);
    const QString path = disk.filePath(QStringLiteral("lokomotive.cs2"));
    const QByteArray original = locoList();
    const QByteArray olderBackup = "[lokomotive]\nversion\n .minor=3\n";
    writeFile(path, original);
    writeFile(path + QStringLiteral(".bak"), olderBackup);
    settings().gCreateBackupsWhenSaving = true;
    files().OpenFile(path);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().last();
    commit(w->ListBox1, 1, 1, "Lok 991");   // the same length: the new file is as long as the old

    const qint64 n = original.size();
    for (const qint64 room : {qint64(0), n / 2, n - 1}) {
        SCOPED_TRACE(room);
        testsupport::clearShown();
        disk.fill(room);
        ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSave")));
        EXPECT_EQ(readFile(path), original);
        EXPECT_EQ(readFile(path + QStringLiteral(".bak")), olderBackup);
        EXPECT_TRUE(w->thisChanged());
        EXPECT_EQ(testsupport::shownMessages().size(), 1);
    }
    testsupport::clearShown();
    disk.fill(n);
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSave")));
    EXPECT_FALSE(w->thisChanged());
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
    EXPECT_EQ(readFile(path + QStringLiteral(".bak")), original);
}

} // namespace metainfostest
