/*
 * Covers the CV programming help, first its texts and then its window. The texts are looked up by
 * entry name and language and need no window. The window is a single instance opened through the
 * menu registry; it has a fixed size, changes its labels in place when the language changes, and
 * is deleted after closing. The window test runs as one sequence, so each step relies on the state
 * left by the step before.
 */
#include <gtest/gtest.h>

#include <QTabWidget>

#include "HelpTestSupport.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuRegistry.h"
#include "shell/AppMenus.h"

namespace {

// TearDown also runs after a failed assertion, so a window left open by one test cannot reach the
// next.
class WindowCVprogHelpTest : public ::testing::Test {
protected:
    void TearDown() override { closeHelpWindows(); }
};

}   // namespace

TEST(CVprogHelpTexts, TitleCarriesTheFirstTabPerLanguage)
{
    // Ids 0 to 4 have their own wording; 5, 6, 11 and the invalid -1 stand for those that fall
    // back to English.
    const struct {
        qint64 language;
        const char* title;
        const char* mouse;
    } cases[] = {
        {0, "Help 'M4-CV-Programming'", "Using mouse"},
        {1, "Aide 'M4-CV-Programmation'", "Avec souris"},
        {2, "Hilfe 'M4-CV-Programmierung'", "Maussteuerung"},
        {3, "Aiuto 'M4-CV-Programmazione'", "Con topo"},
        {4, "Hulp 'M4-CV-programmering'", "Hoe de muis te gebruiken"},
        {5, "Help 'M4-CV-Programming'", "Using mouse"},
        {6, "Help 'M4-CV-Programming'", "Using mouse"},
        {11, "Help 'M4-CV-Programming'", "Using mouse"},
        {-1, "Help 'M4-CV-Programming'", "Using mouse"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cvproghelp::Title(c.language), QString::fromUtf8(c.title)) << c.language;
        EXPECT_EQ(cvproghelp::Text(QStringLiteral("Tab1"), c.language), QString::fromUtf8(c.mouse)) << c.language;
    }
    EXPECT_EQ(cvproghelp::Text(QStringLiteral("M4CV3"), 2),
              QStringLiteral("Die CV-Programmierung mit diesem Programms geschieht auf eigenes Risiko!"));
    EXPECT_TRUE(cvproghelp::Text(QStringLiteral("M4CV2"), 4)
                    .startsWith(QStringLiteral("Er bestaan \u200B\u200Bverschillende")))
        << "the two zero-width spaces stay";
    // The modifier is named as this platform names it, in every language.
    for (qint64 language : {0, 1, 2, 3, 4})
        EXPECT_TRUE(cvproghelp::Text(QStringLiteral("SpeedTable8"), language)
                        .startsWith(cvproghelp::DragModifierName() + QStringLiteral(" + ")))
            << language;
    // The texts above are compared with this name, and that comparison would mean little if the
    // name were empty.
    EXPECT_FALSE(cvproghelp::DragModifierName().isEmpty());
    // The key a Linux desktop leaves to programs, the one the graphs take for a picture drag.
    EXPECT_EQ(cvproghelp::DragModifierName(), QStringLiteral("Ctrl"));
    EXPECT_TRUE(cvproghelp::Text(QStringLiteral("SpeedTable8"), 2).startsWith(QStringLiteral("Ctrl + Maus-Drag")));
}

TEST_F(WindowCVprogHelpTest, OneFixedWindowRelabelledInPlace)
{
    // Puts back the language that was set before the test when it goes out of scope, whatever
    // switches follow below.
    MenuLanguage english(0);
    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("HelpMenuGeneralM4CV")));
    WindowCVprogHelp* w = WindowCVprogHelp::Instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Help 'M4-CV-Programming'"));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not resizable";
    EXPECT_EQ(w->centralWidget()->size(), QSize(460, 365));

    // Leaves the start tab, so that a second opening which reset the tab or built a new window
    // would be noticed.
    w->TabPanelHelps->setCurrentIndex(1);
    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("HelpMenuGeneralM4CV")));
    EXPECT_EQ(WindowCVprogHelp::Instance(), w);
    EXPECT_EQ(w->TabPanelHelps->currentIndex(), 1) << "showing again keeps the tab";
    EXPECT_EQ(w->StaticTextSpeedTable[5]->text(), QStringLiteral("Drag & Drop"));
    // Qt reports a widget as visible only if its parents are too, so these checks depend on tab 1
    // still being in front; on another page rows 10 and 11 would pass without being hidden
    // themselves.
    EXPECT_TRUE(w->StaticTextSpeedTable[0]->isVisible());
    EXPECT_FALSE(w->StaticTextSpeedTable[10]->isVisible());
    EXPECT_FALSE(w->StaticTextSpeedTable[11]->isVisible());
    EXPECT_FALSE(w->StaticTextSpeedTable[11]->text().isEmpty()) << "hidden, but relabelled all the same";

    // The title has to be built from the stored texts each time; extending the title already shown
    // would double it.
    w->AdjustToLanguage();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Help 'M4-CV-Programming'")) << "the title is not extended twice";
    appMenuCommands().SetLanguage(2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hilfe 'M4-CV-Programmierung'"));
    EXPECT_EQ(w->StaticTextM4CV[1]->text(),
              QStringLiteral("Der auszulesende bzw. zu programmierende Decoder muss sich in einer Lok auf dem "
                             "Programmiergleis befinden. Das Schreiben von Werten dauert l\u00E4nger als das Auslesen."));
    // Long texts push the rows below them down instead of being cut off.
    for (auto* l : w->StaticTextSpeedTable) {
        // A wrapping label needs more height as its text grows, and the German texts set just
        // above are the ones measured. Its height must be at least what Qt computes for its width.
        if (l->wordWrap()) {
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString();
        }
    }

    ASSERT_TRUE(menus::dispatch(w, QStringLiteral("FileClose")));
    // Closing only schedules the deletion. No event loop runs between these lines, so the deletion
    // is delivered by hand; after it, w must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowCVprogHelp::exists());
    appMenuCommands().SetLanguage(1);
    EXPECT_FALSE(WindowCVprogHelp::exists()) << "a language switch creates no window";
    // The new window starts on tab 0 although the old one was closed on tab 1, so the tab is not
    // remembered.
    EXPECT_EQ(WindowCVprogHelp::ShowWindow()->TabPanelHelps->currentIndex(), 0);
}
