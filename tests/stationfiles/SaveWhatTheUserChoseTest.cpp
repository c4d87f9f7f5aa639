// Save and Save As replace only the file the user was asked about, and tell why when they
// cannot write one, or when a save could keep no backup.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WindowMetaInfosFixture.h"
#include "menus/MenuRegistry.h"

namespace metainfostest {
namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

const QByteArray kAccessories = "[magnetartikel]\nversion\n .minor=1\nartikel\n .id=1\n .name=Weiche 1\n";

} // namespace

// A name typed without an extension is written with one; when a file of that longer name is
// there, the user is asked before it is replaced, whatever the dialog asked about.
TEST_F(WindowMetaInfosTest, SaveAsAsksBeforeReplacingTheNameItWritesUnder)
{
    QTemporaryDir other;
    const QString mags = other.filePath(QStringLiteral("mags.cs2"));
    const struct {
        const char* typed;
        bool exists;
        int answer;
        bool replaced;
    } cases[] = {
        {"mags", true, WindowYesNoCancel::Cancel, false},
        {"mags.", true, WindowYesNoCancel::Cancel, false},
        {"mags", true, WindowYesNoCancel::Yes, true},
        {"mags", false, WindowYesNoCancel::Cancel, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << c.exists << " " << c.answer);
        QFile::remove(mags);
        if (c.exists)
            writeFile(mags, kAccessories);
        WindowMetaInfos* w = open("metainfos-loks.cs2");
        ASSERT_TRUE(w);
        commit(w->ListBox1, 1, 1, "V 201");
        QStringList asked;
        WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
            asked << d.Text();
            return c.answer;
        };
        files().saveAsDialogHook = [&](const QString&, const QString&) { return other.filePath(QLatin1String(c.typed)); };
        ASSERT_TRUE(w->_FileSaveAs_Action());
        EXPECT_EQ(asked.size(), c.exists ? 1 : 0);
        if (!asked.isEmpty()) {
            EXPECT_EQ(asked.first(), QStringLiteral("%1 already exists. Do you want to replace it?")
                                         .arg(QDir::toNativeSeparators(mags)));
        }
        EXPECT_EQ(readFile(mags).contains("V 201"), c.replaced);
        EXPECT_EQ(w->thisChanged(), !c.replaced);
        EXPECT_EQ(w->thisAbsolutePath().endsWith(QStringLiteral("mags.cs2")), c.replaced);
        EXPECT_FALSE(QFile::exists(other.filePath(QLatin1String(c.typed))) && QString(c.typed) != "mags.cs2");
        testsupport::closeTableWindows();
    }

    // The dialog itself gives a typed name the extension before it asks about replacing.
    files().saveAsDialogHook = nullptr;
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    QString suffix;
    testsupport::answerFileDialog([&] { ASSERT_TRUE(w->_FileSaveAs_Action()); },
                                  [&](QFileDialog& d) {
                                      suffix = d.defaultSuffix();
                                      d.reject();
                                  });
    EXPECT_EQ(suffix, QStringLiteral("cs2"));
}

// The dialog looks at the place before it closes: a file the user may not write is told at once,
// in the language in force, and the dialog stays open for another choice; only a file that may
// be written is asked about, in the same language, before it is replaced.
TEST_F(WindowMetaInfosTest, TheDialogChecksThePlaceBeforeItAsksAboutReplacing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the files to a plain user";
    QTemporaryDir other;
    const QString locked = other.filePath(QStringLiteral("locked.cs2"));
    const QString free = other.filePath(QStringLiteral("free.cs2"));
    for (const QString& path : {locked, free})
        writeFile(path, kAccessories);
    for (const QString& path : {other.path(), locked, free})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), testsupport::PlainUser::kId, testsupport::PlainUser::kId), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    ASSERT_TRUE(w);
    commit(w->ListBox1, 1, 1, "V 201");
    settings().gLanguage = 2;
    files().saveAsDialogHook = nullptr;
    QStringList asked;
    WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
        asked << d.Text();
        return int(WindowYesNoCancel::Cancel);
    };
    QStringList shownWhileOpen;
    bool openAfterRefusal = false, openAfterCancel = false;
    {
        testsupport::PlainUser user;
        if (!user.ready())
            GTEST_SKIP() << "needs root to act as a plain user";
        testsupport::clearShown();
        EXPECT_TRUE(testsupport::answerFileDialog([&] { ASSERT_TRUE(w->_FileSaveAs_Action()); },
                                                  [&](QFileDialog& d) {
                                                      d.selectFile(locked);
                                                      QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);   // the Save button
                                                      openAfterRefusal = d.isVisible();
                                                      shownWhileOpen = testsupport::shownMessages();
                                                      d.selectFile(free);
                                                      QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);   // the Save button
                                                      openAfterCancel = d.isVisible();
                                                      d.reject();
                                                  }));
    }
    settings().gLanguage = 0;
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(shownWhileOpen, QStringList{QStringLiteral("Die Datei kann nicht geschrieben werden: %1 – die Datei ist "
                                                         "schreibgeschützt. Wählen Sie einen anderen Namen oder Ort zum "
                                                         "Sichern.")
                                              .arg(QDir::toNativeSeparators(locked))});
    EXPECT_EQ(asked, QStringList{QStringLiteral("%1 existiert bereits. Möchten Sie die Datei ersetzen?")
                                     .arg(QDir::toNativeSeparators(free))});
    EXPECT_EQ(readFile(locked), kAccessories);
    EXPECT_EQ(readFile(free), kAccessories);
    EXPECT_TRUE(w->thisChanged());
}

// A file on a disk that can only be read: Save says why before it offers Save As, and Save As
// onto the same file says so again instead of doing nothing, in the language in force.
TEST_F(WindowMetaInfosTest, SaveOnAFileThatCannotBeWrittenSaysWhy)
{
    QTemporaryDir disk;
    const QByteArray root = QFile::encodeName(disk.path());
    if (::mount("tmpfs", root.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "no file system of our own can be mounted here";
    const QString path = disk.filePath(QStringLiteral("lokomotive.cs2"));
    const QByteArray original = readFile(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")));
    writeFile(path, original);
    ASSERT_EQ(::mount(nullptr, root.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    struct Unmount {
        QByteArray root;
        ~Unmount() { ::umount2(root.constData(), MNT_DETACH); }
    } unmount{root};

    const struct {
        qint64 language;
        const char *before, *after;
    } languages[] = {
        {0, "The file cannot be written: %1 – the disk can only be read. Choose another name or place to save it.",
         "The file cannot be written: %1 – the disk can only be read. Nothing was saved; the changes are still in the window."},
        {2, "Die Datei kann nicht geschrieben werden: %1 – der Datenträger kann nur gelesen werden. Wählen Sie einen "
            "anderen Namen oder Ort zum Sichern.",
         "Die Datei kann nicht geschrieben werden: %1 – der Datenträger kann nur gelesen werden. Es wurde nichts "
         "gesichert; die Änderungen sind weiterhin im Fenster."},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        settings().gLanguage = l.language;
        testsupport::clearShown();
        files().OpenFile(path);
        WindowMetaInfos* w = WindowMetaInfos::AllWindows().last();
        commit(w->ListBox1, 1, 1, "V 201");
        files().saveAsDialogHook = [&](const QString&, const QString&) { return path; };
        ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSave")));
        const QString native = QDir::toNativeSeparators(path);
        EXPECT_EQ(testsupport::shownMessages(),
                  (QStringList{QString::fromUtf8(l.before).arg(native), QString::fromUtf8(l.after).arg(native)}));
        EXPECT_TRUE(w->thisChanged());
        EXPECT_EQ(readFile(path), original);
        testsupport::closeTableWindows();
    }
    settings().gLanguage = 0;
}

// A name so long that no backup can be named after it still saves, and the user learns that
// no backup was kept, and why.
TEST_F(WindowMetaInfosTest, ASaveThatCouldKeepNoBackupSaysSo)
{
    const QString path = dir.filePath(QString(251, QLatin1Char('l')) + QStringLiteral(".cs2"));
    const QByteArray original = readFile(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")));
    writeFile(path, original);
    settings().gCreateBackupsWhenSaving = true;
    files().OpenFile(path);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().last();
    commit(w->ListBox1, 1, 1, "V 201");
    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileSave")));
    EXPECT_FALSE(w->thisChanged());
    EXPECT_TRUE(readFile(path).contains("V 201"));
    const QString native = QDir::toNativeSeparators(path);
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList{QStringLiteral("The file was saved: %1. No backup of its old content could be kept as %1.bak – the name is longer "
                                             "than the disk allows.")
                              .arg(native)});
}

} // namespace metainfostest
