#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/App.h"
#include "app/YesNoCancelDialog.h"
#include "menus/MenuBars.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "stationfiles/StationTable.h"
#include "stationfiles/WindowMetaInfos.h"

namespace {
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList headings(const ListBox* list)
{
    QStringList out;
    for (qint64 c = 0; c < list->ColumnCount(); ++c)
        out << list->Heading(c);
    return out;
}

// An in-place edit as the list's editor completes it.
void commit(ListBox* list, qint64 row, qint64 c, const QString& text)
{
    list->model()->setData(list->model()->index(int(row), int(c)), text, Qt::EditRole);
}

bool enabled(const char* item)
{
    const MenuItem* i = MenuBarMetaInfos::instance().Find(QString::fromLatin1(item));
    return i && i->Enabled;
}

QStringList column(const ListBox* list, qint64 c)
{
    QStringList out;
    for (qint64 r = 0; r < list->ListCount(); ++r)
        out << list->Cell(r, c);
    return out;
}

class WindowMetaInfosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::clearShown();
        app().stationTables.clear();
        WindowMetaInfos::InstallAsTableWindow();
        app().saveAsDialogHook = [this](const QString& name, const QString&) { return dir.filePath(name); };
        app().clipboardSetHook = [this](const QString& t) { clipboard = t; };
        app().clipboardTextHook = [this] { return clipboard; };
    }
    void TearDown() override
    {
        for (WindowMetaInfos* w : WindowMetaInfos::AllWindows())
            delete w;
        app().stationTables.clear();
        app().saveAsDialogHook = nullptr;
        app().clipboardSetHook = nullptr;
        app().clipboardTextHook = nullptr;
        app().stationTableShownHook = nullptr;
        WindowMetaInfos::pickerHook = nullptr;
        WindowYesNoCancel::answerHook = nullptr;
        metainfos::registry() = metainfos::Registry();
        app().gLanguage = 0;
    }
    // Opens a copy of a fixture from the temporary folder, so saving never touches the fixture.
    WindowMetaInfos* open(const QString& fixture)
    {
        const QString path = dir.filePath(fixture);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/") + fixture), path));
        app().OpenFile(path);
        const auto windows = WindowMetaInfos::AllWindows();
        EXPECT_FALSE(windows.isEmpty());
        return windows.isEmpty() ? nullptr : windows.last();
    }
    QTemporaryDir dir;
    QString clipboard;
};
}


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
    const QString lokinfo = app().LanguageStringLoadLokinfoFromDataStream();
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
    struct Channel : metainfos::LokinfoChannel {
        bool ready = true;
        QStringList sent;
        bool CheckPort() override { return ready; }
        void GetConfigLokinfoFromDevice(const QString& name, qint64 syntax) override
        {
            sent << name + QLatin1Char('/') + QString::number(syntax);
        }
    } tcp, udp;
    metainfos::registry().ethernet = &tcp;
    metainfos::registry().broadcast = &udp;
    WindowMetaInfos* w = open("metainfos-loks.cs2");
    const QString lokinfo = app().LanguageStringLoadLokinfoFromDataStream();
    app().gDevice = 13;
    app().gEthernetProtocol = 0;
    app().gSyntax = 51;
    EXPECT_TRUE(w->UnifiedCMMAction(lokinfo, w->ListBox1));  // no selected row: no name
    w->ListBox1->SetListIndex(1);
    EXPECT_TRUE(w->UnifiedCMMAction(lokinfo, w->ListBoxSub[0]));
    tcp.ready = false;
    EXPECT_TRUE(w->UnifiedCMMAction(lokinfo, w->ListBox1));
    app().gEthernetProtocol = 1;
    EXPECT_TRUE(w->UnifiedCMMAction(lokinfo, w->ListBox1));
    EXPECT_EQ(tcp.sent, QStringList{"V 200/51"});
    EXPECT_EQ(udp.sent, QStringList{"V 200/51"});
    app().gEthernetProtocol = -1;
    app().gSyntax = 61;
}
