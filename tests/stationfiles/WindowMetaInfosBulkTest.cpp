// The table editor's actions on many rows at once, given as a user gives them: the rows and the
// selection they leave, and how often the selection changed on the way.
#include <QSignalSpy>

#include "ListUse.h"
#include "WindowMetaInfosFixture.h"
#include "stationfiles/MetaInfosRules.h"

using namespace metainfostest;

namespace {
// `n` locos whose names come out of order, each with one function block.
QByteArray locos(int n)
{
    QByteArray out = "[lokomotive]\nversion\n .minor=3\n";
    for (int i = 0; i < n; ++i)
        out += "lokomotive\n .name=Lok " + QByteArray::number((i * 37) % n) + "\n .uid=0x" + QByteArray::number(0x4000 + i, 16)
               + "\n .adresse=0x" + QByteArray::number(i + 1, 16) + "\n .typ=mm2_prg\n .funktionen\n ..nr=0\n ..typ="
               + QByteArray::number(i % 30) + "\n";
    return out;
}

struct Bulk : WindowMetaInfosTest {
    WindowMetaInfos* w = nullptr;
    ListBox* list = nullptr;
    qint64 name = -1;

    void openLocos(int n)
    {
        QFile f(dir.filePath(QStringLiteral("many.cs2")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(locos(n));
        f.close();
        files().OpenFile(f.fileName());
        ASSERT_FALSE(WindowMetaInfos::AllWindows().isEmpty());
        w = WindowMetaInfos::AllWindows().last();
        list = w->ListBox1;
        name = w->GetColumnByIdentifierInHeading(list, "name");
        ASSERT_GE(name, 0);
        QCoreApplication::processEvents();
    }
    bool command(const char* item) { return listuse::choose(w->menuBarView, QString::fromLatin1(item)); }
    QStringList names() const { return column(list, name); }
    void clickHeading(qint64 c)
    {
        QHeaderView* h = list->header();
        const QPoint at(h->sectionViewportPosition(int(c)) + h->sectionSize(int(c)) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
};

bool inOrder(const QStringList& texts, int direction)
{
    for (qsizetype i = 1; i < texts.size(); ++i) {
        int r = 0;
        if (!metainfosrules::CompareCells(texts.at(i - 1), texts.at(i), &r))
            r = QString::compare(texts.at(i - 1), texts.at(i), Qt::CaseInsensitive);
        if (direction * r > 0)
            return false;
    }
    return true;
}
}

// Ctrl+A, then a heading click: every entry is still selected, and the file is saved in the new
// order with each entry's function block beside its own name.
TEST_F(Bulk, ASortWithEveryRowSelectedKeepsTheEntriesSelectedAndTogether)
{
    openLocos(300);
    listuse::click(list, 4);
    ASSERT_TRUE(command("EditSelectAll"));
    ASSERT_EQ(list->SelCount(), 300);
    const qint64 fn = w->GetColumnByIdentifierInHeading(list, "funktionen");
    QHash<QString, QString> blockOf;
    for (qint64 r = 0; r < list->ListCount(); ++r)
        blockOf.insert(list->Cell(r, name), list->CellTag(r, fn).toString());

    for (const int direction : {1, -1}) {
        clickHeading(name);
        EXPECT_TRUE(inOrder(names(), direction));
        EXPECT_EQ(list->SelCount(), 300);
        for (qint64 r = 0; r < list->ListCount(); ++r)
            ASSERT_EQ(list->CellTag(r, fn).toString(), blockOf.value(list->Cell(r, name))) << r;
    }
    EXPECT_TRUE(w->thisChanged());
    ASSERT_TRUE(w->_FileSave_Action());
    const StationTable& t = w->Table();
    ASSERT_EQ(t.RowCount(), 300);
    for (int r = 0; r < t.RowCount(); ++r) {
        EXPECT_TRUE(t.rows.at(r).selected) << r;
        EXPECT_EQ(t.rows.at(r).find(int(name))->text, list->Cell(r, name)) << r;
    }
}

// Cut, Undo and Paste of many rows each change the selection once, and leave the rows a paste
// promises: the run of selected rows first, then new rows behind it, all selected.
TEST_F(Bulk, CutUndoAndPasteOfManyRowsChangeTheSelectionOnce)
{
    openLocos(200);
    const QStringList before = names();
    QSignalSpy changes(list, &ListBox::Change);

    // A scattered selection is cut in one step, and comes back with Undo.
    QVector<qint64> scattered;
    for (qint64 r = 0; r < 200; r += 3)
        scattered << r;
    list->SetRowsSelected(scattered, true);
    changes.clear();
    ASSERT_TRUE(command("EditCut"));
    QStringList kept;
    for (qint64 r = 0; r < 200; ++r)
        if (r % 3 != 0)
            kept << before.at(r);
    EXPECT_EQ(names(), kept);
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(clipboard.count(QStringLiteral("\r\n")), scattered.size());
    ASSERT_TRUE(command("EditUndo"));
    EXPECT_EQ(names(), before);

    // Everything copied, pasted back with one row selected: that row takes the first entry, the
    // others come in behind it, and all of the pasted rows are selected.
    ASSERT_TRUE(command("EditSelectAll"));
    ASSERT_TRUE(command("EditCopy"));
    list->SetListIndex(10);
    changes.clear();
    ASSERT_TRUE(command("EditPaste"));
    EXPECT_EQ(changes.count(), 1);
    ASSERT_EQ(list->ListCount(), 399);
    QStringList expected = before.mid(0, 10) + before + before.mid(11);
    EXPECT_EQ(names(), expected);
    QVector<qint64> pasted;
    for (qint64 r = 10; r < 210; ++r)
        pasted << r;
    EXPECT_EQ(list->SelectedRows(), pasted);

    // Fewer lines than selected rows: the rest of the run goes.
    clipboard = before.mid(0, 2).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    changes.clear();
    ASSERT_TRUE(command("EditPaste"));
    EXPECT_EQ(list->ListCount(), 399 - 198);
    EXPECT_EQ(list->SelectedRows(), (QVector<qint64>{10, 11}));
    EXPECT_EQ(changes.count(), 1);
}

// A copy whose text would pass the bound is refused in the user's language before it is built,
// and a cut of it removes nothing.
TEST_F(Bulk, ACopyTooLargeIsRefusedAndItsCutKeepsTheRows)
{
    openLocos(50);
    const qint64 bound = helpers().copyCharsBound;
    ASSERT_TRUE(command("EditSelectAll"));
    ASSERT_TRUE(command("EditCopy"));
    const QString whole = clipboard;
    // Exactly the text's length still copies; one character less does not.
    helpers().copyCharsBound = whole.size();
    clipboard.clear();
    ASSERT_TRUE(command("EditCopy"));
    EXPECT_EQ(clipboard, whole);
    helpers().copyCharsBound = whole.size() - 1;
    clipboard = QStringLiteral("kept");
    for (const qint64 language : {0, 2}) {
        settings().gLanguage = language;
        testsupport::clearShown();
        ASSERT_TRUE(command("EditCut"));
        EXPECT_EQ(clipboard, QStringLiteral("kept"));
        EXPECT_EQ(list->ListCount(), 50);
        ASSERT_EQ(testsupport::shownMessages().size(), 1);
        EXPECT_EQ(testsupport::shownMessages().first(), language == 2
                      ? QStringLiteral("Die gewählten Zeilen sind zu groß zum Kopieren. Wählen Sie weniger Zeilen und kopieren Sie erneut.")
                      : QStringLiteral("The selected rows are too large to copy. Select fewer rows and copy again."));
    }
    settings().gLanguage = 0;
    helpers().copyCharsBound = bound;
}
