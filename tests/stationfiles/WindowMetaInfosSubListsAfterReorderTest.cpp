// The sub-lists after the main list's rows changed order while several were selected: they show
// the blocks of the first selected row, and what is typed into them goes into that entry alone.
#include <QLineEdit>

#include "ListUse.h"
#include "WindowMetaInfosFixture.h"

using namespace metainfostest;

namespace {
struct Loco {
    const char* name;
    const char* uid;
    const char* firstType;
    const char* secondType;
};

QByteArray entry(const Loco& l, const QByteArray& firstType)
{
    return QByteArray("lokomotive\n .uid=") + l.uid + "\n .name=" + l.name + "\n .funktionen\n ..nr=0\n ..typ=" + firstType
           + "\n .funktionen\n ..nr=1\n ..typ=" + l.secondType + "\n";
}

const QByteArray kHead = "[lokomotive]\nversion\n .minor=3\n";
const Loco kLocos[] = {
    {"Bravo", "0x4001", "11", "12"},
    {"Alpha", "0x4002", "21", "22"},
    {"Charlie", "0x4003", "31", "32"},
    {"Delta", "0x4004", "41", "42"},
};

const Loco& loco(const QString& name)
{
    for (const Loco& l : kLocos)
        if (name == QLatin1String(l.name))
            return l;
    ADD_FAILURE() << name.toStdString();
    return kLocos[0];
}

void clickHeading(ListBox* list, qint64 c)
{
    QHeaderView* h = list->header();
    // The middle of the heading: its edges are the grips that resize the columns.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(int(c)) + h->sectionSize(int(c)) / 2, h->height() / 2));
}

// A click on a function's type, left of its picker marker, opens the editor at once; the text
// typed replaces the number, which the editor holds selected.
QLineEdit* typeInto(ListBox* sub, qint64 row, qint64 c, const QString& text)
{
    const QRect cell = sub->visualRect(sub->model()->index(int(row), int(c)));
    QTest::mouseClick(sub->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    auto* editor = qobject_cast<QLineEdit*>(sub->indexWidget(sub->model()->index(int(row), int(c))));
    if (!editor)
        return nullptr;
    QTest::keyClicks(editor, text);
    return editor;
}
}

// A loco file of four entries, Bravo, Alpha, Charlie and Delta, rows 0 to 2 selected, sorted by
// a click on the name heading: once (ascending, Alpha comes first among the selected) or twice
// (descending, Charlie does). The sub-list shows that entry's functions, a type typed there goes
// into it, and the saved file differs from the sorted original in that one value. An edit still
// open when the heading is clicked is completed by that press, into the entry it was typed for.
TEST_F(WindowMetaInfosTest, AfterASortTheSubListsShowAndEditTheFirstSelectedEntry)
{
    const struct {
        const char* what;
        int clicks;
        bool typedBeforeTheSort;
        const char* shown;   // the first selected entry after the sort
        const char* edited;  // the entry that takes the typed type
    } cases[] = {
        {"ascending", 1, false, "Alpha", "Alpha"},
        {"descending", 2, false, "Charlie", "Charlie"},
        {"ascending, typed before the sort", 1, true, "Alpha", "Bravo"},
        {"descending, typed before the sort", 2, true, "Charlie", "Bravo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::closeTableWindows();
        const QString path = dir.filePath(QStringLiteral("four.cs2"));
        QByteArray text = kHead;
        for (const Loco& l : kLocos)
            text += entry(l, l.firstType);
        ASSERT_TRUE(testsupport::writeFile(path, text));
        files().OpenFile(path);
        ASSERT_FALSE(WindowMetaInfos::AllWindows().isEmpty());
        WindowMetaInfos* w = WindowMetaInfos::AllWindows().last();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ListBox* list = w->ListBox1;
        ListBox* sub = w->ListBoxSub[0];
        const qint64 name = w->GetColumnByIdentifierInHeading(list, "name");
        const qint64 typ = w->GetColumnByIdentifierInHeading(sub, "typ");
        ASSERT_TRUE(w->IsFunctionIconColumn(sub, typ));

        listuse::click(list, 0);
        listuse::click(list, 2, Qt::ShiftModifier);
        ASSERT_EQ(list->SelectedRows(), (QVector<qint64>{0, 1, 2}));
        ASSERT_EQ(column(sub, typ), (QStringList{"11", "12"}));

        QPointer<QLineEdit> open;
        if (c.typedBeforeTheSort) {
            open = typeInto(sub, 0, typ, QStringLiteral("7"));
            ASSERT_TRUE(open);
            ASSERT_EQ(open->text(), QStringLiteral("7"));
        }
        for (int i = 0; i < c.clicks; ++i)
            clickHeading(list, name);
        ASSERT_EQ(list->Cell(list->ListIndex(), name), QString::fromLatin1(c.shown));
        const Loco& shown = loco(QString::fromLatin1(c.shown));
        if (c.typedBeforeTheSort) {
            // The edit went into Bravo, and the sub-list shows the entry now first.
            EXPECT_FALSE(open && open->isVisible());
            EXPECT_EQ(column(sub, typ), (QStringList{shown.firstType, shown.secondType}));
        } else {
            EXPECT_EQ(column(sub, typ), (QStringList{shown.firstType, shown.secondType}));
            QLineEdit* editor = typeInto(sub, 0, typ, QStringLiteral("7"));
            ASSERT_TRUE(editor);
            // The editor completes on Enter at the next turn of the event loop.
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_TRUE(testsupport::waitUntil([&] { return column(sub, typ).first() == QLatin1String("7"); }));
        }

        ASSERT_TRUE(w->_FileSave_Action());
        QByteArray expected = kHead;
        for (qint64 r = 0; r < list->ListCount(); ++r) {
            const Loco& l = loco(list->Cell(r, name));
            expected += entry(l, qstrcmp(l.name, c.edited) == 0 ? QByteArray("7") : QByteArray(l.firstType));
        }
        EXPECT_EQ(readFile(path), expected);
    }
}
