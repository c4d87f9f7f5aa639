#include <QFontMetricsF>
#include <vector>

#include "DrawnText.h"
#include "WindowMetaInfosFixture.h"
#include "shell/AppMenus.h"

using namespace metainfostest;

namespace {
// What the window shows in a language: title, headings, sub-list titles and their headings.
QStringList shown(const WindowMetaInfos* w)
{
    QStringList out{w->windowTitle()};
    out << headings(w->ListBox1);
    for (int j = 0; j < 7; ++j)
        out << w->StaticTextSub[j]->text() + QLatin1Char('|') + headings(w->ListBoxSub[j]).join(QLatin1Char(','));
    return out;
}

// What is wrong with how the shown sub-list titles are drawn: one that draws anything but its
// caption or a start of it ending in an ellipsis, or whose drawn text leaves its room, from its
// list's left edge to the next shown list's (the last one's: the window's edge); empty when
// nothing is.
QString subListTitlesFault(WindowMetaInfos* w)
{
    std::vector<int> shown;
    for (int k = 0; k < 7; ++k)
        if (!w->ListBoxSub[k]->isHidden())
            shown.push_back(k);
    for (size_t i = 0; i < shown.size(); ++i) {
        QLabel* t = w->StaticTextSub[shown[i]];
        const std::vector<DrawnText::Piece> pieces = DrawnText::of(t);
        const QString drawn = DrawnText::joined(pieces);
        const QString whole = t->text();
        const bool shortened = drawn.endsWith(QChar(0x2026)) && drawn.size() > 1 && whole.startsWith(drawn.chopped(1));
        if (t->isHidden() || pieces.empty() || (drawn != whole && !shortened))
            return QStringLiteral("the title \"%1\" draws \"%2\"").arg(whole, t->isHidden() ? QString() : drawn);
        const qreal start = t->x() + pieces.front().at.x();
        const qreal end = start + QFontMetricsF(pieces.front().font).horizontalAdvance(drawn);
        const int left = w->ListBoxSub[shown[i]]->x();
        const int right = i + 1 < shown.size() ? w->ListBoxSub[shown[i + 1]]->x() : w->centralWidget()->width();
        if (start < left || end > right)
            return QStringLiteral("the title \"%1\" draws \"%2\" from %3 to %4, outside %5 to %6")
                .arg(whole, drawn).arg(start).arg(end).arg(left).arg(right);
    }
    return {};
}

class WindowMetaInfosLanguageTest : public WindowMetaInfosTest {
protected:
    void SetUp() override
    {
        WindowMetaInfosTest::SetUp();
        other.show();
    }
    void TearDown() override
    {
        appMenuCommands().SetLanguage(0);
        WindowMetaInfosTest::TearDown();
    }
    // The language switched as the Help menu does, while another window is in front; then the
    // table window comes to the front.
    void switchAndActivate(WindowMetaInfos* w, qint64 language)
    {
        activate(&other);
        appMenuCommands().SetLanguage(language);
        activate(w);
    }
    static void activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([w] { return w->isActiveWindow(); }, 2000));
    }
    QWidget other;
};
}  // namespace

// A language switch relabels an open table window at its next activation: its title and headings
// carry the translations of the language in force, whichever came before.
TEST_F(WindowMetaInfosLanguageTest, TitleAndHeadingsCarryTheLanguageInForceAfterEveryRoundTrip)
{
    WindowMetaInfos* w = open("lokomotive.cs2");
    ASSERT_TRUE(w);
    const struct {
        qint64 language;
        const char *title, *heading, *subList;
    } steps[] = {
        {0, "lokomotive (Vehicle)", "uid (Internal identity)", "funktionen (Functions)"},
        {2, "lokomotive", "uid", "funktionen"},
        {0, "lokomotive (Vehicle)", "uid (Internal identity)", "funktionen (Functions)"},
        {11, "lokomotive (機関車)", "uid (内部アイデンティティ)", "funktionen (機能)"},
        {2, "lokomotive", "uid", "funktionen"},
        {0, "lokomotive (Vehicle)", "uid (Internal identity)", "funktionen (Functions)"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.language);
        switchAndActivate(w, s.language);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(s.title));
        EXPECT_EQ(w->ListBox1->Heading(0), QString::fromUtf8(s.heading));
        EXPECT_EQ(w->StaticTextSub[0]->text(), QString::fromUtf8(s.subList));
    }

    // The titles that carry the file's name too: a track-diagram page and one of the program's
    // own files come back from a trip through another language as a fresh window shows them.
    const QString cvCopy = dir.filePath(QStringLiteral("loks.cv"));
    ASSERT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/lokomotive.cs2")), cvCopy));
    for (const QString& path : {testsupport::fixturePath(QStringLiteral("stationfiles/gleisbildseite.cs2")), cvCopy}) {
        for (const qint64 language : {0, 2}) {
            SCOPED_TRACE(path.toStdString() + " " + std::to_string(language));
            appMenuCommands().SetLanguage(language);
            files().OpenFile(path);
            WindowMetaInfos* page = WindowMetaInfos::AllWindows().last();
            activate(page);
            const QStringList fresh = shown(page);
            switchAndActivate(page, language == 0 ? 2 : 0);
            EXPECT_NE(shown(page), fresh);
            switchAndActivate(page, language);
            EXPECT_EQ(shown(page), fresh);
        }
    }
}

// A sub-list's title keeps to its own room above its list, up to the next title: where a caption
// is longer it is drawn shortened and shows whole in its tooltip, and it shows whole again once
// the room is there, the window widened or a shorter language in force. The label keeps the
// whole caption, which the sub-list lookups and the relabelling read.
TEST_F(WindowMetaInfosLanguageTest, SubListTitlesKeepToTheirRoomAndShowWholeWhereItIsThere)
{
    appMenuCommands().SetLanguage(6);
    WindowMetaInfos* w = open("lokomotive-forms.cs2");
    ASSERT_TRUE(w);
    QLabel* title = nullptr;
    for (QLabel* t : w->StaticTextSub)
        if (!t->isHidden() && t->text().startsWith(QStringLiteral("funktionen (")))
            title = t;
    ASSERT_TRUE(title);

    const struct {
        qint64 language;
        int width;
        const char* caption;
        bool whole;
    } steps[] = {
        {6, 500, "funktionen (Funciones)", false},
        {2, 500, "funktionen", true},
        {6, 500, "funktionen (Funciones)", false},
        {6, 1200, "funktionen (Funciones)", true},
        {0, 1200, "funktionen (Functions)", true},
        {0, 500, "funktionen (Functions)", false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.language) + " at " + std::to_string(s.width));
        settings().gLanguage = s.language;
        w->Event_Activate();
        w->resize(s.width, 474);
        QApplication::processEvents();
        ASSERT_EQ(w->width(), s.width);
        const QString caption = QString::fromUtf8(s.caption);
        EXPECT_EQ(title->text(), caption);
        EXPECT_EQ(subListTitlesFault(w), "");
        if (s.whole)
            EXPECT_EQ(DrawnText::joined(DrawnText::of(title)), caption);
        else
            EXPECT_TRUE(drawnShortenedWithTooltip(title, caption));
    }

    // A splitter dragged either way takes the titles with the lists it moves.
    settings().gLanguage = 6;
    w->Event_Activate();
    for (const int d : {60, -60}) {
        SCOPED_TRACE(d);
        w->CanvasExpandMain_MouseDrag(5 + d, 0);
        EXPECT_EQ(subListTitlesFault(w), "");
        w->CanvasExpandSub_MouseDrag(0, 5 + d, 0);
        EXPECT_EQ(subListTitlesFault(w), "");
    }
}
