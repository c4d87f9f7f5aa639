#include <gtest/gtest.h>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Sonderzeichen.h"
#include "app/YesNoCancelDialog.h"

TEST(YesCancelSheet, TrueOnlyWhenTheUserConfirms)
{
    QString shownText, yes, cancel;
    for (int answer : {int(WindowYesNoCancel::Yes), int(WindowYesNoCancel::Cancel),
                       int(WindowYesNoCancel::No)}) {
        WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
            shownText = d.Text();
            yes = d.YesCaption();
            cancel = d.CancelCaption();
            return answer;
        };
        EXPECT_EQ(app().YesCancelSheet(QStringLiteral("Reset the decoder?"), QStringLiteral("Reset")),
                  answer == WindowYesNoCancel::Yes);
    }
    WindowYesNoCancel::answerHook = nullptr;
    EXPECT_EQ(shownText, QStringLiteral("Reset the decoder?"));
    EXPECT_EQ(yes, QStringLiteral("Reset"));
    EXPECT_EQ(cancel, app().LanguageStringCancel());
}

TEST(FileTypes, NamesExtensionsAndDialogFilters)
{
    EXPECT_TRUE(FileTypes::SpecialCS2().matches(QStringLiteral("lokomotive.cs2")));
    EXPECT_FALSE(FileTypes::SpecialCS2().matches(QStringLiteral("lokomotive.cs2.bak")));
    EXPECT_TRUE(FileTypes::SpecialCV().matches(QStringLiteral("decoder.CV")));
    EXPECT_TRUE(FileTypes::AnyFile().matches(QStringLiteral("whatever")));
    EXPECT_EQ(FileTypes::SpecialCS2().macType, QStringLiteral("CS2T"));
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("special/CS2;special/CV;any file;unknown")),
              QStringLiteral("special/CS2 (*.CS2 *.cs2);;special/CV (*.CV *.cv);;any file (*)"));
}

TEST(Sonderzeichen, LettersJoinIntoTexts)
{
    EXPECT_EQ(QStringLiteral("Fran") + Sonderzeichen::ckccedille + QStringLiteral("ais"),
              QStringLiteral("Fran\u00e7ais"));
    EXPECT_EQ(Sonderzeichen::ckue.unicode(), 252);
    EXPECT_EQ(Sonderzeichen::cGOe.unicode(), 214);
    EXPECT_EQ(Sonderzeichen::cDegree.unicode(), 176);
}
