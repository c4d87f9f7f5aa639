/*
 * Drives the long address calculator through its fields and buttons in both directions and checks
 * the resulting texts. An address splits into a high part, written to CV17 with 192 added, and a
 * low byte for CV18; the way back takes (CV17 & 63) * 256 + CV18. The fixture gives every test a
 * freshly shown window and closes it afterwards, so no text carries over from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CVWindowTestSupport.h"
#include "windows/calculators/WindowCVlongCalc.h"

namespace {

class CVlongCalc : public ::testing::Test {
protected:
    void SetUp() override { w = WindowCVlongCalc::ShowWindow(); }
    void TearDown() override { closeCalculator<WindowCVlongCalc>(); }
    WindowCVlongCalc* w = nullptr;
};

struct AddressCase {
    const char* address;
    const char* field1After;   // the typed text stays, or the range message replaces it
    // Null, like cv18, when the address is out of range: the field must then keep the marker text
    // set before the click.
    const char* cv17;
    const char* cv18;
};

TEST_F(CVlongCalc, AddressToCVsConvertsOrReportsTheRangeInTheAddressField)
{
    // 1234 is 4 * 256 + 210, so CV17 becomes 192 + 4 = 196 and CV18 210. The upper limit 16383 is
    // 63 * 256 + 255 and fills both CVs with 255. Only the leading number counts, without its
    // fraction: 1234.9 works as 1234, and -0.5 falls below 1.
    const AddressCase cases[] = {
        {"1", "1", "192", "1"},
        {"127", "127", "192", "127"},
        {"1234", "1234", "196", "210"},
        {"16383", "16383", "255", "255"},
        {"1234.9", "1234.9", "196", "210"},
        {"  42abc", "  42abc", "192", "42"},
        {"16384", "max: 16383", nullptr, nullptr},
        {"1000000000", "max: 16383", nullptr, nullptr},
        {"1e30", "max: 16383", nullptr, nullptr},
        {"1e999", "max: 16383", nullptr, nullptr},
        {"0", "min: 1", nullptr, nullptr},
        {"-0.5", "min: 1", nullptr, nullptr},
        {"-7", "min: 1", nullptr, nullptr},
        {"-1e30", "min: 1", nullptr, nullptr},
        {"", "min: 1", nullptr, nullptr},
        {"abc", "min: 1", nullptr, nullptr},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        // A range message must leave the result of the last good conversion in the CV fields.
        w->EditField2->setText(QStringLiteral("last17"));
        w->EditField3->setText(QStringLiteral("last18"));
        w->EditField1->setText(QString::fromUtf8(c.address));
        w->PushButton1->click();
        EXPECT_EQ(w->EditField1->text(), QString::fromUtf8(c.field1After));
        EXPECT_EQ(w->EditField2->text(), c.cv17 ? QString::fromUtf8(c.cv17) : QStringLiteral("last17"));
        EXPECT_EQ(w->EditField3->text(), c.cv18 ? QString::fromUtf8(c.cv18) : QStringLiteral("last18"));
    }
}

struct CVCase {
    const char* cv17;
    const char* cv18;
    const char* address;
    // The CV17 text after the click: the low six bits of the input with 192 put back, so 4 becomes
    // 196.
    const char* cv17After;
};

TEST_F(CVlongCalc, CVsToAddressUsesTheLowSixBitsOfCV17AndRewritesIt)
{
    // 255 and 300 give 63 * 256 + 300 = 16428. In the last row 16128 is added to the largest
    // signed 64-bit number, which wraps to the smallest one plus 16127.
    const CVCase cases[] = {
        {"196", "210", "1234", "196"},
        {"4", "210", "1234", "196"},
        {"192", "0", "0", "192"},                 // no message in this direction
        {"255", "300", "16428", "255"},           // CV18 is not masked
        {"-1", "0", "16128", "255"},              // -1 counts by its low six bits, 63
        {"", "", "0", "192"},
        {"1e30", "5", "5", "192"},                // beyond 64 bits: no high bits
        {"0", "9223372036854775807", "9223372036854775807", "192"},
        // The sum wraps in 64 bits instead of overflowing.
        {"63", "9223372036854775807", "-9223372036854759681", "255"},
    };
    for (const CVCase& c : cases) {
        SCOPED_TRACE(std::string(c.cv17) + " / " + c.cv18);
        w->EditField2->setText(QString::fromUtf8(c.cv17));
        w->EditField3->setText(QString::fromUtf8(c.cv18));
        w->PushButton2->click();
        EXPECT_EQ(w->EditField1->text(), QString::fromUtf8(c.address));
        EXPECT_EQ(w->EditField2->text(), QString::fromUtf8(c.cv17After));
        EXPECT_EQ(w->EditField3->text(), QString::fromUtf8(c.cv18));
    }
}

TEST_F(CVlongCalc, CaptionsFollowTheLanguageAndTheCVLabelsNeverChange)
{
    struct Case {
        qint64 language;
        const char* title;
        const char* label;
        const char* button2;
    };
    // Languages 10 and -1 have no captions of their own and expect the English ones of language 0.
    const Case cases[] = {
        {0, "DCC long address to CV calculation", "long address:", "Calculate addr."},
        {2, "DCC lange Adresse in CVs umrechnen", "lange Adresse:", "Berechne Adr."},
        {5, "DCC lång adress till CV beräkningen", "Lång adress:", "Beräkna adr."},
        {7, "DCC lang adresse til CV beregning", "Lang adresse:", "Kalkulere adr."},
        {9, "DCC lang adresse til CV beregning", "Lang adresse:", "Beregn adr."},
        {11, "CV の計算への DCC の長い住所", "長い住所:", "住所を計算しなさい"},
        {10, "DCC long address to CV calculation", "long address:", "Calculate addr."},
        {-1, "DCC long address to CV calculation", "long address:", "Calculate addr."},
    };
    // Put in before the loop to show that relabelling leaves the user's input alone.
    w->EditField1->setText(QStringLiteral("1234"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageScope language(c.language);
        w->AdjustToLanguage();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->StaticText1->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(w->PushButton2->text(), QString::fromUtf8(c.button2));
        EXPECT_EQ(w->StaticText2->text(), QStringLiteral("CV #17:"));
        EXPECT_EQ(w->StaticText3->text(), QStringLiteral("CV #18:"));
    }
    EXPECT_EQ(w->EditField1->text(), QStringLiteral("1234"));
}

}
