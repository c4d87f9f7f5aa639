// The table editor's commands that wait (an upload pausing after every frame, Save As waiting for
// its dialog) while the user goes on working or a file arrives: each acts on what it was started
// with.

#include <QHeaderView>

#include "UdpLoopback.h"
#include "WindowMetaInfosFixture.h"
#include "channels/BroadcastCU.h"
#include "menus/MenuRegistry.h"

using namespace metainfostest;

namespace {

QByteArray fiveLocos()
{
    QByteArray text = "[lokomotive]\nversion\n .minor=3\n";
    for (int i = 0; i < 5; ++i)
        text += "lokomotive\n .uid=0x400" + QByteArray::number(i) + "\n .name=L" + QByteArray::number(i)
                + "\n .adresse=0x" + QByteArray::number(i + 1) + "\n .vmax=" + QByteArray::number(100 + i) + "\n";
    return text;
}

// The entry texts of the uploads among the frames, in order: each a configuration data stream of
// its own, its payload the text's length and its zlib data.
QStringList uploadedTexts(const QList<QByteArray>& frames)
{
    QStringList out;
    QByteArray data;
    qint64 length = -1;
    for (const QByteArray& f : frames) {
        if (f.size() != 13 || quint8(f[1]) != 0x42)
            continue;
        if (f[4] == 6 || f[4] == 7) {
            length = (qint64(quint8(f[5])) << 24) | (quint8(f[6]) << 16) | (quint8(f[7]) << 8) | quint8(f[8]);
            data.clear();
        } else if (f[4] == 8 && length >= 0) {
            data += f.mid(5, 8);
            if (data.size() >= length) {
                out << QString::fromUtf8(qUncompress(data.left(length)));
                length = -1;
            }
        }
    }
    return out;
}

void clickRow(ListBox* list, qint64 row, Qt::KeyboardModifiers modifiers = {})
{
    const QRect cell = list->visualRect(list->model()->index(int(row), 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void clickHeading(ListBox* list, qint64 column)
{
    QHeaderView* h = list->header();
    const QPoint at(h->sectionViewportPosition(int(column)) + h->sectionSize(int(column)) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
}

class WhileItRuns : public WindowMetaInfosTest {
protected:
    StationSim sim;
    BroadcastCU* out = nullptr;
    BroadcastCU* in = nullptr;
    EthernetCU* tcp = nullptr;
    void TearDown() override
    {
        testsupport::closeApplicationChannels(out, in, tcp);
        WindowMetaInfosTest::TearDown();
    }
    WindowMetaInfos* openFile(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        files().OpenFile(path);
        const auto windows = WindowMetaInfos::AllWindows();
        return windows.isEmpty() ? nullptr : windows.last();
    }
    static qint64 nameColumn(const WindowMetaInfos* w)
    {
        return w->GetColumnByIdentifierInHeading(w->ListBox1, QStringLiteral("name"));
    }
    static qint64 rowNamed(const WindowMetaInfos* w, const QString& name)
    {
        return column(w->ListBox1, nameColumn(w)).indexOf(name);
    }
};

}  // namespace

// Rows 0 to 2 renamed and uploaded over UDP; while the first entry goes out the user clicks another
// row, deletes the first entry and selects others, or sorts by name. The station gets the three
// entries chosen, each whole with its previous name, and each one's sent name is recorded on that
// entry wherever it stands: uploaded again, none brings a previous name.
TEST_F(WhileItRuns, AnUploadSendsTheEntriesChosenWhenItWasPressed)
{
    testsupport::useLoopbackStation();
    ASSERT_TRUE(sim.start());
    sim.echoCommands = false;
    ASSERT_TRUE(testsupport::connectApplicationTo(sim, StationSim::Transport::Udp, out, in, tcp));
    struct Case {
        const char* what;
        std::function<void(WindowMetaInfos*)> meanwhile;
        QStringList rowsAfter;
    } cases[] = {
        {"a click on another row", [](WindowMetaInfos* w) { clickRow(w->ListBox1, 4); },
         {"M0", "M1", "M2", "L3", "L4"}},
        {"the first entry deleted, others selected",
         [](WindowMetaInfos* w) {
             clickRow(w->ListBox1, 0);
             QTest::mouseClick(w->BevelButtonTasks[3], Qt::LeftButton);
             clickRow(w->ListBox1, 2);
             clickRow(w->ListBox1, 3, Qt::ControlModifier);
         },
         {"M1", "M2", "L3", "L4"}},
        {"a sort by name", [](WindowMetaInfos* w) { clickHeading(w->ListBox1, nameColumn(w)); },
         {"L3", "L4", "M0", "M1", "M2"}},
    };
    for (const Case& c : cases) {
        testsupport::closeTableWindows();
        WindowMetaInfos* w = openFile(QStringLiteral("five.cs2"), fiveLocos());
        ASSERT_TRUE(w) << c.what;
        const qint64 name = nameColumn(w);
        for (int r = 0; r < 3; ++r)
            commit(w->ListBox1, r, name, QStringLiteral("M%1").arg(r));
        clickRow(w->ListBox1, 0);
        clickRow(w->ListBox1, 2, Qt::ShiftModifier);
        ASSERT_EQ(w->ListBox1->SelCount(), 3) << c.what;
        sim.received.clear();
        bool done = false;
        const QMetaObject::Connection once = QObject::connect(&sim, &StationSim::frameReceived, w, [&] {
            if (!std::exchange(done, true))
                c.meanwhile(w);
        });
        QTest::mouseClick(w->BevelButtonTasks[9], Qt::LeftButton);
        QObject::disconnect(once);
        ASSERT_TRUE(done) << c.what;
        ASSERT_TRUE(testsupport::waitUntil([&] { return uploadedTexts(sim.received).size() == 3; })) << c.what;
        const QStringList sent = uploadedTexts(sim.received);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sent[i], QStringLiteral("[lokomotive]\nlokomotive\n .uid=0x400%1\n .name=M%1\n .vorname=L%1\n"
                                              " .adresse=0x%2\n .vmax=10%1\n")
                                   .arg(i)
                                   .arg(i + 1))
                << c.what;
        EXPECT_EQ(column(w->ListBox1, name), c.rowsAfter) << c.what;

        // Each entry that is still there had its name recorded, on its own row.
        AppHelpers::gmSelectAllListboxEntries(w->ListBox1, false);
        for (const char* renamed : {"M0", "M1", "M2"})
            if (rowNamed(w, renamed) >= 0)
                w->ListBox1->SetSelected(rowNamed(w, renamed), true);
        sim.received.clear();
        QTest::mouseClick(w->BevelButtonTasks[9], Qt::LeftButton);
        const qsizetype again = c.rowsAfter.filter(QStringLiteral("M")).size();
        ASSERT_TRUE(testsupport::waitUntil([&] { return uploadedTexts(sim.received).size() == again; })) << c.what;
        for (const QString& text : uploadedTexts(sim.received))
            EXPECT_FALSE(text.contains(QStringLiteral(".vorname="))) << c.what << "\n" << text.toStdString();
        for (const char* kept : {"L3", "L4"})
            EXPECT_EQ(w->ListBox1->CellTag(rowNamed(w, kept), name).toString(), kept) << c.what;
    }
}

// The protocol is switched to one without a link while the first of two renamed entries goes
// out: the second is not sent, keeps the name the station knows it by (so that an upload later
// still renames it), and the user is told which entry did not go.
TEST_F(WhileItRuns, AnEntryThatWasNotSentKeepsItsFormerNameAndIsNamed)
{
    testsupport::useLoopbackStation();
    ASSERT_TRUE(sim.start());
    sim.echoCommands = false;
    ASSERT_TRUE(testsupport::connectApplicationTo(sim, StationSim::Transport::Udp, out, in, tcp));
    WindowMetaInfos* w = openFile(QStringLiteral("five.cs2"), fiveLocos());
    ASSERT_TRUE(w);
    const qint64 name = nameColumn(w);
    for (int r = 0; r < 2; ++r)
        commit(w->ListBox1, r, name, QStringLiteral("M%1").arg(r));
    clickRow(w->ListBox1, 0);
    clickRow(w->ListBox1, 1, Qt::ShiftModifier);
    testsupport::shownMessages().clear();
    bool switched = false;
    const QMetaObject::Connection once = QObject::connect(&sim, &StationSim::frameReceived, w, [&] {
        if (!std::exchange(switched, true))
            settings().gEthernetProtocol = 0;
    });
    QTest::mouseClick(w->BevelButtonTasks[9], Qt::LeftButton);
    QObject::disconnect(once);
    ASSERT_TRUE(switched);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uploadedTexts(sim.received).size() == 1; }));
    EXPECT_EQ(testsupport::shownMessages(), QStringList{"1 of 2 entries were not sent: M1"});
    EXPECT_EQ(w->ListBox1->CellTag(rowNamed(w, QStringLiteral("M0")), name).toString(), QStringLiteral("M0"));
    EXPECT_EQ(w->ListBox1->CellTag(rowNamed(w, QStringLiteral("M1")), name).toString(), QStringLiteral("L1"));

    settings().gEthernetProtocol = 1;
    sim.received.clear();
    AppHelpers::gmSelectAllListboxEntries(w->ListBox1, false);
    w->ListBox1->SetSelected(rowNamed(w, QStringLiteral("M1")), true);
    QTest::mouseClick(w->BevelButtonTasks[9], Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uploadedTexts(sim.received).size() == 1; }));
    EXPECT_TRUE(uploadedTexts(sim.received).first().contains(QStringLiteral(" .vorname=L1\n")));
}

// A file of the same name arrives while the Save As dialog is open: it refills the table at once
// when the table had no edits, or after the user answered Replace. The new file gets what the user
// chose Save As for, edits and all; the window goes on with the file received, which is on disk
// nowhere, so the window does not take the new path and a later Save asks for a place.
TEST_F(WhileItRuns, SaveAsSavesTheTableAsItWasWhenChosen)
{
    for (const bool edited : {false, true}) {
        testsupport::closeTableWindows();
        WindowMetaInfos* w = openFile(QStringLiteral("five.cs2"), fiveLocos());
        ASSERT_TRUE(w);
        if (edited)
            commit(w->ListBox1, 1, nameColumn(w), QStringLiteral("M1"));
        QByteArray received = fiveLocos();
        received.replace("L", "R");
        bool asked = false;
        files().replaceUnsavedHook = [&](const QString&) { return asked = true; };
        const QString copy = dir.filePath(QStringLiteral("copy.cs2"));
        QFile::remove(copy);
        files().saveAsDialogHook = [&](const QString&, const QString&) {
            files().ResponseBytesToDataAvailable(200, received, 6, QStringLiteral("five.cs2"));
            return copy;
        };
        menus::dispatch(w, QStringLiteral("FileSaveAs"));
        files().replaceUnsavedHook = nullptr;
        EXPECT_EQ(asked, edited);
        QByteArray expected = fiveLocos();
        if (edited)
            expected.replace(".name=L1", ".name=M1");
        EXPECT_EQ(readFile(copy), expected) << edited;
        ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
        EXPECT_EQ(column(w->ListBox1, nameColumn(w)), (QStringList{"R0", "R1", "R2", "R3", "R4"}));
        EXPECT_FALSE(w->thisChanged());
        EXPECT_TRUE(w->Table().thisAbsolutePath.isEmpty());
        int dialogs = 0;
        files().saveAsDialogHook = [&](const QString&, const QString&) {
            ++dialogs;
            return QString();
        };
        menus::dispatch(w, QStringLiteral("FileSave"));
        EXPECT_EQ(dialogs, 1);
    }
}
