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
