#include "WindowMetaInfosFixture.h"

using namespace metainfostest;

namespace {
QStringList shownHeadings(const ListBox* list)
{
    QStringList out;
    for (int c = 0; c < list->header()->count(); ++c)
        out << list->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}
}

// A file whose entries give no key shows no column at all, not the stand-ins of a new window
// that took typing a save would drop; a window reused for a received file takes that file's
// columns, sub-lists and task buttons.
TEST_F(WindowMetaInfosTest, ColumnsSubListsAndTasksFollowTheFileShown)
{
    settings().gMetaColumnPrefillWithDefaults = false;
    const struct {
        const char* name;
        QByteArray text;
        bool locoTasks, upload;
        QByteArray saved;  // after a new entry was added
    } cases[] = {
        {"fahrstrassen.cs2", "[fahrstrassen]\nversion\n .minor=4\n", false, true,
         "[fahrstrassen]\nversion\n .minor=4\nfahrstrasse\n"},
        {"lokomotive.cs2", "[lokomotive]\nversion\n .minor=3\n", true, true, "[lokomotive]\nversion\n .minor=3\nlokomotive\n"},
        {"lokomotive.cs2", "[lokomotive]", true, true, "[lokomotive]\nlokomotive\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        testsupport::closeTableWindows();
        const QString path = dir.filePath(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        files().OpenFile(path);
        ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
        WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
        EXPECT_EQ(w->ListBox1->ColumnCount(), 0);
        EXPECT_EQ(shownHeadings(w->ListBox1), QStringList());
        EXPECT_EQ(w->VisibleSubLists(), 0);
        EXPECT_EQ(w->BevelButtonTasks[7]->isVisible(), c.locoTasks);
        EXPECT_EQ(w->BevelButtonTasks[9]->isVisible(), c.upload);

        // What the user adds is saved: a new entry, written under the kind's keyword.
        QTest::mouseClick(w->BevelButtonTasks[1], Qt::LeftButton);
        EXPECT_TRUE(w->thisChanged());
        w->SaveAktion();
        EXPECT_FALSE(w->thisChanged());
        EXPECT_EQ(readFile(path), c.saved);
    }

    // Received under the name of the window that shows a loco file: that window now shows the
    // routes file's columns, none, without sub-lists, and the loco tasks go.
    settings().gMetaColumnPrefillWithDefaults = true;
    testsupport::closeTableWindows();
    files().ResponseToDataAvailable(200, readFile(testsupport::fixturePath("stationfiles/metainfos-loks.cs2")), 6,
                                    "x.cs2");
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
    ASSERT_GT(w->ListBox1->ColumnCount(), 0);
    ASSERT_EQ(w->VisibleSubLists(), 1);
    ASSERT_TRUE(w->BevelButtonTasks[7]->isVisible());
    files().ResponseToDataAvailable(200, "[fahrstrassen]\nversion\n .minor=4\n", 6, "x.cs2");
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    EXPECT_EQ(w->windowTitle().section(' ', 0, 0), "fahrstrassen");
    EXPECT_EQ(w->ListBox1->ColumnCount(), 0);
    EXPECT_EQ(w->VisibleSubLists(), 0);
    EXPECT_FALSE(w->StaticTextSub[0]->isVisible());
    EXPECT_FALSE(w->BevelButtonTasks[7]->isVisible());
    EXPECT_FALSE(w->BevelButtonTasks[8]->isVisible());
    EXPECT_TRUE(w->BevelButtonTasks[9]->isVisible());
}

// A file that is no station file of a known kind leaves its new window open in the empty state
// of a new file; what is typed there is refused on saving, and the window stays changed.
TEST_F(WindowMetaInfosTest, AnUnidentifiedFileLeavesItsWindowOpenAndEmpty)
{
    QStringList recent;
    files().recentFileHook = [&](const QString& p) { recent << p; };
    const QString path = dir.filePath("odd.cs2");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[nosuchkind]\nentry\n .a=1\n");
    }
    const struct {
        const char* how;
        std::function<void()> open;
        QString message;
    } cases[] = {
        {"from disk", [&] { files().OpenFile(path); },
         "file not identified as valid 60213 file: " + QDir::toNativeSeparators(path) + " ."},
        {"received", [] { files().ResponseToDataAvailable(200, "[1,2]\n", 6, "/app/api/x"); },
         "downloaded file not identified as valid 60213 file."},
        // The window of a loco file received before is reused by the name and reset.
        {"received into a reused window",
         [] {
             QFile loks(testsupport::fixturePath("stationfiles/metainfos-loks.cs2"));
             ASSERT_TRUE(loks.open(QIODevice::ReadOnly));
             files().ResponseToDataAvailable(200, loks.readAll(), 6, "loks.cs2");
             testsupport::clearShown();
             files().ResponseToDataAvailable(200, "[nosuchkind]\nentry\n .a=1\n", 6, "loks.cs2");
         },
         "downloaded file not identified as valid 60213 file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        testsupport::closeTableWindows();
        testsupport::clearShown();
        c.open();
        EXPECT_EQ(testsupport::shownMessages(), QStringList{c.message});
        ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
        WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle().left(10), "Meta infos");
        QStringList keys = shownHeadings(w->ListBox1);
        for (QString& k : keys)
            k = k.section(" (", 0, 0);
        EXPECT_EQ(keys, (QStringList{"Meta tag", "Value"}));
        EXPECT_EQ(w->ListBox1->ListCount(), 0);
        EXPECT_EQ(w->VisibleSubLists(), 0);
        EXPECT_EQ(w->Table().thisFileName, phrases().LanguageStringNewFile());

        QTest::mouseClick(w->BevelButtonTasks[1], Qt::LeftButton);
        commit(w->ListBox1, 0, 0, "typed");
        testsupport::clearShown();
        w->SaveAsAktion();
        EXPECT_EQ(testsupport::shownMessages().size(), 1);
        EXPECT_TRUE(w->thisChanged());
    }
    EXPECT_TRUE(recent.isEmpty());
    files().recentFileHook = nullptr;
}


namespace {
// A click on a row, in its first shown column, as the user selects it.
void clickRow(ListBox* list, qint64 row, Qt::KeyboardModifiers modifiers = {})
{
    int c = 0;
    while (c < list->model()->columnCount() && list->isColumnHidden(c))
        ++c;
    const QRect cell = list->visualRect(list->model()->index(int(row), c));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
}
}

// The station file received into the window while an upload pauses between its frames: the
// upload still sends the entries the user chose, as they were, and none of the new file's.
TEST_F(WindowMetaInfosTest, AFileReceivedDuringAnUploadGetsNoneOfItsEntries)
{
    testsupport::RecordingChannel channel;
    settings().gDevice = 13;
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    ASSERT_TRUE(w);
    clickRow(w->ListBox1, 0);
    clickRow(w->ListBox1, 1, Qt::ControlModifier);
    ASSERT_EQ(w->ListBox1->SelCount(), 2);
    QString other = QString::fromUtf8(readFile(dir.filePath("metainfos-loks.cs2")));
    other.replace("BR 01", "E 10").replace("V 200", "E 40");
    bool refilled = false;
    channel.afterSend = [&] {
        if (refilled)
            return;
        refilled = true;
        files().ResponseToDataAvailable(200, other.toUtf8(), 6, "metainfos-loks.cs2");
        // The user selects a row of the new file before the upload goes on.
        clickRow(w->ListBox1, 1);
    };
    QTest::mouseClick(w->BevelButtonTasks[9], Qt::LeftButton);
    ASSERT_TRUE(refilled);
    ASSERT_EQ(channel.calls.size(), 2u);
    EXPECT_TRUE(channel.calls[0].bytes.contains(" .name=BR 01\n"));
    EXPECT_TRUE(channel.calls[1].bytes.contains(" .name=V 200\n"));
    EXPECT_FALSE(channel.calls[1].bytes.contains("E 40"));
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    EXPECT_EQ(column(w->ListBox1, 1), (QStringList{"E 10", "E 40"}));
    const int name = w->Table().IdentifyColumn("name");
    EXPECT_EQ(w->Table().CellTag(0, name), "E 10");
    EXPECT_EQ(w->Table().CellTag(1, name), "E 40");
}

namespace {
void activate(QWidget* w)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}
}

// Undo puts deleted function rows back into the loco they were deleted from, whichever loco is
// shown then, and marks the window changed even right after a save: closing asks, and the save
// it offers writes the file as it was.
TEST_F(WindowMetaInfosTest, UndoPutsRowsBackIntoTheirEntryAndMarksTheWindow)
{
    const struct {
        const char* what;
        QVector<qint64> subRows;  // function rows of the first loco; none: the loco itself
        bool otherLocoShown;
        bool cut;
    } cases[] = {
        {"one function row, another loco shown", {1}, true, false},
        {"both function rows, another loco shown", {0, 1}, true, false},
        {"one function row cut, another loco shown", {0}, true, true},
        {"one function row, its loco still shown", {1}, false, false},
        {"a loco", {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::closeTableWindows();
        WindowMetaInfos* w = open("metainfos-loks.cs2");
        ASSERT_TRUE(w);
        const QString path = dir.filePath("metainfos-loks.cs2");
        const QByteArray original = readFile(path);
        activate(w);
        clickRow(w->ListBox1, 0);
        ListBox* sub = w->ListBoxSub[0];
        ASSERT_EQ(sub->ListCount(), 2);
        for (int i = 0; i < c.subRows.size(); ++i)
            clickRow(sub, c.subRows.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        // Menu shortcuts act on the next turn of the event loop.
        if (c.cut)
            QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
        else
            QTest::mouseClick(w->BevelButtonTasks[3], Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return w->thisChanged(); }));
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !w->thisChanged(); }));
        ASSERT_NE(readFile(path), original);
        if (c.otherLocoShown)
            clickRow(w->ListBox1, c.subRows.isEmpty() ? 0 : 1);

        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(testsupport::waitUntil([&] { return w->thisUndoLine == -1; }));
        EXPECT_TRUE(w->thisChanged());
        EXPECT_TRUE(w->windowTitle().endsWith(QChar(0xB7)));
        w->Event_EnableMenuItems();
        EXPECT_TRUE(enabled("FileSave"));
        // Only what was deleted came back: the loco shown has its own functions.
        if (c.otherLocoShown && !c.subRows.isEmpty()) {
            EXPECT_EQ(column(sub, 1), QStringList{"48"});
        }

        int asked = 0;
        WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel&) {
            ++asked;
            return int(WindowYesNoCancel::Yes);
        };
        w->close();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(readFile(path), original);
        WindowYesNoCancel::answerHook = nullptr;
    }
}
