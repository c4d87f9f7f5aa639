/*
 * Checks the record that turns a channel description and a raw reading into a gauge picture.
 * Parsing fills the scale, colours and texts, translates the name with the current language and
 * splits a bar of 160 pixels into four ranges; SetMesswert then stores a reading, and
 * CreatePicture draws the bar, the name and the value from both. The early tests cover parsing and
 * the static formulas, the later ones compare single pixels of the finished picture. The language
 * is a global setting, so tests that look at translated names set it before they parse.
 */
#include <QGuiApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/Settings.h"
#include "pictures/PictureStore.h"
#include "windows/devices/CS2AbfrageKanal.h"

namespace {

// Builds a description as raw bytes: channel, exponent, four colour bytes, then five 16-bit words
// with the high byte first, and the texts. With four colours the texts start at byte 16. The
// caller supplies the zero bytes between the texts, which lets a test leave the text part out or
// end it early.
QByteArray description(quint8 channel, quint8 exponent, QByteArray colours, quint16 zero,
                       std::array<quint16, 4> ends, const QByteArray& texts)
{
    QByteArray b;
    b += char(channel);
    b += char(exponent);
    b += colours;
    auto word = [&b](quint16 v) {
        b += char(v >> 8);
        b += char(v & 0xFF);
    };
    word(zero);
    for (quint16 e : ends)
        word(e);
    return b + texts;
}

QByteArray temperature()
{
    // The length is given because the zero bytes would otherwise end the text after TEMP. The
    // literals are split after each zero, since \0 followed by the digit 0 would be read as one
    // octal escape.
    return description(1, 254, QByteArray::fromHex("0304C0FF"), 0, {100, 200, 300, 400},
                       QByteArray("TEMP\0" "0.0\0" "80.0\0" "C\0\0\0", 19));
}

TEST(CS2AbfrageKanal, ParsesEveryFieldOfADescription)
{
    settings().gLanguage = 2;
    CS2AbfrageKanal k;
    k.ParseKonfigurationsString(temperature());
    EXPECT_EQ(k.dChannel, 1);
    EXPECT_EQ(k.dPotenz, -2);
    EXPECT_EQ(k.dColor, (std::array<qint64, 4>{3, 4, 192, 255}));
    EXPECT_EQ(k.dFarbeBereich[0], QColor(210, 210, 210));
    EXPECT_EQ(k.dFarbeBereich[1], QColor(0, 0, 80));
    EXPECT_EQ(k.dFarbeBereich[2], QColor(240, 0, 0));
    EXPECT_EQ(k.dFarbeBereich[3], QColor(240, 240, 240));
    EXPECT_EQ(k.dNullPunkt, 0);
    EXPECT_EQ(k.dEndeBereich, (std::array<qint64, 4>{100, 200, 300, 400}));
    EXPECT_EQ(k.dWidthBereich, (std::array<qint64, 4>{40, 40, 40, 40}));
    EXPECT_EQ(k.dBezeichnung, "TEMP");
    EXPECT_EQ(k.dBezStart, "0.0");
    EXPECT_EQ(k.dBezEnde, "80.0");
    EXPECT_EQ(k.dEinheit, QString::fromUtf8("°C"));
    EXPECT_EQ(k.dBezTranslated, "Temperatur");
    EXPECT_EQ(k.KonfigurationsString, temperature());
}

TEST(CS2AbfrageKanal, ExponentBytesAreSigned)
{
    // Bytes from 128 up stand for the value minus 256, so 254 is -2 and 128 is -128.
    for (auto [byte, potenz] : {std::pair{254, -2}, {127, 127}, {128, -128}, {0, 0}, {255, -1}}) {
        CS2AbfrageKanal k;
        k.ParseKonfigurationsString(description(1, quint8(byte), QByteArray(4, 0), 0, {1, 2, 3, 4}, {}));
        EXPECT_EQ(k.dPotenz, potenz) << byte;
    }
}

TEST(CS2AbfrageKanal, RangeWidthsAlwaysAddUpToTheBar)
{
    // A width is (end - previous end) * 160 / (last end - zero), starting from the zero point.
    // Ends out of order give a negative width: (1000 - 3000) * 160 / 4000 = -80. The last range
    // takes what the others leave, so it gets 160 - 53 = 107 where its own share would truncate to
    // 106.
    struct Case {
        qint64 zero;
        std::array<qint64, 4> ends, widths;
    } cases[] = {
        {0, {100, 200, 300, 400}, {40, 40, 40, 40}},
        {500, {600, 700, 800, 500}, {0, 0, 0, 160}},          // an empty scale divides by nothing
        {0, {0, 0, 0, 0}, {0, 0, 0, 160}},
        {0, {3000, 1000, 2000, 4000}, {120, -80, 40, 80}},    // ends out of order
        {1000, {2000, 3000, 4000, 5000}, {40, 40, 40, 40}},
        {0, {1, 1, 1, 3}, {53, 0, 0, 107}},                    // each width truncates on its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(CS2AbfrageKanal::RangeWidths(c.zero, c.ends), c.widths) << c.zero << " " << c.ends[3];
}

TEST(CS2AbfrageKanal, ShortOrGarbledDescriptionsReadMissingBytesAsZero)
{
    CS2AbfrageKanal k;
    k.ParseKonfigurationsString(temperature());
    // Ten bytes: the scale is cut off inside its first range end.
    k.ParseKonfigurationsString(QByteArray::fromHex("02FD30F0E0C00064FF00"));
    EXPECT_EQ(k.dChannel, 2);
    EXPECT_EQ(k.dPotenz, -3);
    EXPECT_EQ(k.dNullPunkt, 100);
    EXPECT_EQ(k.dEndeBereich, (std::array<qint64, 4>{0xFF00, 0, 0, 0}));
    EXPECT_EQ(k.dWidthBereich[0] + k.dWidthBereich[1] + k.dWidthBereich[2] + k.dWidthBereich[3], 160);
    // Without a text part the texts stay as they were.
    EXPECT_EQ(k.dBezeichnung, "TEMP");
    EXPECT_EQ(k.dEinheit, QString::fromUtf8("°C"));

    CS2AbfrageKanal fresh;
    fresh.ParseKonfigurationsString(QByteArray(16, 1));
    EXPECT_EQ(fresh.dBezeichnung, "");
    EXPECT_EQ(fresh.dBezTranslated, "");
    fresh.ParseKonfigurationsString(QByteArray());
    EXPECT_EQ(fresh.dChannel, 0);
    EXPECT_EQ(fresh.dWidthBereich, (std::array<qint64, 4>{0, 0, 0, 160}));
    // With all ends at zero the scale is empty; drawing must still give a picture of the normal
    // size.
    fresh.SetMesswert(77);
    fresh.CreatePicture(false, Qt::white);
    EXPECT_EQ(fresh.GrafischeDarstellung.size(), QSize(274, 20));
}

TEST(CS2AbfrageKanal, TextsAreDecodedWithoutLoss)
{
    CS2AbfrageKanal k;
    // UTF-8 for the name, a Windows-1252 degree sign in the unit.
    static const char texts[] = "Sp\xC3\xBCr\0" "0\0" "1\0" "\xB0" "F";
    // sizeof counts the closing zero too. The unit is split before F because F is a hex digit and
    // would otherwise join the escape \xB0.
    k.ParseKonfigurationsString(description(1, 0, QByteArray(4, 0), 0, {1, 2, 3, 4}, QByteArray(texts, sizeof texts)));
    EXPECT_EQ(k.dBezeichnung, QString::fromUtf8("Spür"));
    EXPECT_EQ(k.dEinheit, QString::fromUtf8("°F"));
}

TEST(CS2AbfrageKanal, ChannelKeysAreTranslatedAndTheTemperatureUnitGetsItsDegreeSign)
{
    // Keys match regardless of case, and the degree sign is added only for TEMP with the unit C:
    // TEMP with F and VOLT with C keep theirs. A name that is no key, such as Fahrstrom, passes
    // through unchanged, and languages 10, 25 and 26 expect the English names.
    struct Case {
        qint64 language;
        const char* name;
        const char* unit;
        const char* translated;
        const char* shownUnit;
    } cases[] = {
        {0, "HGL", "A", "Main track", "A"},
        {2, "TRACK", "A", "Boostergleis", "A"},
        {1, "TEMP", "C", "Température", "°C"},
        {11, "TEMPO", "km/h", "速度", "km/h"},
        {3, "temp", "c", "Temperatura", "°c"},
        {10, "VOLT", "V", "Voltage", "V"},
        {25, "ACHSEN", "", "Axles", ""},
        {26, "PGL", "A", "Progr. track", "A"},
        {2, "TEMP", "F", "Temperatur", "F"},
        {2, "VOLT", "C", "Spannung", "C"},
        {2, "Fahrstrom", "A", "Fahrstrom", "A"},
    };
    for (const Case& c : cases) {
        settings().gLanguage = c.language;
        CS2AbfrageKanal k;
        k.ParseKonfigurationsString(description(1, 0, QByteArray(4, 0), 0, {1, 2, 3, 4},
                                                QByteArray(c.name) + '\0' + "0" + '\0' + "1" + '\0' + c.unit));
        EXPECT_EQ(k.dBezTranslated, QString::fromUtf8(c.translated)) << c.name << " " << c.language;
        EXPECT_EQ(k.dEinheit, QString::fromUtf8(c.shownUnit)) << c.name;
    }
    settings().gLanguage = 0;
    EXPECT_EQ(CS2AbfrageKanal().TranslateBezeichnung(QString()), "");
}

TEST(CS2AbfrageKanal, DecimalsFollowTheEndTextTheExponentAndTheKey)
{
    // The count is the larger of the digits after the point in the end text and the negated
    // exponent: 27.5 with -3 gives 3. TEMP is fixed at one, VOLT stops at two, and a positive
    // exponent adds nothing. In 1.25.7 only the digits up to the second point count.
    struct Case {
        const char* end;
        qint64 potenz;
        const char* key;
        const char* pattern;
    } cases[] = {
        {"27.5", 0, "HGL", "#.0"},   {"27.5", -3, "HGL", "#.000"}, {"27.5", -3, "volt", "#.00"},
        {"27.5", 0, "VOLT", "#.0"},  {"27.5", -3, "TEMP", "#.0"},  {"80", 0, "TEMP", "#.0"},
        {"80", 0, "HGL", "#"},       {"80", 2, "HGL", "#"},        {"4.000", -3, "HGL", "#.000"},
        {"1.25.7", 0, "HGL", "#.00"}, {"", -1, "HGL", "#.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CS2AbfrageKanal::NumberPattern(CS2AbfrageKanal::Decimals(c.end, c.potenz, c.key)), c.pattern)
            << c.end << " " << c.potenz << " " << c.key;
}

TEST(CS2AbfrageKanal, ShownValueAndPositionFollowTheGaugeFormula)
{
    CS2AbfrageKanal k;
    k.dNullPunkt = 0;
    k.dEndeBereich = {1000, 2000, 3000, 4000};
    k.dBezStart = "0.000";
    k.dBezEnde = "4.000";
    k.dEinheit = "A";
    k.dPotenz = -3;
    k.SetMesswert(1000);
    EXPECT_EQ(CS2AbfrageKanal::ValuePosition(1000, 0, 4000), 40);
    EXPECT_EQ(k.ValueText(), "1.000 A");

    // The raw reading enters the shown value as it is, the position from the zero point.
    k.dNullPunkt = 100;
    k.dEndeBereich = {300, 500, 700, 900};
    k.dBezStart = "0";
    k.dBezEnde = "80";
    k.dPotenz = 0;
    k.dEinheit = "V";
    // The position is (500 - 100) * 160 / 800 = 80, half the bar, while the text is 80 * 500 / 800
    // = 50 and not 40, because the zero point is not taken off the reading.
    k.SetMesswert(500);
    EXPECT_EQ(CS2AbfrageKanal::ValuePosition(500, 100, 900), 80);
    EXPECT_EQ(k.ValueText(), "50 V");

    // An empty range shows the start value instead of dividing by zero.
    EXPECT_EQ(CS2AbfrageKanal::ShownValue(12.5, 80, 300, 7, 7), 12.5);
    EXPECT_EQ(CS2AbfrageKanal::ValuePosition(300, 7, 7), 0);
    // Readings outside the scale are not limited.
    EXPECT_EQ(CS2AbfrageKanal::ValuePosition(5000, 0, 4000), 200);
    EXPECT_EQ(CS2AbfrageKanal::ValuePosition(0, 100, 900), -20);

    // No zero is written before the point when there are decimals, and a value that rounds to zero
    // loses its minus sign: -0.01 with one decimal gives .0.
    struct Format {
        double value;
        qint64 decimals;
        const char* text;
    } formats[] = {{0.5, 2, ".50"}, {1.0, 3, "1.000"}, {12.345, 1, "12.3"}, {-0.26, 1, "-.3"},
                   {0, 0, "0"},     {0.4, 0, "0"},      {27.96, 0, "28"},     {-0.01, 1, ".0"}};
    for (const Format& f : formats)
        EXPECT_EQ(CS2AbfrageKanal::FormatValue(f.value, f.decimals), f.text) << f.value;
    EXPECT_EQ(CS2AbfrageKanal::LeadingNumber("27.5 V"), 27.5);
    EXPECT_EQ(CS2AbfrageKanal::LeadingNumber("abc"), 0);
    EXPECT_EQ(CS2AbfrageKanal::LeadingNumber("-3"), -3);
}

// A gauge with four ranges of 40 pixels; the value is drawn at the far right, clear of the bar.
class GaugePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.ParseKonfigurationsString(description(1, 0, QByteArray::fromHex("30F0E0C0"), 0, {1000, 2000, 3000, 4000},
                                                QByteArray("X\0" "0\0" "4\0" "A", 7)));
        grey = PictureStore::image(QStringLiteral("greyedout500x50"));
        // Without the overlay picture the grey checks would mean nothing; a failed ASSERT here
        // keeps the test body from running.
        ASSERT_FALSE(grey.isNull());
    }
    // Sets the reading before drawing, since the picture is built from the stored value. The
    // result is a copy, so later draws on the same record do not change it.
    QImage draw(qint64 value, bool selected = false)
    {
        k.SetMesswert(value);
        k.CreatePicture(selected, QColor(1, 2, 3));
        return k.GrafischeDarstellung;
    }
    // The grey picture laid over the range colour at that place of the bar.
    bool isGreyAt(const QImage& img, int x, int y = 10) const
    {
        QImage one(1, 1, QImage::Format_RGB32);
        // The bar starts at x 60 and each range is 40 pixels wide, so x must lie between 60 and
        // 219 for the index to stay between 0 and 3: 101 gives (101 - 60) / 40 = 1.
        one.fill(k.dFarbeBereich[size_t((x - 60) / 40)]);
        QPainter p(&one);
        p.drawImage(QPoint(0, 0), grey, QRect(x - 60, y, 1, 1));
        p.end();
        // The second half demands that the overlay changes the colour at all; otherwise a plain
        // bar would pass as grey.
        return img.pixelColor(x, y) == one.pixelColor(0, 0) && one.pixelColor(0, 0) != k.dFarbeBereich[size_t((x - 60) / 40)];
    }
    CS2AbfrageKanal k;
    QImage grey;
};

TEST_F(GaugePicture, TheBarIsColouredUpToTheValueAndGreyAfterIt)
{
    const QImage img = draw(1000);   // pos 40
    ASSERT_EQ(img.size(), QSize(274, 20));
    EXPECT_EQ(img.pixelColor(60, 10), k.dFarbeBereich[0]);
    // The column at the value itself, 60 + 40 = 100, is still coloured and already belongs to the
    // second range; grey starts one pixel later.
    EXPECT_EQ(img.pixelColor(100, 10), k.dFarbeBereich[1]);
    EXPECT_TRUE(isGreyAt(img, 101));
    EXPECT_TRUE(isGreyAt(img, 219));
    EXPECT_EQ(img.pixelColor(230, 0), QColor(1, 2, 3));   // background above the text
    EXPECT_EQ(img.pixelColor(60, 1), QColor(1, 2, 3));    // above the bar
    EXPECT_EQ(img.pixelColor(60, 18), QColor(1, 2, 3));   // below it

    const QImage atZero = draw(0);
    EXPECT_EQ(atZero.pixelColor(60, 10), k.dFarbeBereich[0]);
    EXPECT_TRUE(isGreyAt(atZero, 61));

    const QImage nearEnd = draw(3975);   // pos 159: no grey left
    EXPECT_EQ(nearEnd.pixelColor(219, 10), k.dFarbeBereich[3]);
}

TEST_F(GaugePicture, ReadingsOffTheScaleKeepTheOverlayOnTheBar)
{
    const QImage above = draw(8000);   // pos 320
    EXPECT_EQ(above.pixelColor(219, 10), k.dFarbeBereich[3]);
    EXPECT_EQ(above.pixelColor(221, 10), QColor(1, 2, 3));
    // Taken as it is, -160 would put the start of the overlay left of the bar; the picture has to
    // look as it does at reading 0, with one coloured column.
    const QImage below = draw(-4000);   // pos -160
    EXPECT_EQ(below.pixelColor(60, 10), k.dFarbeBereich[0]);
    EXPECT_TRUE(isGreyAt(below, 61));
    EXPECT_TRUE(isGreyAt(below, 219));
    EXPECT_EQ(below.pixelColor(59, 10), QColor(1, 2, 3));
}

TEST_F(GaugePicture, ASelectedRowGetsTheLightText)
{
    auto hasPixel = [](const QImage& img, const QColor& c) {
        for (int x = 220; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasPixel(draw(1000, false), QColor(0, 0, 0)));
    EXPECT_FALSE(hasPixel(draw(1000, false), QColor(243, 240, 243)));
    EXPECT_TRUE(hasPixel(draw(1000, true), QColor(243, 240, 243)));
}
}

// Long channel names in the languages that have them: the gauge keeps its width, the bar its place,
// and the value with its unit is drawn whole at the right edge (a wider gauge used to push the value
// past the column's edge). The name runs under the bar.
TEST_F(GaugePicture, ALongChannelNameLeavesTheGaugeAndItsValueWhole)
{
    // The columns from `from` on that hold anything but the background, as (first, last).
    auto ink = [](const QImage& img, int from, const QColor& background) {
        // Stays at (-1, -1) when every column is plain background.
        std::pair<int, int> span{-1, -1};
        for (int x = from; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) != background) {
                    span = {span.first < 0 ? x : span.first, x};
                    break;
                }
        return span;
    };
    struct Case {
        qint64 language;
        QByteArray texts;
        const char* value;
    } cases[] = {
        {2, QByteArray("TEMPO\0" "0.000\0" "4.000\0" "A", 19), "3.400 A"},
        {1, QByteArray("HGL\0" "0.000\0" "4.000\0" "A", 17), "3.400 A"},
        {11, QByteArray("PGL\0" "0.000\0" "4.000\0" "A", 17), "3.400 A"},
        {0, QByteArray("Programmiergleis Nord\0" "0.00\0" "4.00\0" "kV", 34), "3.40 kV"},
    };
    const qint64 language = settings().gLanguage;
    for (const Case& c : cases) {
        settings().gLanguage = c.language;
        k.ParseKonfigurationsString(description(1, 0, QByteArray::fromHex("30F0E0C0"), 0, {1000, 2000, 3000, 4000}, c.texts));
        const QImage img = draw(3400);
        ASSERT_EQ(img.size(), QSize(274, 20)) << c.value;
        EXPECT_EQ(img.pixelColor(60, 10), k.dFarbeBereich[0]);
        EXPECT_TRUE(isGreyAt(img, 219));
        ASSERT_EQ(k.ValueText(), c.value);

        QFont f = QGuiApplication::font();
        f.setPointSize(9);
        // Draws the same value alone with the same font as a measure. Equal ink widths in both
        // pictures show that the gauge neither clips the value nor lets the name run into it.
        QImage alone(200, 20, QImage::Format_RGB32);
        alone.fill(QColor(1, 2, 3));
        QPainter p(&alone);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(10, 14, k.ValueText());
        p.end();
        const auto whole = ink(alone, 0, QColor(1, 2, 3));
        const auto shown = ink(img, 220, QColor(1, 2, 3));
        // Fails when nothing was drawn right of the bar, because the span then starts at -1.
        EXPECT_GE(shown.first, 220) << c.value;
        EXPECT_LE(shown.second, 270) << c.value;
        EXPECT_EQ(shown.second - shown.first, whole.second - whole.first) << c.value;
    }
    settings().gLanguage = language;
}
