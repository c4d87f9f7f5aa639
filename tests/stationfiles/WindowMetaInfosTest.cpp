#include "ListUse.h"
#include "WindowMetaInfosFixture.h"
#include "pictures/PictureStore.h"

using namespace metainfostest;

TEST_F(WindowMetaInfosTest, OpeningAFileShowsHeadingsRowsAndSubEntries)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "lokomotive (Vehicle)");
    EXPECT_EQ(w->ListBox1->Heading(0), "uid (Internal identity)");
    EXPECT_EQ(column(w->ListBox1, 0), (QStringList{"0x4006", "0x12"}));
    EXPECT_EQ(w->VisibleSubLists(), 1);
    EXPECT_EQ(w->StaticTextSub[0]->text(), "funktionen (Functions)");
    EXPECT_FALSE(w->thisChanged());

    // The sub-list follows the selected row, and keeps its rows when the selection goes.
    w->ListBox1->SetListIndex(0);
    EXPECT_EQ(column(w->ListBoxSub[0], 1), (QStringList{"1", "2"}));
    EXPECT_EQ(column(w->ListBoxSub[0], 2), (QStringList{"", "3"}));
    w->ListBox1->SetListIndex(1);
    EXPECT_EQ(column(w->ListBoxSub[0], 1), QStringList{"48"});
    w->ListBox1->SetListIndex(-1);
    EXPECT_EQ(column(w->ListBoxSub[0], 1), QStringList{"48"});

    // A new, empty window.
    WindowMetaInfos fresh;
    EXPECT_EQ(fresh.windowTitle(), "Meta infos");
    EXPECT_EQ(headings(fresh.ListBox1), (QStringList{"Meta tag", "Value"}));
    EXPECT_EQ(fresh.VisibleSubLists(), 0);
    EXPECT_EQ(fresh.CanvasEnableDragReorder->PictureName(), "greybuttonDragReorderOFF");
}

// The window appears only once it holds the file: at the moment it is shown its rows are in
// the list and in the view, and its title names the file; never an empty window filled later.
TEST_F(WindowMetaInfosTest, WindowAppearsWithItsRowsAlreadyIn)
{
    struct ShowWatch : QObject {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* w = dynamic_cast<WindowMetaInfos*>(o);
            if (w && e->type() == QEvent::Show && rows < 0) {
                rows = w->ListBox1->ListCount();
                viewRows = w->ListBox1->model()->rowCount();
                title = w->windowTitle();
            }
            return false;
        }
        qint64 rows = -1;
        int viewRows = -1;
        QString title;
    } watch;
    qApp->installEventFilter(&watch);
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(w);
    EXPECT_EQ(watch.rows, 2);
    EXPECT_EQ(watch.viewRows, 2);
    EXPECT_EQ(watch.title, QStringLiteral("lokomotive (Vehicle)"));
}

TEST_F(WindowMetaInfosTest, CellAndSubListEditsAreSavedAsTyped)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    const QByteArray original = readFile(dir.filePath("metainfos-loks.cs2"));
    commit(w->ListBox1, 1, 1, "V 201");
    EXPECT_TRUE(w->thisChanged());
    EXPECT_TRUE(w->windowTitle().endsWith(QString(" ") + QChar(0xB7)));

    w->ListBox1->SetListIndex(0);
    commit(w->ListBoxSub[0], 1, 2, "4");
    // Another entry and back: the edit went into the entry's tag.
    w->ListBox1->SetListIndex(1);
    w->ListBox1->SetListIndex(0);
    EXPECT_EQ(column(w->ListBoxSub[0], 2), (QStringList{"", "4"}));

    // A separator inside a sub-value would split the entry: refused, the old value stays.
    commit(w->ListBoxSub[0], 1, 2, "4;5");
    EXPECT_EQ(w->ListBoxSub[0]->Cell(1, 2), "4");
    EXPECT_EQ(testsupport::shownMessages().size(), 1);

    w->Event_EnableMenuItems();
    EXPECT_TRUE(enabled("FileSave"));
    ASSERT_TRUE(w->_FileSave_Action());
    QByteArray expected = original;
    expected.replace("V 200", "V 201").replace("..dauer=3", "..dauer=4");
    EXPECT_EQ(readFile(dir.filePath("metainfos-loks.cs2")), expected);
    EXPECT_FALSE(w->thisChanged());
    EXPECT_FALSE(w->windowTitle().endsWith(QChar(0xB7)));
}

// The real Save As dialog, in the current language: its title, the prompt in front of the name,
// the window's file name suggested. The file goes where the user chose, and Save then writes
// there while the window goes on showing its old name.
TEST_F(WindowMetaInfosTest, SaveAsAsksInTheCurrentLanguageAndSavesWhereChosen)
{
    files().saveAsDialogHook = nullptr;
    const struct {
        qint64 language;
        const char *title, *prompt;
    } cases[] = {
        {0, "Saving data as new file", "Enter a new name/path for saving the data"},
        {2, "Daten sichern unter neuem Namen", "Geben Sie einen neuen Pfad/Namen an zum Sichern der Daten"},
    };
    QTemporaryDir other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        settings().gLanguage = c.language;
        WindowMetaInfos* w = open("metainfos-loks.cs2");
        ASSERT_TRUE(w);
        const QString shownTitle = w->windowTitle();
        const QByteArray original = readFile(dir.filePath("metainfos-loks.cs2"));
        const QString target = other.filePath(QStringLiteral("chosen-%1.cs2").arg(c.language));
        const testsupport::SaveAsShown shown =
            testsupport::saveAsAnswered([&] { ASSERT_TRUE(w->_FileSaveAs_Action()); }, target);
        ASSERT_TRUE(shown.asked);
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.prompt, QString::fromUtf8(c.prompt));
        EXPECT_EQ(shown.filters, (QStringList{"special/CS2 (*.CS2 *.cs2)", "special/CV (*.CV *.cv)", "any file (*)"}));
        EXPECT_EQ(QFileInfo(shown.suggested).fileName(), QStringLiteral("metainfos-loks.cs2"));
        EXPECT_EQ(readFile(target), original);
        EXPECT_EQ(w->thisAbsolutePath(), QDir::toNativeSeparators(target));
        EXPECT_EQ(w->windowTitle(), shownTitle);

        commit(w->ListBox1, 1, 1, "V 201");
        ASSERT_TRUE(w->_FileSave_Action());
        EXPECT_TRUE(readFile(target).contains("V 201"));
        EXPECT_EQ(readFile(dir.filePath("metainfos-loks.cs2")), original);
        testsupport::closeTableWindows();
    }
}

TEST_F(WindowMetaInfosTest, DeleteAndUndoKeepRowsWithTheirSubEntries)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    const QByteArray original = readFile(dir.filePath("metainfos-loks.cs2"));
    const QString undo = w->MenuCaption("EditUndo");

    // Main list: one row, then undo puts it back with its sub-entries.
    w->ListBox1->SetListIndex(0);
    w->ThisBevelButtonTask(3);
    EXPECT_EQ(column(w->ListBox1, 0), QStringList{"0x12"});
    EXPECT_EQ(w->ListBox1->ListIndex(), 0);
    w->Event_EnableMenuItems();
    EXPECT_TRUE(enabled("EditUndo"));
    EXPECT_TRUE(w->UnifiedCMMAction(undo, w->ListBox1));
    EXPECT_EQ(column(w->ListBox1, 0), (QStringList{"0x4006", "0x12"}));
    w->Event_EnableMenuItems();
    EXPECT_FALSE(enabled("EditUndo"));
    w->ListBox1->SetListIndex(0);
    EXPECT_EQ(column(w->ListBoxSub[0], 1), (QStringList{"1", "2"}));

    // Both rows at once (the all-rows form), undone in place and left unselected.
    w->ListBox1->SelectAllRows(true);
    EXPECT_TRUE(w->UnifiedCMMAction(w->MenuCaption("EditClear"), w->ListBox1));
    EXPECT_EQ(w->ListBox1->ListCount(), 0);
    EXPECT_TRUE(w->UnifiedCMMAction(undo, w->ListBox1));
    EXPECT_EQ(column(w->ListBox1, 0), (QStringList{"0x4006", "0x12"}));
    EXPECT_EQ(w->ListBox1->SelCount(), 0);
    // Cut copies first, then deletes; undo brings both rows back.
    w->ListBox1->SelectAllRows(true);
    EXPECT_TRUE(w->UnifiedCMMAction(w->MenuCaption("EditCut"), w->ListBox1));
    EXPECT_EQ(clipboard.count("\r\n"), 2);
    EXPECT_TRUE(clipboard.startsWith("0x4006\tBR 01"));
    EXPECT_EQ(w->ListBox1->ListCount(), 0);
    EXPECT_TRUE(w->UnifiedCMMAction(undo, w->ListBox1));
    EXPECT_EQ(column(w->ListBox1, 0), (QStringList{"0x4006", "0x12"}));
    // Nothing left to undo: still handled, nothing changes.
    EXPECT_TRUE(w->UnifiedCMMAction(undo, w->ListBox1));
    EXPECT_EQ(w->ListBox1->ListCount(), 2);

    w->SaveAktion();
    EXPECT_EQ(readFile(dir.filePath("metainfos-loks.cs2")), original);
}

TEST_F(WindowMetaInfosTest, SubListRowTasksGoIntoTheEntryAtOnce)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    ListBox* sub = w->ListBoxSub[0];
    w->ListBox1->SetListIndex(0);
    w->thisListBoxHasFocus = sub;
    sub->SetListIndex(0);
    w->ThisBevelButtonTask(2);  // duplicate function 0
    sub->SetListIndex(2);
    w->ThisBevelButtonTask(3);  // delete function 1
    w->ListBox1->SetListIndex(1);
    w->ListBox1->SetListIndex(0);
    EXPECT_EQ(column(sub, 1), (QStringList{"1", "1"}));

    // Undo of a sub-list deletion goes back into the sub-list and the entry.
    w->thisListBoxHasFocus = w->ListBox1;
    EXPECT_TRUE(w->UnifiedCMMAction(w->MenuCaption("EditUndo"), w->ListBox1));
    w->ListBox1->SetListIndex(1);
    w->ListBox1->SetListIndex(0);
    EXPECT_EQ(column(sub, 1), (QStringList{"1", "1", "2"}));

    // Inserting on an empty selection appends; the main list keeps its rows.
    sub->SetListIndex(-1);
    w->thisListBoxHasFocus = sub;
    w->ThisBevelButtonTask(0);
    EXPECT_EQ(sub->ListCount(), 4);
    EXPECT_EQ(w->ListBox1->ListCount(), 2);
    EXPECT_EQ(w->ListBox1->CellTag(0, w->GetColumnByIdentifierInHeading(w->ListBox1, "funktionen")).toString(),
              "0;1;;;|0;1;;;|1;2;3;;|;;;;");

    // Each block keeps its sub-keys wherever it moved; the new empty block is written bare.
    w->SaveAktion();
    EXPECT_TRUE(readFile(dir.filePath("metainfos-loks.cs2"))
                    .contains(" .funktionen\n ..nr=0\n ..typ=1\n .funktionen\n ..nr=0\n ..typ=1\n"
                              " .funktionen\n ..nr=1\n ..typ=2\n ..dauer=3\n .funktionen\nlokomotive\n"));

    // Tasks that need a row beep without a selection, out-of-range cursors do nothing.
    sub->SetListIndex(-1);
    const int beeps = testsupport::beeps();
    w->ThisBevelButtonTask(2);
    w->ThisBevelButtonTask(3);
    w->ThisBevelButtonTask(42);
    EXPECT_EQ(testsupport::beeps(), beeps + 2);
    EXPECT_EQ(sub->ListCount(), 4);
}

TEST_F(WindowMetaInfosTest, SortingAndDraggingReorderTheSavedEntries)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    const QByteArray original = readFile(dir.filePath("metainfos-loks.cs2"));
    const qint64 sid = w->GetColumnByIdentifierInHeading(w->ListBox1, "sid");
    QHeaderView* header = w->ListBox1->header();
    const QPoint at(header->sectionViewportPosition(int(sid)) + 5, header->height() / 2);
    // 0x5 before 0x12 by value (by text it would be the other way round).
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(column(w->ListBox1, sid), (QStringList{"0x5", "0x12"}));
    EXPECT_TRUE(w->thisChanged());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(column(w->ListBox1, sid), (QStringList{"0x12", "0x5"}));
    w->SaveAktion();
    const QByteArray saved = readFile(dir.filePath("metainfos-loks.cs2"));
    const int split = original.indexOf("lokomotive\n .uid=0x12");
    const int head = original.indexOf("lokomotive\n");
    EXPECT_EQ(saved, original.left(head) + original.mid(split) + original.mid(head, split - head));

    // Drag mode: no column editable; the rows move back.
    QTest::mouseClick(w->CanvasEnableDragReorder, Qt::LeftButton);
    EXPECT_EQ(w->CanvasEnableDragReorder->PictureName(), "greybuttonDragReorderON");
    EXPECT_EQ(w->ListBox1->ColumnType(0), ListBox::TypeNormal);
    EXPECT_EQ(w->ListBoxSub[0]->ColumnType(0), ListBox::TypeNormal);
    w->ListBox1->MoveRows({1}, 0);
    w->ListSortOrReorder(w->ListBox1);
    EXPECT_TRUE(w->thisChanged());
    w->SaveAktion();
    EXPECT_EQ(readFile(dir.filePath("metainfos-loks.cs2")), original);
    QTest::mouseClick(w->CanvasEnableDragReorder, Qt::LeftButton);
    EXPECT_EQ(w->ListBox1->ColumnType(0), ListBox::TypeEditable);
    EXPECT_FALSE(w->ListBox1->EnableDragReorder());
}

TEST_F(WindowMetaInfosTest, TrackDiagramIdAndCoordinatesFollowEachOther)
{
    WindowMetaInfos* w = open("gleisbild.cs2");
    const qint64 e = w->Table().specialColumnGBSelementID;
    auto idPageYX = [&] { QStringList c; for (int i = 0; i < 4; ++i) c << w->ListBox1->Cell(1, e + i); return c; };
    commit(w->ListBox1, 1, e, "102");
    EXPECT_EQ(idPageYX(), (QStringList{"0x102", "0", "1", "2"}));
    commit(w->ListBox1, 1, e + 2, "300");
    EXPECT_EQ(idPageYX(), (QStringList{"0x12c02", "0", "300", "2"}));
    commit(w->ListBox1, 1, e + 2, "-1");
    EXPECT_EQ(idPageYX(), (QStringList{"0x12c02", "0", "44", "2"}));
    w->SaveAktion();
    EXPECT_TRUE(readFile(dir.filePath("gleisbild.cs2")).contains("element\n .id=0x12c02\n"));
}

TEST_F(WindowMetaInfosTest, MenusAndTaskButtonsFollowTheFileKind)
{
    struct Case {
        const char* file;
        bool loco, upload, recalc;
    };
    // The windows the hand-offs reach; without them the hand-offs are off.
    metainfos::registry().newLocoWindow = [] { return nullptr; };
    metainfos::registry().newMfxWindow = [] { return nullptr; };
    metainfos::registry().showRecalcSheet = [](QWidget*, ListBox*, qint64, qint64) {};
    for (const Case& c : {Case{"metainfos-loks.cs2", true, true, false}, Case{"magnetartikel.cs2", false, true, false},
                          Case{"gleisbildseite.cs2", false, false, true}}) {
        SCOPED_TRACE(c.file);
        WindowMetaInfos* w = open(c.file);
        EXPECT_EQ(!w->BevelButtonTasks[7]->isHidden(), c.loco);
        EXPECT_EQ(!w->BevelButtonTasks[8]->isHidden(), c.loco);
        EXPECT_EQ(!w->BevelButtonTasks[9]->isHidden(), c.upload);
        w->ListBox1->SetListIndex(0);
        w->Event_EnableMenuItems();
        EXPECT_EQ(enabled("EditShowInWindow"), c.loco);
        EXPECT_EQ(enabled("EditRecalcSensorAddr"), c.recalc);
        EXPECT_TRUE(enabled("EditCopy"));
        EXPECT_FALSE(enabled("FileSave"));
        // Focus on an empty sub-list: the Edit items follow it, not the main list's selection.
        w->thisListBoxHasFocus = w->ListBoxSub[0];
        w->ListBoxSub[0]->DeleteAllRows();
        w->Event_EnableMenuItems();
        EXPECT_FALSE(enabled("EditCopy"));
        EXPECT_FALSE(enabled("EditSelectAll"));
        // As the Edit menu opens: the three zoom items are offered, the standard size and
        // Deselect all too, though no command of this window answers those two.
        menus::enablePass(w, &MenuBarMetaInfos::instance());
        for (const char* offered : {"ViewZoomIn", "ViewZoomOut", "ViewZommDefault", "EditDeselectAll"})
            EXPECT_TRUE(enabled(offered)) << offered;
    }
    WindowMetaInfos fresh;
    fresh.Event_EnableMenuItems();
    for (const char* off : {"EditUndo", "EditSelectAll", "EditCopyAllWithHeader", "EditCopy", "EditClear", "EditCut",
                            "EditShowInWindow", "FileSave"})
        EXPECT_FALSE(enabled(off)) << off;
}

TEST_F(WindowMetaInfosTest, ContextMenuOffersWhatApplies)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    const QString lokinfo = phrases().LanguageStringLoadLokinfoFromDataStream();
    clipboard = "x";
    w->ListBox1->SetListIndex(1);
    w->ThisBevelButtonTask(3);  // leaves an undo element and row 0 selected
    w->ListBox1->SetListIndex(-1);
    EXPECT_EQ(w->ContextMenuCaptions(),
              (QStringList{"&Rückgängig", "-", "&Einfügen", "-", "&Alles auswählen", "Alles kopieren mit Kopfzeile", "-",
                           lokinfo}));
    // Chosen from a sub-list's menu, Clear deletes in that sub-list.
    w->ListBox1->SetListIndex(0);
    w->thisListBoxHasFocus = w->ListBoxSub[0];
    w->ListBoxSub[0]->SetListIndex(0);
    EXPECT_TRUE(w->UnifiedCMMAction(w->MenuCaption("EditClear"), w->ListBoxSub[0]));
    EXPECT_EQ(w->ListBoxSub[0]->ListCount(), 1);
    EXPECT_EQ(w->ListBox1->ListCount(), 1);
    EXPECT_FALSE(w->UnifiedCMMAction("no such command", w->ListBox1));
    EXPECT_FALSE(w->UnifiedCMMAction(QString(), w->ListBox1));
}

TEST_F(WindowMetaInfosTest, LokinfoRequestGoesThroughTheChosenChannel)
{
    testsupport::RecordingChannel channel;
    channel.kind = channels::ChannelKind::Tcp;
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    const QString lokinfo = phrases().LanguageStringLoadLokinfoFromDataStream();
    settings().gSyntax = 51;
    EXPECT_TRUE(w->UnifiedCMMAction(lokinfo, w->ListBox1));  // no selected row: no name
    w->ListBox1->SetListIndex(1);
    EXPECT_TRUE(w->UnifiedCMMAction(lokinfo, w->ListBoxSub[0]));
    channel.kind = channels::ChannelKind::None;
    EXPECT_TRUE(w->UnifiedCMMAction(lokinfo, w->ListBox1));
    ASSERT_EQ(channel.calls.size(), 1u);
    EXPECT_EQ(channel.calls[0].family, channels::Family::Lokinfo);
    EXPECT_EQ(channel.calls[0].text, QStringLiteral("V 200"));
    EXPECT_EQ(channel.calls[0].syntax, 51);
}

TEST_F(WindowMetaInfosTest, ClosingTheWindowDuringAnUploadEndsTheUpload)
{
    testsupport::RecordingChannel channel;
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    ASSERT_TRUE(w);
    ASSERT_GE(w->ListBox1->ListCount(), 2);
    settings().gDevice = 13;
    commit(w->ListBox1, 1, 1, "V 201");  // unsaved, so closing asks
    w->ListBox1->SetSelected(0, true);
    w->ListBox1->SetSelected(1, true);
    WindowYesNoCancel::answerHook = [](const WindowYesNoCancel&) { return int(WindowYesNoCancel::No); };
    const QPointer<WindowMetaInfos> guard(w);
    // The user closes the window, discarding the table, while the first entry is being sent.
    channel.afterSend = [&] {
        if (!guard)
            return;
        guard->close();
        testsupport::waitUntil([&] { return guard.isNull(); }, 2000);
    };
    w->ThisBevelButtonTask(9);
    EXPECT_TRUE(guard.isNull());
    ASSERT_EQ(channel.calls.size(), 1u);
    EXPECT_EQ(channel.calls[0].family, channels::Family::EntryUpload);
    EXPECT_EQ(channel.calls[0].text, QStringLiteral("lokomotive"));
    EXPECT_TRUE(channel.calls[0].bytes.startsWith("lokomotive\n"));
    EXPECT_FALSE(files().GetWindowMetaInfos("metainfos-loks.cs2"));
}

// The question at closing a changed table, with its buttons, in the user's language.
TEST_F(WindowMetaInfosTest, TheCloseQuestionSpeaksTheUsersLanguage)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    ASSERT_TRUE(w);
    commit(w->ListBox1, 1, 1, "V 201");
    const struct {
        qint64 language;
        QStringList shown;   // question, then the buttons from Save to Cancel
    } cases[] = {
        {2, {"Änderungen an „metainfos-loks.cs2“ sichern?", "Sichern", "Nicht sichern", "Abbruch"}},
        {3, {"Salvare le modifiche di \"metainfos-loks.cs2\"?", "Salva", "Non salvare", "Annullare"}},
    };
    for (const auto& c : cases) {
        settings().gLanguage = c.language;
        QStringList shown;
        WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
            shown = {d.Text(), d.YesCaption(), d.NoCaption(), d.CancelCaption()};
            return int(WindowYesNoCancel::Cancel);
        };
        w->close();
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(w->isVisible());
    }
    settings().gLanguage = 0;
}

TEST_F(WindowMetaInfosTest, ClosingWithUnsavedEditsAsksFirst)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    const QString path = dir.filePath("metainfos-loks.cs2");
    const QByteArray original = readFile(path);
    QStringList asked;
    int answer = WindowYesNoCancel::Cancel;
    WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
        asked << d.Text();
        return answer;
    };

    // Unchanged: the window only hides and is found again by name.
    w->close();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(files().GetWindowMetaInfos("metainfos-loks.cs2"), w->TablePtr());
    w->show();

    commit(w->ListBox1, 1, 1, "V 201");
    w->close();  // cancelled
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains("metainfos-loks.cs2"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->thisChanged());

    answer = WindowYesNoCancel::Yes;  // saved, then hidden
    w->close();
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(w->thisChanged());
    EXPECT_TRUE(readFile(path).contains("V 201"));

    w->show();
    commit(w->ListBox1, 1, 1, "V 202");
    answer = WindowYesNoCancel::No;  // discarded: the window and its table are gone
    QPointer<WindowMetaInfos> guard(w);
    w->close();
    EXPECT_TRUE(testsupport::waitUntil([&] { return guard.isNull(); }, 2000));
    EXPECT_FALSE(files().GetWindowMetaInfos("metainfos-loks.cs2"));
    EXPECT_FALSE(readFile(path).contains("V 202"));

    // A hidden window with unsaved edits is asked when the program quits; Cancel stops the quit.
    WindowMetaInfos* hidden = open("metainfos-loks.cs2");
    commit(hidden->ListBox1, 0, 1, "y");
    hidden->hide();
    asked.clear();
    answer = WindowYesNoCancel::Cancel;
    EXPECT_FALSE(WindowMetaInfos::AskBeforeQuit());
    answer = WindowYesNoCancel::No;
    guard = hidden;
    EXPECT_TRUE(WindowMetaInfos::AskBeforeQuit());
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(testsupport::waitUntil([&] { return guard.isNull(); }, 2000));

    // Quitting closes for good once the question is answered.
    asked.clear();
    WindowMetaInfos* other = open("metainfos-loks.cs2");
    guard = other;
    commit(other->ListBox1, 0, 1, "x");
    answer = WindowYesNoCancel::Yes;
    settings().gAppIsQuitting = true;
    other->close();
    settings().gAppIsQuitting = false;
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(readFile(path).contains(" .name=x\n"));
    Q_UNUSED(original);
}

namespace {
struct FakeLoco : metainfos::LocoControlTarget {
    qint64 uid = -1;
    QStringList calls;
    qint64 GetUID() const override { return uid; }
    void Show() override { calls << "Show"; }
    void SetUID(qint64 u) override { uid = u; calls << QStringLiteral("UID %1").arg(u, 0, 16); }
    void SetSID(qint64 s) override { calls << QStringLiteral("SID %1").arg(s); }
    void SetName(const QString& n) override { calls << "Name " + n; }
    void SetLokIcon(const QString& n) override { calls << "Icon " + n; }
    void SetFuncIcon(qint64 n, qint64 icon, qint64 d, qint64 r) override
    {
        if (icon % 128 >= 1)
            calls << QStringLiteral("F%1=%2/%3/%4").arg(n).arg(icon).arg(d).arg(r);
    }
    void SetFuelHandling(bool on) override { calls << QStringLiteral("Fuel %1").arg(on); }
};
struct FakeMfx : metainfos::MfxProgrammingTarget {
    QList<qint64>* ids;
    explicit FakeMfx(QList<qint64>* i) : ids(i) {}
    void Show() override {}
    void SetLocalID(qint64 id) override { *ids << id; }
};
}

TEST_F(WindowMetaInfosTest, SelectedLocosGoToTheirOwnWindowsWithTheirOwnFunctions)
{
    std::vector<std::unique_ptr<FakeLoco>> locos;
    std::vector<std::unique_ptr<FakeMfx>> mfx;
    QList<qint64> mfxIds;
    metainfos::registry().findLocoWindow = [&](qint64 uid) -> metainfos::LocoControlTarget* {
        for (auto& l : locos)
            if (l->uid == uid)
                return l.get();
        return nullptr;
    };
    metainfos::registry().newLocoWindow = [&] {
        locos.push_back(std::make_unique<FakeLoco>());
        return locos.back().get();
    };
    metainfos::registry().newMfxWindow = [&] {
        mfx.push_back(std::make_unique<FakeMfx>(&mfxIds));
        return mfx.back().get();
    };
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    w->ListBox1->SelectAllRows(true);
    w->thisListBoxHasFocus = w->ListBoxSub[0];  // the hand-off always takes the main list
    w->ThisBevelButtonTask(7);
    ASSERT_EQ(locos.size(), 2u);
    EXPECT_EQ(locos[0]->calls, (QStringList{"Show", "UID 4006", "SID 5", "Name BR 01", "Icon ", "F0=1/0/0",
                                            "F1=2/3/0", "Fuel 1"}));
    EXPECT_EQ(locos[1]->calls, (QStringList{"Show", "UID 12", "SID 18", "Name V 200", "Icon ", "F0=48/0/0"}));
    // The sub-lists still show the selected entry afterwards.
    EXPECT_EQ(column(w->ListBoxSub[0], 1), (QStringList{"1", "2"}));
    // The same loco again reuses its window.
    w->ThisBevelButtonTask(7);
    EXPECT_EQ(locos.size(), 2u);

    const int beeps = testsupport::beeps();
    w->ThisBevelButtonTask(8);
    EXPECT_EQ(mfxIds, QList<qint64>{0x4006});
    EXPECT_EQ(testsupport::beeps(), beeps + 1);  // 0x12 is no mfx address

    EXPECT_EQ(w->GetActualSelectedUID(2), -1);
    EXPECT_EQ(w->GetActualSelectedName(-1), QString());
    EXPECT_EQ(w->GetActualSelectedFuncIcon(5), 0);
    EXPECT_EQ(w->GetActualSelectedSpielModus(1), -1);
}

// The picker marker stands in a selected row's cell as in every other row, in both lists.
TEST_F(WindowMetaInfosTest, ThePickerMarkerShowsOnTheSelectedRowToo)
{
    // The dark pixels drawn where the marker stands, at the right bottom of the cell.
    const QSize marker = PictureStore::picture(QStringLiteral("blacktriangleformenu")).size();
    ASSERT_FALSE(marker.isEmpty());
    auto markerPixels = [&](ListBox* list, qint64 row, qint64 c) {
        const QRect cell = list->visualRect(list->model()->index(int(row), int(c)));
        const QImage shot = list->viewport()->grab(cell).toImage();
        int dark = 0;
        for (int y = shot.height() - marker.height() - 2; y < shot.height() - 2; ++y)
            for (int x = shot.width() - marker.width() - 4; x < shot.width() - 4; ++x)
                dark += qGray(shot.pixel(x, y)) < 0x40 ? 1 : 0;
        return dark;
    };
    auto press = [](ListBox* list, qint64 row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(int(row), 0)).center());
    };

    WindowMetaInfos* w = open("magnetartikel.cs2");
    const qint64 typ = w->GetColumnByIdentifierInHeading(w->ListBox1, "typ");
    ASSERT_TRUE(w->IsAccessoryTypeColumn(typ));
    press(w->ListBox1, 0);
    ASSERT_EQ(w->ListBox1->SelectedRows(), QVector<qint64>{0});
    EXPECT_GT(markerPixels(w->ListBox1, 1, typ), 0);
    EXPECT_GT(markerPixels(w->ListBox1, 0, typ), 0);

    WindowMetaInfos* loks = open("metainfos-loks.cs2");
    press(loks->ListBox1, 0);
    ListBox* sub = loks->ListBoxSub[0];
    const qint64 icon = loks->GetColumnByIdentifierInHeading(sub, "typ");
    ASSERT_TRUE(loks->IsFunctionIconColumn(sub, icon));
    ASSERT_GE(sub->ListCount(), 2);
    press(sub, 1);
    ASSERT_EQ(sub->SelectedRows(), QVector<qint64>{1});
    EXPECT_GT(markerPixels(sub, 0, icon), 0);
    EXPECT_GT(markerPixels(sub, 1, icon), 0);
}

TEST_F(WindowMetaInfosTest, PickersOpenFromTheMarkerZoneOfTheirCells)
{
    QString offered;
    QString answer = "lichtsignal_HP01";
    int withoutIcon = 0;
    MenuRunner::Scoped runner([&](const PopupMenu& menu, const QPoint&) {
        const QVector<int> checked = menu.CheckedRows();
        offered = QString::number(menu.Count()) + QLatin1Char(' ')
                  + (checked.isEmpty() ? QString() : menu.Item(checked.first()).text);
        withoutIcon = 0;
        for (const PopupMenuItem& item : menu.Items())
            withoutIcon += item.icon.isNull() ? 1 : 0;
        return menu.IndexOfTag(answer);
    });
    WindowMetaInfos* w = open("magnetartikel.cs2");
    const qint64 typ = w->GetColumnByIdentifierInHeading(w->ListBox1, "typ");
    ASSERT_TRUE(w->IsAccessoryTypeColumn(typ));
    auto cellPoint = [](ListBox* list, qint64 row, qint64 c, int fromRight) {
        const QRect r = list->visualRect(list->model()->index(int(row), int(c)));
        return QPoint(r.right() - fromRight, r.center().y());
    };
    QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {}, cellPoint(w->ListBox1, 0, typ, 3));
    EXPECT_EQ(offered, "37 linksweiche");
    EXPECT_EQ(withoutIcon, 0);
    EXPECT_EQ(w->ListBox1->Cell(0, typ), "lichtsignal_HP01");
    EXPECT_TRUE(w->thisChanged());
    EXPECT_EQ(w->ListBox1->ListIndex(), 0);

    // Dismissed: nothing changes. Drag mode: the column is an ordinary one.
    answer.clear();
    QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {}, cellPoint(w->ListBox1, 1, typ, 3));
    EXPECT_EQ(w->ListBox1->Cell(1, typ), "rechtsweiche");
    w->CheckBoxDragReorderAction(true);
    EXPECT_FALSE(w->IsAccessoryTypeColumn(typ));

    // The function icon of a loco file's first sub-list.
    WindowMetaInfos* loks = open("metainfos-loks.cs2");
    loks->ListBox1->SetListIndex(0);
    ListBox* sub = loks->ListBoxSub[0];
    const qint64 icon = loks->GetColumnByIdentifierInHeading(sub, "typ");
    ASSERT_TRUE(loks->IsFunctionIconColumn(sub, icon));
    answer = "7";
    QTest::mouseClick(sub->viewport(), Qt::LeftButton, {}, cellPoint(sub, 1, icon, 3));
    // Every number with a picture, the lettered keys F0 to F31 and the blank key included.
    EXPECT_EQ(offered, "246 2");
    EXPECT_EQ(withoutIcon, 0);
    loks->ListBox1->SetListIndex(1);
    loks->ListBox1->SetListIndex(0);
    EXPECT_EQ(column(sub, icon), (QStringList{"1", "7"}));
}

TEST_F(WindowMetaInfosTest, LayoutAndLabelsFollowSizeAndLanguage)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    w->resize(700, 500);
    QApplication::processEvents();
    const int cw = w->centralWidget()->width();
    EXPECT_EQ(w->ListBox1->width(), cw / 2);
    EXPECT_EQ(w->ListBoxSub[0]->x(), cw / 2 + 10);
    EXPECT_TRUE(w->CanvasExpandSub[0]->isHidden());
    w->CanvasExpandMain_MouseDrag(35, 0);
    EXPECT_EQ(w->ListBox1->width(), cw / 2 + 30);
    EXPECT_EQ(w->ListBoxSub[0]->x(), cw / 2 + 40);

    settings().gLanguage = 2;
    w->Event_Activate();
    EXPECT_EQ(w->BevelButtonTasks[0]->toolTip(), QString::fromUtf8("Zeile einfügen oberhalb"));
    EXPECT_EQ(w->BevelButtonTasks[3]->toolTip(), QString::fromUtf8("Zeile löschen"));
    // The keywords are German already: the translations go.
    EXPECT_EQ(w->windowTitle(), "lokomotive");
    EXPECT_EQ(w->ListBox1->Heading(0), "uid");
    EXPECT_EQ(w->StaticTextSub[0]->text(), "funktionen");
    settings().gLanguage = 26;
    w->Event_Activate();
    EXPECT_EQ(w->BevelButtonTasks[0]->toolTip(), "insert row above");

    // Text size: one point per step, all eight lists, the layout untouched.
    w->ThisBevelButtonTask(4);
    w->ThisBevelButtonTask(4);
    EXPECT_EQ(w->ListTextSize(w->ListBox1), 10);
    EXPECT_EQ(w->ListTextSize(w->ListBoxSub[6]), 10);
    EXPECT_TRUE(w->_ViewZoomIn_Action());
    EXPECT_EQ(w->ListTextSize(w->ListBoxSub[0]), 11);
}

TEST_F(WindowMetaInfosTest, PressesChooseTheListTheCommandsActOn)
{
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    auto rowPoint = [](ListBox* list, int row) {
        return list->visualRect(list->model()->index(row, 0)).center();
    };
    w->ListBox1->SetListIndex(0);  // the sub-list shows row 0's two functions
    w->ListBox1->SelectAllRows(true);
    ASSERT_EQ(w->ListBox1->SelCount(), 2);
    ListBox* sub = w->ListBoxSub[0];
    sub->SelectAllRows(true);

    // A right press in the sub-list keeps its selection and makes it the focused list.
    QTest::mousePress(sub->viewport(), Qt::RightButton, {}, rowPoint(sub, 1));
    QTest::mouseRelease(sub->viewport(), Qt::RightButton, {}, rowPoint(sub, 1));
    EXPECT_EQ(w->thisListBoxHasFocus, sub);
    EXPECT_EQ(sub->SelCount(), 2);

    // A plain press into the main list's multiple selection leaves the pressed row alone.
    QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {}, rowPoint(w->ListBox1, 1));
    EXPECT_EQ(w->thisListBoxHasFocus, w->ListBox1);
    EXPECT_EQ(w->ListBox1->SelectedRows(), QVector<qint64>{1});
    EXPECT_EQ(column(sub, 1), QStringList{"48"});
}

// The contextual menu acts on the row that was right-clicked, on its number or on its picker
// marker: a row outside the selection is chosen first, a selection of several is kept.
TEST_F(WindowMetaInfosTest, ARightClickChoosesTheRowItsMenuActsOn)
{
    const QString path = dir.filePath("lokomotive.cs2");
    ASSERT_TRUE(testsupport::writeFile(path, "[lokomotive]\nversion\n .minor=3\nlokomotive\n .uid=0x4006\n .name=Lok 1\n"
                                             " .funktionen\n ..nr=0\n ..typ=1\n .funktionen\n ..nr=1\n ..typ=2\n"
                                             " .funktionen\n ..nr=2\n ..typ=3\n .funktionen\n ..nr=3\n ..typ=4\n"
                                             "lokomotive\n .uid=0x12\n .name=Lok 2\n .funktionen\n ..nr=0\n ..typ=48\n"));
    files().OpenFile(path);
    ASSERT_FALSE(WindowMetaInfos::AllWindows().isEmpty());
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().last();
    w->activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([w] { return w->isActiveWindow(); }, 2000));
    listuse::click(w->ListBox1, 0);
    ListBox* sub = w->ListBoxSub[0];
    ASSERT_EQ(column(sub, 0), (QStringList{"0", "1", "2", "3"}));
    const qint64 icon = w->GetColumnByIdentifierInHeading(sub, "typ");
    ASSERT_TRUE(w->IsFunctionIconColumn(sub, icon));

    listuse::click(sub, 0);
    EXPECT_FALSE(listuse::rightClick(sub, 1, w->MenuCaption("EditClear")).isEmpty());
    EXPECT_EQ(column(sub, 0), (QStringList{"0", "2", "3"}));

    listuse::click(sub, 2);
    listuse::rightClickAt(sub, listuse::markerPoint(sub, 1, int(icon)), w->MenuCaption("EditCopy"));
    EXPECT_EQ(clipboard, sub->Cell(1, -1));
    EXPECT_EQ(sub->SelectedRows(), QVector<qint64>{1});

    listuse::click(sub, 0);
    listuse::click(sub, 1, Qt::ShiftModifier);
    listuse::rightClick(sub, 0, w->MenuCaption("EditClear"));
    EXPECT_EQ(column(sub, 0), QStringList{"3"});

    // In the main list the menu's row is the entry whose functions the sub-lists then show.
    listuse::rightClick(w->ListBox1, 1);
    EXPECT_EQ(w->ListBox1->SelectedRows(), QVector<qint64>{1});
    EXPECT_EQ(column(sub, icon), QStringList{"48"});
}

TEST_F(WindowMetaInfosTest, ReceivedFilesReuseTheWindowOfTheirName)
{
    QFile f(testsupport::fixturePath("stationfiles/metainfos-loks.cs2"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    files().ResponseToDataAvailable(200, text.toUtf8(), 6, "loks.cs2");
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
    EXPECT_EQ(w->ListBox1->ListCount(), 2);
    EXPECT_TRUE(w->thisAbsolutePath().isEmpty());
    w->ListBox1->SetListIndex(0);
    w->ThisBevelButtonTask(3);  // an undo element that must not survive the new file
    w->hide();
    w->MarkChanged(false);

    QString changed = text;
    changed.replace("V 200", "V 300");
    files().ResponseToDataAvailable(200, changed.toUtf8(), 6, "loks.cs2");
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    EXPECT_TRUE(w->isVisible());   // the window closed before comes back with the file
    EXPECT_EQ(column(w->ListBox1, 1), (QStringList{"BR 01", "V 300"}));
    EXPECT_EQ(w->thisUndoLine, -1);

    // A table that already holds a file is shown, not reset, by a window made for it.
    WindowMetaInfos second(w->TablePtr());
    EXPECT_EQ(column(second.ListBox1, 1), (QStringList{"BR 01", "V 300"}));
    EXPECT_EQ(second.Table().thisFileName, "loks.cs2");
}

TEST_F(WindowMetaInfosTest, LokinfoRequestReachesTheStationOverTheTcpChannel)
{
    // The real channel this time: the request leaves as configuration-data request frames.
    StationSim sim;
    ASSERT_TRUE(sim.start());
    StationConnection& a = connection();
    settings().gDevice = 13;
    settings().gEthernetProtocol = 0;
    settings().gSyntax = 51;
    a.ReserveEthernetTCPSocketsInRAM();
    a.gEthernetDevice->InitEthernet();
    a.gEthernetDevice->ConnectToStation(QStringLiteral("127.0.0.1"), sim.tcpPort());
    ASSERT_TRUE(testsupport::waitUntil([&] { return a.gEthernetDevice->CheckPort() && sim.tcpClientCount() == 1; }));
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    w->ListBox1->SetListIndex(1);
    EXPECT_TRUE(w->UnifiedCMMAction(phrases().LanguageStringLoadLokinfoFromDataStream(), w->ListBox1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim.received.size() >= 3; }));
    QByteArray names;
    for (const QByteArray& frame : sim.received) {
        EXPECT_EQ(quint8(frame[1]), 0x40);  // configuration data request
        names += frame.mid(5, 8);
    }
    EXPECT_TRUE(names.startsWith("lokinfo")) << names.toStdString();
    EXPECT_TRUE(names.contains("V 200")) << names.toStdString();
    a.gEthernetDevice->abort();
}

// A value of millions of characters is shown cut (painting the whole of it froze the window)
// and saved whole.
TEST_F(WindowMetaInfosTest, HugeValuesAreShownCutAndSavedWhole)
{
    const QByteArray name(2'000'000, 'x');
    const QByteArray original = "[lokomotive]\nlokomotive\n .uid=0x1\n .name=" + name + "\n";
    const QString path = dir.filePath("huge.cs2");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    files().OpenFile(path);
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
    const qint64 c = w->GetColumnByIdentifierInHeading(w->ListBox1, "name");
    ASSERT_GE(c, 0);
    const QString shown = w->ListBox1->model()->index(0, int(c)).data(Qt::DisplayRole).toString();
    EXPECT_EQ(shown.size(), ListBox::kShownCellChars);
    EXPECT_EQ(w->ListBox1->Cell(0, c).size(), name.size());
    EXPECT_EQ(w->ListBox1->model()->index(0, int(c)).data(Qt::EditRole).toString().size(), name.size());

    commit(w->ListBox1, 0, 0, "0x2");
    ASSERT_TRUE(w->_FileSave_Action());
    QByteArray expected = original;
    expected.replace("0x1", "0x2");
    EXPECT_EQ(readFile(path), expected);
}

// A file whose entries each bring a key of their own: one column per key, yet the list keeps
// only the texts the entries have (not rows times columns), and editing, deleting with undo
// and saving give every key back.
TEST_F(WindowMetaInfosTest, AFileOfOwnKeysPerEntryTakesRoomForItsTextsOnlyAndSavesEveryKey)
{
    constexpr int kEntries = 3000;
    QByteArray original = "[magnetartikel]\nversion\n .minor=1\n";
    for (int i = 0; i < kEntries; ++i)
        original += "artikel\n .k" + QByteArray::number(10000 + i) + "=" + QByteArray::number(i) + "\n";
    const QString path = dir.filePath("manykeys.cs2");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    files().OpenFile(path);
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
    ListBox* list = w->ListBox1;
    ASSERT_EQ(list->ListCount(), kEntries);
    EXPECT_EQ(list->ColumnCount(), kEntries);
    qint64 texts = 0;
    for (const ListRow& r : static_cast<const ListBoxModel*>(list->model())->rows)
        texts += r.cells.size() + r.far.size();
    EXPECT_LE(texts, 3 * kEntries);

    const qint64 c7 = w->GetColumnByIdentifierInHeading(list, "k10007");
    const qint64 c9 = w->GetColumnByIdentifierInHeading(list, "k10009");
    ASSERT_GE(c7, 0);
    EXPECT_EQ(list->Cell(7, c7), "7");
    commit(list, 7, c7, "seven");
    list->SetListIndex(9);
    w->ThisBevelButtonTask(3);
    EXPECT_EQ(list->Cell(9, c9), QString());
    EXPECT_TRUE(w->UnifiedCMMAction(w->MenuCaption("EditUndo"), list));
    EXPECT_EQ(list->Cell(9, c9), "9");

    ASSERT_TRUE(w->_FileSave_Action());
    QByteArray expected = original;
    expected.replace(" .k10007=7\n", " .k10007=seven\n");
    EXPECT_EQ(readFile(path), expected);
}

// Block columns are hidden and take no text; the table's widths apply; a block without
// sub-keys offers no column to type into, and a sub-key line without "=" gets one.
TEST_F(WindowMetaInfosTest, BlockColumnsStayHiddenAndTakeNoText)
{
    SKIP_WITHOUT_SAMPLES();
    const QString path = dir.filePath("lokomotive.cs2");
    ASSERT_TRUE(QFile::copy(testsupport::samplePath("lokomotive/GBert__railroad__lokomotive.2018-33aea254.cs2"), path));
    files().OpenFile(path);
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
    const qint64 fn = w->GetColumnByIdentifierInHeading(w->ListBox1, "funktionen");
    const qint64 name = w->GetColumnByIdentifierInHeading(w->ListBox1, "name");
    ASSERT_GE(fn, 0);
    EXPECT_TRUE(w->ListBox1->isColumnHidden(int(fn)));
    EXPECT_EQ(w->ListBox1->ColumnWidth(fn), 0);
    EXPECT_FALSE(w->ListBox1->model()->index(0, int(fn)).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(w->ListBox1->model()->index(0, int(name)).flags() & Qt::ItemIsEditable);
    EXPECT_GE(w->ListBox1->ColumnWidth(name), 20);
    // Leaving drag-reorder mode makes the shown columns editable again, never the hidden one.
    w->CheckBoxDragReorderAction(true);
    w->CheckBoxDragReorderAction(false);
    EXPECT_FALSE(w->ListBox1->model()->index(0, int(fn)).flags() & Qt::ItemIsEditable);

    const QString answer = QString::fromUtf8(readFile(testsupport::samplePath("ms2-answers/GBert__railroad__ms2_I.pcap__lokinfo.txt")));
    files().ResponseToDataAvailable(200, answer.toUtf8(), 6, "lokinfo.cs2");
    WindowMetaInfos* info = WindowMetaInfos::AllWindows().last();
    ASSERT_NE(info, w);
    int mfx = 0;
    while (mfx < WindowMetaInfos::kSubLists && !info->StaticTextSub[mfx]->text().startsWith("mfxAdr"))
        ++mfx;
    ASSERT_LT(mfx, WindowMetaInfos::kSubLists);
    EXPECT_EQ(headings(info->ListBoxSub[mfx]).at(1), "name3");

    const QString bare = dir.filePath("bare.cs2");
    {
        QFile f(bare);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[fahrstrassen]\nfahrstrasse\n .name=A\n .item\n");
    }
    files().OpenFile(bare);
    WindowMetaInfos* b = WindowMetaInfos::AllWindows().last();
    ASSERT_EQ(b->VisibleSubLists(), 1);
    b->ListBox1->SetListIndex(0);
    // A block without sub-keys has no column to type into.
    EXPECT_EQ(b->ListBoxSub[0]->ColumnCount(), 0);
}

// A re-download that brings no station file empties the window of the table it reset; what is
// left can not be saved as a file the program could not open again.
TEST_F(WindowMetaInfosTest, FailedRedownloadEmptiesItsWindow)
{
    QFile f(testsupport::fixturePath("stationfiles/metainfos-loks.cs2"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    files().ResponseToDataAvailable(200, f.readAll(), 6, "loks.cs2");
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    WindowMetaInfos* w = WindowMetaInfos::AllWindows().first();
    ASSERT_EQ(w->ListBox1->ListCount(), 2);

    testsupport::clearShown();
    files().ResponseToDataAvailable(200, "[nosuchkind]\nentry\n .a=1\n", 6, "loks.cs2");
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
    EXPECT_EQ(w->ListBox1->ListCount(), 0);
    EXPECT_EQ(testsupport::shownMessages().size(), 1);

    testsupport::clearShown();
    w->MarkChanged(true);
    ASSERT_TRUE(w->_FileSaveAs_Action());
    EXPECT_FALSE(QFile::exists(dir.filePath("loks.cs2")));
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().contains("kind"));
    EXPECT_TRUE(w->thisChanged());
}
