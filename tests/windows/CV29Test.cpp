/*
 * Checks the CV #29 window in both directions: a typed number selects radio buttons, and a clicked
 * button writes a number. The twelve buttons form six pairs, one for each of bits 0 to 5; in pair
 * k, member 2k means the bit is 0 and member 2k + 1 means it is 1. The tests compare the whole
 * selection as a string of flags, so a wrong button in any pair shows up. Keys are sent as a user
 * would, because events raised by typing and changes made from code are told apart.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "CVWindowTestSupport.h"
#include "windows/calculators/WindowCV29.h"

namespace {

// Each test opens the window afresh and closes it afterwards; w is valid only in between.
class CV29 : public ::testing::Test {
protected:
    void SetUp() override { w = WindowCV29::ShowWindow(); }
    void TearDown() override { closeCalculator<WindowCV29>(); }

    // The selected members as a string of twelve 0/1 flags, member 0 first.
    QString selection() const
    {
        QString s;
        for (QRadioButton* r : w->RadioButtonCV29)
            s += r->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // The selection that shows bits 0 to 5 of `bits`: one member per pair.
    static QString shows(int bits)
    {
        QString s;
        // For 6, bits 1 and 2 are set, which gives 10 01 01 10 10 10. For 0 it is 10 six times,
        // which differs from twelve zeros, where no button is selected at all.
        for (int k = 0; k < 6; ++k)
            s += (bits >> k) & 1 ? QStringLiteral("01") : QStringLiteral("10");
        return s;
    }
    // Types key by key, so with live updating the window also meets the values on the way: "41"
    // passes through 4. Only the end state is compared.
    void type(const QString& text)
    {
        w->EditFieldCV29->clear();
        QTest::keyClicks(w->EditFieldCV29, text);
    }

    WindowCV29* w = nullptr;
};

TEST_F(CV29, TypingWithLiveUpdatingSelectsBitsZeroToFiveOfTheMagnitude)
{
    // Fractions and signs are dropped, and text that is no number reads as 0. Bits 6 and 7 have no
    // buttons: 64 and 128 select as 0 does, and 200 = 128 + 64 + 8 leaves 8.
    const struct {
        const char* typed;
        int bits;
    } cases[] = {
        {"41", 41},   // members 1, 2, 4, 7, 8, 11
        {"6", 6},
        {"12.9", 12},
        {"-5", 5},
        {"abc", 0},
        {"64", 0},
        {"128", 0},
        {"255", 63},
        {"191", 63},
        {"200", 8},
        {"1e30", 0},   // beyond 64 bits reads as the smallest 64-bit value, low bits all 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(selection(), shows(c.bits));
        // The choices never write back into the text being typed.
        EXPECT_EQ(w->EditFieldCV29->text(), QString::fromUtf8(c.typed));
    }
    // Deleting the last character leaves an empty field, which reads as 0.
    type(QStringLiteral("7"));
    QTest::keyClick(w->EditFieldCV29, Qt::Key_Backspace);
    EXPECT_EQ(selection(), shows(0));
}

TEST_F(CV29, ClickingAChoiceWritesTheComposedValue)
{
    // A new window has no button selected, not even the ones that stand for 0.
    EXPECT_EQ(selection(), QStringLiteral("000000000000"));
    w->RadioButtonCV29[3]->click();
    EXPECT_EQ(w->EditFieldCV29->text(), QStringLiteral("2"));   // pairs left unset count as 0
    // Member 11 sets bit 5, and bit 1 is still set from member 3: 32 + 2 = 34.
    w->RadioButtonCV29[11]->click();
    EXPECT_EQ(w->EditFieldCV29->text(), QStringLiteral("34"));

    // Bits 6 and 7 of a typed value are lost at the next click.
    type(QStringLiteral("200"));
    // Bit 3 is still selected from the 200 and member 1 adds bit 0, so the result is 8 + 1 = 9 and
    // not 201.
    w->RadioButtonCV29[1]->click();
    EXPECT_EQ(w->EditFieldCV29->text(), QStringLiteral("9"));
    EXPECT_EQ(selection(), shows(9));
}

TEST_F(CV29, SettingFromCodeRaisesNoUserEvent)
{
    QSignalSpy edited(w->EditFieldCV29, &QLineEdit::textEdited);
    QSignalSpy clicked(w->RadioButtonCV29[7], &QRadioButton::clicked);
    // Selects member 7, the one being watched, as 8 is bit 3. The click on member 1 then writes 8
    // + 1 into the field from code, which must not count as an edit either.
    w->SetCV29RadioButtons(8);
    w->RadioButtonCV29[1]->click();
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(w->EditFieldCV29->text(), QStringLiteral("9"));
}

TEST_F(CV29, WithoutLiveUpdatingOnlyTheCalculateButtonApplies)
{
    w->CheckBoxLive->setChecked(false);
    type(QStringLiteral("41"));
    // Still the untouched state of a new window, so the typing had no effect, not even that of a
    // 0.
    EXPECT_EQ(selection(), QStringLiteral("000000000000"));
    w->PushButtonCalc->click();
    EXPECT_EQ(selection(), shows(41));

    w->CheckBoxLive->setChecked(true);
    type(QStringLiteral("6"));
    // The typing has already selected 6 here; pressing the button as well must change neither the
    // selection nor the text.
    w->PushButtonCalc->click();
    EXPECT_EQ(selection(), shows(6));
    EXPECT_EQ(w->EditFieldCV29->text(), QStringLiteral("6"));
}

TEST_F(CV29, CaptionsFollowTheLanguageAndLeaveTheStateAlone)
{
    // Laid out in German; the relabelling uses the table.
    type(QStringLiteral("41"));
    // Switched off only after the typing, which needs live updating to select 41. The unchecked
    // box is itself part of the state that has to survive.
    w->CheckBoxLive->setChecked(false);
    struct Case {
        qint64 language;
        const char* box4;
        const char* member0;
        const char* member5;
        const char* live;
        const char* note;
    };
    const Case cases[] = {
        {2, "Bit 3: Bi-Direktionale Kommunikation", "normal", "erlauben", "Live",
         "(Bit 6 reserviert; Bit 7 muss auf 0 gesetzt sein für Lok-Decoder)"},
        {1, "Bit 3: opération bi-directionnelle", "direction normale", "laiss", "de phase",
         "(Bit 6 reservé; Bit 7 doit être 0 pour loco-décodeurs)"},
        {5, "Bit 3: bidirectional operation", "vidarebefordra", "bevilja", "levande",
         "(Bit 6 är reserverat; Bit 7 må vara bort sätta till 0 för lokomotiv-avkodaren)"},
        {9, "Bit 3: toveis kommunikasjon", "normal", "tillat", "live",
         "(bit 6 reservert. Bit 7 må være satt til 0 for lokomotiv dekoder)"},
        {8, "Bit 3: operação bidirecional (Railcom)", "sentido normal", "permitir", "Vivo",
         "(Bit 6 são reservados; Bit 7 devem ser ajustados a 0 para locomotiva-decodificadores)"},
        {12, "Bit 3: bidirectional operation (Railcom)", "normal direction", "allow", "Live",
         "(Bit 6 is reserved; Bit 7 must be set to 0 for locomotive-decoders)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Holds for one pass of the loop, so the relabelling has to come inside it.
        LanguageScope language(c.language);
        w->AdjustToLanguage();
        EXPECT_EQ(w->GroupBox[3]->title(), QString::fromUtf8(c.box4));
        EXPECT_EQ(w->RadioButtonCV29[0]->text(), QString::fromUtf8(c.member0));
        EXPECT_EQ(w->RadioButtonCV29[5]->text(), QString::fromUtf8(c.member5));
        EXPECT_EQ(w->CheckBoxLive->text(), QString::fromUtf8(c.live));
        EXPECT_EQ(w->HinweisText1->text(), QString::fromUtf8(c.note));
        // These four captions read the same in all six languages.
        EXPECT_EQ(w->RadioButtonCV29[10]->text(), QStringLiteral("8-bit: CV  #1"));
        EXPECT_EQ(w->RadioButtonCV29[11]->text(), QStringLiteral("14-bit: CV #17 + #18"));
        EXPECT_EQ(w->LabelCV29->text(), QStringLiteral("CV #29:"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("DCC CV #29"));
    }
    // Checked once after all the relabelling, so a change made by any of the languages would show
    // here.
    EXPECT_EQ(selection(), shows(41));
    EXPECT_FALSE(w->CheckBoxLive->isChecked());
    EXPECT_EQ(w->EditFieldCV29->text(), QStringLiteral("41"));
}

}
