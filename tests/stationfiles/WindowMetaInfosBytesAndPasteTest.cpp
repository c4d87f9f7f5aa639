// What the table editor window writes of values it did not change, and what a paste brings from
// another window.
#include "WindowMetaInfosFixture.h"

using namespace metainfostest;

namespace {
// Three names an older tool wrote in Windows-1252 or with stray bytes, and one sub-value too.
const QByteArray kOldBytes = "[lokomotive]\nversion\n .minor=3\nlokomotive\n .uid=0x1\n .name=A\xFF" "B\n .funktionen\n"
                             " ..nr=0\n ..typ=1\n ..wert=\xE9t\xE9\nlokomotive\n .uid=0x2\n .name=C\xC3(D\n"
                             "lokomotive\n .uid=0x3\n .name=E\x80" "F\nlokomotive\n .uid=0x4\n .name=Lok 4\n";
}

TEST_F(WindowMetaInfosTest, ValuesNobodyEditedAreSavedAndUploadedInTheirBytes)
{
    const QString path = dir.filePath("lokomotive.cs2");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOldBytes);
    }
    files().OpenFile(path);
    ASSERT_FALSE(WindowMetaInfos::AllWindows().isEmpty());
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().last();
    const qint64 name = w->GetColumnByIdentifierInHeading(w->ListBox1, "name");
    ASSERT_GE(name, 0);
    EXPECT_EQ(column(w->ListBox1, name), (QStringList{QString::fromUtf8("A\xC3\xBF" "B"), QString::fromUtf8("C\xC3\x83(D"),
                                                      QString::fromUtf8("E\xE2\x82\xAC" "F"), "Lok 4"}));

    // Save As of the unchanged file, then Save after another row was deleted.
    const QString other = dir.filePath("copy.cs2");
    files().saveAsDialogHook = [&](const QString&, const QString&) { return other; };
    ASSERT_TRUE(w->_FileSaveAs_Action());
    EXPECT_EQ(readFile(other), kOldBytes);
    w->ListBox1->SetListIndex(3);
    QTest::mouseClick(w->BevelButtonTasks[3], Qt::LeftButton);
    ASSERT_EQ(w->ListBox1->ListCount(), 3);
    ASSERT_TRUE(w->_FileSave_Action());
    QByteArray expected = kOldBytes;
    expected.chop(QByteArray("lokomotive\n .uid=0x4\n .name=Lok 4\n").size());
    EXPECT_EQ(readFile(other), expected);

    // An edited name is written as UTF-8; the untouched ones and the sub-value keep their bytes,
    // and an upload sends the former name as the station has it.
    commit(w->ListBox1, 0, name, QString::fromUtf8("A\xC3\xBF" "B 2"));
    ASSERT_TRUE(w->_FileSave_Action());
    QByteArray edited = expected;
    edited.replace(" .name=A\xFF" "B\n", " .name=A\xC3\xBF" "B 2\n");
    EXPECT_EQ(readFile(other), edited);
    testsupport::RecordingChannel channel;
    channel.kind = channels::ChannelKind::Udp;
    w->ListBox1->SetListIndex(0);
    w->ThisBevelButtonTask(9);
    ASSERT_EQ(channel.calls.size(), 1u);
    EXPECT_EQ(channel.calls[0].bytes, QByteArray("lokomotive\n .uid=0x1\n .name=A\xC3\xBF" "B 2\n .vorname=A\xFF" "B\n"
                                                 " .funktionen\n ..nr=0\n ..typ=1\n ..wert=\xE9t\xE9\n"));
}
