// What the table editor window writes of values it did not change, and what a paste brings from
// another window.
#include <QStringDecoder>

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

namespace {
WindowMetaInfos* openCopy(const QString& from, const QString& to)
{
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    files().OpenFile(to);
    return WindowMetaInfos::AllWindows().isEmpty() ? nullptr : WindowMetaInfos::AllWindows().last();
}

qint64 rowNamed(const WindowMetaInfos* w, const QString& name)
{
    return column(w->ListBox1, w->GetColumnByIdentifierInHeading(w->ListBox1, "name")).indexOf(name);
}

void copyRow(WindowMetaInfos* w, qint64 row)
{
    AppHelpers::gmSelectAllListboxEntries(w->ListBox1, false);
    w->ListBox1->SetListIndex(row);
    ASSERT_TRUE(w->UnifiedCMMAction(w->MenuCaption("EditCopy"), w->ListBox1));
}

void pasteInto(WindowMetaInfos* w, qint64 overRow)
{
    AppHelpers::gmSelectAllListboxEntries(w->ListBox1, false);
    if (overRow >= 0)
        w->ListBox1->SetListIndex(overRow);
    else
        w->ListBox1->SetListIndex(-1);
    ASSERT_TRUE(w->UnifiedCMMAction(w->MenuCaption("EditPaste"), w->ListBox1));
}
}

// The two accessory samples order their columns differently, and only one has "ungerade": a row
// copied from one to the other keeps every value under its own key.
TEST_F(WindowMetaInfosTest, PastedAccessoriesLandUnderTheirOwnKeys)
{
    SKIP_WITHOUT_SAMPLES();
    WindowMetaInfos* from = openCopy(testsupport::samplePath("magnetartikel/bob123456678__TrainControl__magnetartikel.cs2"),
                                     dir.filePath("a.cs2"));
    WindowMetaInfos* into =
        openCopy(testsupport::samplePath("magnetartikel/GBert__railroad__magnetartikel.cs2"), dir.filePath("b.cs2"));
    ASSERT_TRUE(from && into && from != into);
    ASSERT_LT(into->GetColumnByIdentifierInHeading(into->ListBox1, "ungerade"), 0);
    const qint64 rows = into->ListBox1->ListCount();
    const qint64 row = rowNamed(from, "29b");
    ASSERT_GE(row, 0);
    copyRow(from, row);
    pasteInto(into, -1);
    ASSERT_EQ(into->ListBox1->ListCount(), rows + 1);
    for (const char* key : {"id", "name", "typ", "schaltzeit", "ungerade", "decoder", "dectyp"}) {
        const qint64 a = from->GetColumnByIdentifierInHeading(from->ListBox1, key);
        const qint64 b = into->GetColumnByIdentifierInHeading(into->ListBox1, key);
        ASSERT_GE(b, 0) << key;
        EXPECT_EQ(into->ListBox1->Cell(rows, b), from->ListBox1->Cell(row, a)) << key;
    }
    ASSERT_TRUE(into->_FileSave_Action());
    EXPECT_TRUE(readFile(dir.filePath("b.cs2"))
                    .endsWith("artikel\n .id=" + from->ListBox1->Cell(row, 0).toUtf8()
                              + "\n .name=29b\n .typ=entkupplungsgleis\n .schaltzeit=200\n .ungerade=1\n"
                                " .decoder=mehr_alt\n .dectyp=mm2\n"));

    // The other way, over a selected row: the values replace that row's, each in its column.
    const qint64 source = rowNamed(into, "13");
    const qint64 target = rowNamed(from, "1");
    ASSERT_GE(source, 0);
    ASSERT_GE(target, 0);
    copyRow(into, source);
    pasteInto(from, target);
    for (const char* key : {"name", "typ", "stellung", "decoder", "dectyp", "ungerade"})
        EXPECT_EQ(from->ListBox1->Cell(target, from->GetColumnByIdentifierInHeading(from->ListBox1, key)),
                  into->ListBox1->Cell(source, into->GetColumnByIdentifierInHeading(into->ListBox1, key)))
            << key;
}

// A loco pasted into another loco file brings its functions, over a row or as a new one; within
// one window as well. A key the other kind has no column for gets one, a block is named as left out.
TEST_F(WindowMetaInfosTest, PastedLocosBringTheirFunctions)
{
    WindowMetaInfos* from = open("metainfos-loks.cs2");
    WindowMetaInfos* into = open("lokomotive.cs2");
    ASSERT_TRUE(from && into && from != into);
    const QByteArray source = readFile(dir.filePath("metainfos-loks.cs2"));
    const qsizetype start = source.indexOf("lokomotive\n .uid=0x4006");
    const QByteArray entry = source.mid(start, source.indexOf("lokomotive\n", start + 1) - start);
    copyRow(from, rowNamed(from, "BR 01"));
    pasteInto(into, rowNamed(into, QString::fromUtf8("Lök 2")));
    pasteInto(into, -1);
    ASSERT_TRUE(into->_FileSave_Action());
    const QByteArray original = readFile(testsupport::fixturePath("stationfiles/lokomotive.cs2"));
    EXPECT_EQ(readFile(dir.filePath("lokomotive.cs2")), original.left(original.indexOf("lokomotive\n .uid=0x4007")) + entry + entry);
    // The row pasted over is still the station's "Lök 2": an upload renames that one.
    EXPECT_EQ(into->GetActualSelectedVorName(1), QString::fromUtf8("Lök 2"));
    EXPECT_TRUE(into->GetActualSelectedVorName(2).isEmpty());

    copyRow(from, 0);
    pasteInto(from, 1);
    const qint64 fn = from->GetColumnByIdentifierInHeading(from->ListBox1, "funktionen");
    EXPECT_EQ(from->ListBox1->CellTag(1, fn), from->ListBox1->CellTag(0, fn));

    WindowMetaInfos* mags = open("magnetartikel.cs2");
    ASSERT_TRUE(mags);
    const qint64 rows = mags->ListBox1->ListCount();
    copyRow(from, 0);
    testsupport::clearShown();
    pasteInto(mags, -1);
    ASSERT_EQ(mags->ListBox1->ListCount(), rows + 1);
    EXPECT_EQ(mags->ListBox1->Cell(rows, mags->GetColumnByIdentifierInHeading(mags->ListBox1, "spm")), "1");
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().endsWith(": funktionen")) << testsupport::shownMessages().first().toStdString();
}

// A loco pasted over one whose name the station wrote in Windows-1252 is still that loco to the
// station: the upload names the one it renames in the station's own bytes.
TEST_F(WindowMetaInfosTest, APasteOverKeepsTheFormerNameInItsBytes)
{
    WindowMetaInfos* from = open("metainfos-loks.cs2");
    const QString path = dir.filePath("old.cs2");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOldBytes);
    }
    files().OpenFile(path);
    WindowMetaInfos* into = WindowMetaInfos::AllWindows().last();
    ASSERT_TRUE(from && into != from);
    copyRow(from, rowNamed(from, "BR 01"));
    pasteInto(into, 0);
    testsupport::RecordingChannel channel;
    channel.kind = channels::ChannelKind::Udp;
    into->ListBox1->SetListIndex(0);
    into->ThisBevelButtonTask(9);
    ASSERT_EQ(channel.calls.size(), 1u);
    EXPECT_TRUE(channel.calls[0].bytes.contains(" .name=BR 01\n .vorname=A\xFF" "B\n")) << channel.calls[0].bytes.toStdString();
}

// The bytes a value had in the file it was copied from are no encoding of the file it is pasted
// into: a loco of a Windows-1252 file pasted over one of a UTF-8 file is saved as UTF-8, its
// name and its functions' values alike, while the target's untouched rows keep their bytes.
TEST_F(WindowMetaInfosTest, APastedEntryIsSavedInTheEncodingOfItsNewFile)
{
    const QString fromPath = dir.filePath("old.cs2");
    const QString intoPath = dir.filePath("new.cs2");
    const QByteArray into = "[lokomotive]\nversion\n .minor=3\nlokomotive\n .uid=0x7\n .name=Lok 7\n"
                            "lokomotive\n .uid=0x8\n .name=B\xC3\xA4r\n";
    for (const auto& [path, bytes] :
         {std::pair{fromPath, QByteArray("[lokomotive]\nversion\n .minor=3\nlokomotive\n .uid=0x1\n .name=E 44 082 M\xFCller\n"
                                         " .funktionen\n ..nr=0\n ..typ=1\n ..wert=\xE9t\xE9\n")},
          std::pair{intoPath, into}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    files().OpenFile(fromPath);
    WindowMetaInfos* from = WindowMetaInfos::AllWindows().last();
    files().OpenFile(intoPath);
    WindowMetaInfos* to = WindowMetaInfos::AllWindows().last();
    ASSERT_TRUE(from && to && from != to);
    copyRow(from, 0);
    pasteInto(to, 0);
    ASSERT_TRUE(to->_FileSave_Action());

    const QByteArray saved = readFile(intoPath);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(saved);
    EXPECT_FALSE(utf8.hasError()) << saved.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("M\xC3\xBCller")));
    EXPECT_TRUE(saved.contains(" .name=E 44 082 M\xC3\xBCller\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(" ..wert=\xC3\xA9t\xC3\xA9\n")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith("lokomotive\n .uid=0x8\n .name=B\xC3\xA4r\n")) << saved.toStdString();
}
