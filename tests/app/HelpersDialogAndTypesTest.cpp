/*
 * Exercises small helpers that windows share: the yes-or-cancel question, the file types with
 * their dialog filters, the special letters, and the click, menu and scrolling functions. Mouse
 * events are built by hand and the question is answered through WindowYesNoCancel::answerHook, so
 * no user is needed. That hook is static and outlives a test, so whoever sets it has to clear it
 * again.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include "base/Sonderzeichen.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FileTypes.h"
#include "common/YesNoCancelDialog.h"

TEST(YesCancelSheet, TrueOnlyWhenTheUserConfirms)
{
    QString shownText, yes, cancel;
    // No counts as not confirmed, just like Cancel: of the three answers only Yes gives true.
    for (int answer : {int(WindowYesNoCancel::Yes), int(WindowYesNoCancel::Cancel),
                       int(WindowYesNoCancel::No)}) {
        WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel& d) {
            // The dialog's texts are copied out here because they are checked after the loop,
            // where the dialog can no longer be reached.
            shownText = d.Text();
            yes = d.YesCaption();
            cancel = d.CancelCaption();
            return answer;
        };
        EXPECT_EQ(helpers().YesCancelSheet(QStringLiteral("Reset the decoder?"), QStringLiteral("Reset")),
                  answer == WindowYesNoCancel::Yes);
    }
    // The hook holds references to this test's local variables, so it must not stay installed
    // after they are gone.
    WindowYesNoCancel::answerHook = nullptr;
    EXPECT_EQ(shownText, QStringLiteral("Reset the decoder?"));
    EXPECT_EQ(yes, QStringLiteral("Reset"));
    EXPECT_EQ(cancel, phrases().LanguageStringCancel());
}

TEST(FileTypes, NamesExtensionsAndDialogFilters)
{
    EXPECT_TRUE(FileTypes::SpecialCS2().matches(QStringLiteral("lokomotive.cs2")));
    // The extension has to end the name; finding .cs2 somewhere inside is not enough.
    EXPECT_FALSE(FileTypes::SpecialCS2().matches(QStringLiteral("lokomotive.cs2.bak")));
    EXPECT_TRUE(FileTypes::SpecialCV().matches(QStringLiteral("decoder.CV")));
    EXPECT_TRUE(FileTypes::AnyFile().matches(QStringLiteral("whatever")));
    EXPECT_EQ(FileTypes::SpecialCS2().macType, QStringLiteral("CS2T"));
    // Names are split at single semicolons and keep their order, while the result is joined by the
    // double ones Qt expects. A name that is no known type is dropped without leaving an empty
    // entry.
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("special/CS2;special/CV;any file;unknown")),
              QStringLiteral("special/CS2 (*.CS2 *.cs2);;special/CV (*.CV *.cv);;any file (*)"));
}

TEST(Sonderzeichen, LettersJoinIntoTexts)
{
    EXPECT_EQ(QStringLiteral("Fran") + Sonderzeichen::ckccedille + QStringLiteral("ais"),
              QStringLiteral("Fran\u00e7ais"));
    // These are the Unicode code points of ü, Ö and the degree sign.
    EXPECT_EQ(Sonderzeichen::ckue.unicode(), 252);
    EXPECT_EQ(Sonderzeichen::cGOe.unicode(), 214);
    EXPECT_EQ(Sonderzeichen::cDegree.unicode(), 176);
}

TEST(WindowHelpers, ContextualClickMenuItemsAndCanvasScroll)
{
    const QPointF at(5, 5);
    const QMouseEvent right(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, {});
    const QMouseEvent left(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, {});
    // On macOS Qt reports the Control key as MetaModifier, so this is the Control-click that opens
    // a context menu there.
    const QMouseEvent metaLeft(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                               Qt::MetaModifier);
    EXPECT_TRUE(AppHelpers::gmIsContextualClick(&right));
    EXPECT_FALSE(AppHelpers::gmIsContextualClick(&left));
    EXPECT_TRUE(AppHelpers::gmIsContextualClick(&metaLeft));

    QMenu menu;
    AppHelpers::gmMenuItemAppendWithoutIcon(nullptr, QStringLiteral("x"), 1, 1);
    // The third argument is the item's own value, kept as its data, and the fourth is the current
    // choice. The item is ticked when they are equal: 1 against 2 is not, 2 against 2 is. The "-"
    // in between becomes a separator and stays unticked although its values match too.
    AppHelpers::gmMenuItemAppendWithoutIcon(&menu, QStringLiteral("1 s"), 1, 2);
    AppHelpers::gmMenuItemAppendWithoutIcon(&menu, QStringLiteral("-"), 2, 2);
    AppHelpers::gmMenuItemAppendWithoutIcon(&menu, QStringLiteral("2 s"), 2, 2);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_EQ(items[0]->data().toLongLong(), 1);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_TRUE(items[2]->icon().isNull());

    QWidget canvas;
    canvas.resize(100, 100);
    QScrollBar bar;
    bar.setRange(0, 50);
    bar.setValue(25);
    EXPECT_EQ(AppHelpers::gmScrollCanvas(&canvas, &bar, 300, 0), 100);   // (300-100)*25/50
    // A maximum of 0 also pulls the bar's value down to 0, so the formula above would divide zero
    // by zero. The helper has to answer 0 before it gets there, and does the same without a
    // canvas.
    bar.setMaximum(0);
    EXPECT_EQ(AppHelpers::gmScrollCanvas(&canvas, &bar, 300, 100), 0);
    EXPECT_EQ(AppHelpers::gmScrollCanvas(nullptr, &bar, 300, 100), 0);
}
