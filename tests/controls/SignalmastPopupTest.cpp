/*
 * Checks that a combo box of signal kinds shows the rows and the help tag that fit the language
 * and the mast. Opening lets a connected handler set SignalType; after that a test writes a
 * language number into the shared settings and calls AdjustToLanguage, which compares it with the
 * language last shown. Rows are rebuilt when the number differs, and a rebuild has to keep the
 * selection without emitting change signals.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <QSignalSpy>

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/SignalmastPopup.h"

namespace {

class SignalmastPopupTest : public ::testing::Test {
protected:
    static QStringList rows(const QComboBox& popup)
    {
        QStringList texts;
        for (int i = 0; i < popup.count(); ++i)
            texts << popup.itemText(i);
        return texts;
    }
    // Opens a popup the way its window does: the window's open handler sets the mast.
    static void open(SignalmastPopup& popup, qint64 type)
    {
        // Event_Open emits Open, so SignalType is set during opening and the rows are settled
        // after that: with type 1 the distant rows are there once it returns.
        QObject::connect(&popup, &SignalmastPopup::Open, [&popup, type] { popup.SignalType = type; });
        popup.Event_Open();
    }
};

const QStringList kGermanMain = {"-", "Gleissperrsignal", "Blocksignal", "Einfahrsignal", "Ausfahrsignal"};
const QStringList kEnglishMain = {"-", "Yard signal", "Block signal", "Entry signal", "Exit signal"};
const QStringList kEnglishDistant = {"no signal", "-", "Block signal", "Entry signal", "Exit signal"};

TEST_F(SignalmastPopupTest, OpensGermanWithoutSelectionAndStaysSoWhileGermanIsChosen)
{
    SignalmastPopup popup;
    EXPECT_EQ(rows(popup), kGermanMain);
    EXPECT_EQ(popup.currentIndex(), -1);
    open(popup, 0);
    EXPECT_EQ(popup.pCurrentLanguage, 2);

    settings().gLanguage = 2;
    popup.AdjustToLanguage();
    EXPECT_EQ(rows(popup), kGermanMain);
    // The popup already counts as German, so nothing is rebuilt, and the help tag that a switch
    // would have set stays empty.
    EXPECT_TRUE(popup.toolTip().isEmpty());

    settings().gLanguage = 1;
    popup.AdjustToLanguage();
    EXPECT_EQ(popup.itemText(1), QStringLiteral("Signal de manoeuvre"));
    EXPECT_EQ(popup.toolTip(), phrases().LanguageStringHauptsignal());
}

TEST_F(SignalmastPopupTest, RowsAndHelpTagFollowLanguageAndMast)
{
    // Numbers such as 10 and -3 fall back to English rows, yet pCurrentLanguage keeps the number
    // as given. Type 2 shares the distant rows with type 1 but gets no help tag.
    struct Case {
        qint64 language, type;
        QStringList rows;
        bool mainTag, distantTag;
    } cases[] = {
        {0, 0, kEnglishMain, true, false},
        {0, 1, kEnglishDistant, false, true},
        {0, 2, kEnglishDistant, false, false},
        {10, 0, kEnglishMain, true, false},
        {-3, 1, kEnglishDistant, false, true},
        {11, 1, {"信号がありません", "-", "ブロック信号", "進入信号", "終了信号"}, false, true},
        // Norwegian has only its own "no signal"; the other rows are English.
        {9, 1, {"ikke signal", "-", "Block signal", "Entry signal", "Exit signal"}, false, true},
        {9, 0, kEnglishMain, true, false},
        {7, 1, {"intet signal ", "-", "Bloksignal", "Adgangsignal", "Udkørselssignal"}, false, true},
    };
    for (const Case& c : cases) {
        SignalmastPopup popup;
        open(popup, c.type);
        settings().gLanguage = c.language;
        popup.AdjustToLanguage();
        EXPECT_EQ(rows(popup), c.rows) << c.language << "/" << c.type;
        const QString tag = c.mainTag      ? phrases().LanguageStringHauptsignal()
                            : c.distantTag ? phrases().LanguageStringVorsignal()
                                           : QString();
        EXPECT_EQ(popup.toolTip(), tag) << c.language << "/" << c.type;
        EXPECT_EQ(popup.pCurrentLanguage, c.language);
    }
}

TEST_F(SignalmastPopupTest, DistantMastShowsItsOwnRowsInGermanToo)
{
    SignalmastPopup popup;
    open(popup, 1);
    EXPECT_EQ(rows(popup), (QStringList{"kein Signal", "-", "Blocksignal", "Einfahrsignal", "Ausfahrsignal"}));
}

TEST_F(SignalmastPopupTest, LanguageSwitchKeepsTheSelectionAndWritesNothing)
{
    SignalmastPopup popup;
    open(popup, 1);
    popup.setCurrentIndex(3);
    // The owner writes the index into the decoder's configuration on every change.
    QSignalSpy changes(&popup, &QComboBox::currentIndexChanged);
    // Both spies start after the selection is made, so they count only what the rebuilds emit. Row
    // 3 changes its text with the language, yet neither signal may come.
    QSignalSpy texts(&popup, &QComboBox::currentTextChanged);

    for (qint64 language : {0, 1, 11, 12, 2}) {
        settings().gLanguage = language;
        popup.AdjustToLanguage();
        EXPECT_EQ(popup.currentIndex(), 3) << language;
    }
    EXPECT_EQ(popup.currentText(), QStringLiteral("Einfahrsignal"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(texts.count(), 0);

    popup.setCurrentIndex(-1);
    changes.clear();
    settings().gLanguage = 5;
    popup.AdjustToLanguage();
    // A combo box selects its first row when it is filled from empty, so a rebuild must also put
    // back the state without a selection.
    EXPECT_EQ(popup.currentIndex(), -1);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SignalmastPopupTest, SwitchingBetweenLanguagesWithoutTextsStillRebuilds)
{
    SignalmastPopup popup;
    open(popup, 0);
    settings().gLanguage = 12;
    popup.AdjustToLanguage();
    // The altered row shows whether a rebuild took place: going from 12 to 0 has to replace it.
    popup.setItemText(2, QStringLiteral("stale"));
    settings().gLanguage = 0;
    popup.AdjustToLanguage();
    EXPECT_EQ(rows(popup), kEnglishMain);
    // Asking again in the same language leaves the rows alone.
    popup.setItemText(2, QStringLiteral("kept"));
    popup.AdjustToLanguage();
    EXPECT_EQ(popup.itemText(2), QStringLiteral("kept"));
}

}   // namespace
