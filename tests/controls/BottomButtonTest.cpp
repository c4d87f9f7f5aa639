/*
 * Checks how a picture button derives its default, hover and pressed pictures from one icon, swaps
 * them on mouse events and picks its tooltip. The picture tests size the button, call SetIcon and
 * read single pixels back. The event tests send made-up Qt events and compare Backdrop with the
 * stored pictures, so the order of the events matters. The help tag tests set the language in the
 * shared settings() and then read the tooltip.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/BottomButton.h"

namespace {

QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// RGB32 pixels read back with an alpha byte of 0xFF; masking it off lets black compare as 0 and
// white as 0xFFFFFF.
QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(BottomButtonPictures, IconIsCentredAndPressedPictureShiftsAndDarkens)
{
    BottomButton button;
    // The size has to be set before SetIcon, because the three pictures are composed for the size
    // the button has at that call.
    button.resize(31, 25);
    button.SetIcon(solid(24, 19, Qt::black));
    ASSERT_EQ(button.IconDefault.size(), QSize(31, 25));
    EXPECT_FALSE(button.IconDefault.hasAlphaChannel());
    // (31 - 24) / 2 = 3 across, (25 - 19) / 2 = 3 down.
    EXPECT_EQ(rgbAt(button.IconDefault, 3, 3), 0u);
    EXPECT_EQ(rgbAt(button.IconDefault, 2, 12), 0xFFFFFFu);
    // The icon's last pixel: 3 + 24 - 1 = 26 across and 3 + 19 - 1 = 21 down. Column 27 is
    // background again.
    EXPECT_EQ(rgbAt(button.IconDefault, 26, 21), 0u);
    EXPECT_EQ(rgbAt(button.IconDefault, 27, 12), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(button.IconOver, 3, 3), 0u);          // black stays black on hover
    EXPECT_EQ(rgbAt(button.IconOver, 2, 12), 0xFFFFFFu);  // near-white is left alone
    // Pressed: one pixel right and down, everything darkened, edge lines at top and left.
    EXPECT_EQ(rgbAt(button.IconPressed, 4, 4), 0u);
    // The shifted icon starts at column 4, so column 3 is background: white darkened to about 229
    // in all three components, with one step either way for rounding.
    const QRgb greyedWhite = rgbAt(button.IconPressed, 3, 12);
    EXPECT_EQ(qRed(greyedWhite), qGreen(greyedWhite));
    EXPECT_GE(qRed(greyedWhite), 228);
    EXPECT_LE(qRed(greyedWhite), 230);
    const QRgb edge = rgbAt(button.IconPressed, 15, 0);
    EXPECT_EQ(edge, rgbAt(button.IconPressed, 0, 15));
    EXPECT_GE(qRed(edge), 89);
    EXPECT_LE(qRed(edge), 91);
}

TEST(BottomButtonPictures, WideOrFullSizeIconsAreClipped)
{
    BottomButton button;
    button.resize(31, 25);
    // A 40-pixel icon whose first four columns are red: at x = -4 they fall outside.
    QImage wide = solid(40, 25, Qt::black);
    // (31 - 40) / 2 truncates to -4, so red columns 0 to 3 land at -4 to -1 and black column 4 is
    // the first one visible.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 25; ++y)
            wide.setPixelColor(x, y, Qt::red);
    button.SetIcon(wide);
    EXPECT_EQ(rgbAt(button.IconDefault, 0, 12), 0u);
    // At x = -3 in the pressed picture, column 3 would show at x = 0, under the edge line.
    EXPECT_EQ(qRed(rgbAt(button.IconPressed, 0, 12)), qBlue(rgbAt(button.IconPressed, 0, 12)));

    // An icon as large as the button loses its last column and row when pressed.
    QImage full = solid(31, 25, Qt::black);
    for (int y = 0; y < 25; ++y)
        full.setPixelColor(30, y, Qt::red);
    for (int x = 0; x < 31; ++x)
        full.setPixelColor(x, 24, Qt::red);
    button.SetIcon(full);
    EXPECT_EQ(rgbAt(button.IconDefault, 30, 10), 0xFF0000u);
    // Both loops start at 1 because index 0 lies on the grey edge line, where red is not 0.
    for (int y = 1; y < 25; ++y)
        EXPECT_EQ(qRed(rgbAt(button.IconPressed, 30, y)), 0) << y;
    for (int x = 1; x < 31; ++x)
        EXPECT_EQ(qRed(rgbAt(button.IconPressed, x, 24)), 0) << x;
}

TEST(BottomButtonPictures, HighlightPixelStaysWithinByteRange)
{
    BottomButton button;
    struct Case {
        QColor in;
        qint64 mode;
        bool invert;
        QColor out;
    } cases[] = {
        {Qt::black, 5, false, Qt::black},
        {Qt::black, 0, false, Qt::black},
        // 222 - 0 + 255 / 3 would be 307.
        {Qt::black, 6, true, QColor(255, 222 + 73 / 3, 222)},
        {Qt::white, 6, true, QColor(222 - 127 + 85, 222 - 127 + 24, 222 - 127)},
        {QColor(255, 0, 0), 1, false, QColor(255, 0, 0)},
        {QColor(0, 0, 255), 3, false, QColor(0, 0, 255)},
        {QColor(0, 0, 255), 7, false, QColor(0, 0, 229)},
    };
    // With integer division 73 / 3 is 24, so black in mode 6 with inversion expects (255, 246,
    // 222) and white (180, 119, 95). The comparison allows one step per component for rounding.
    for (const Case& c : cases) {
        const QColor got = button.HighlightPixel(c.in, c.mode, c.invert);
        EXPECT_NEAR(got.red(), c.out.red(), 1) << c.in.name().toStdString() << " mode " << c.mode;
        EXPECT_NEAR(got.green(), c.out.green(), 1) << c.in.name().toStdString() << " mode " << c.mode;
        EXPECT_NEAR(got.blue(), c.out.blue(), 1) << c.in.name().toStdString() << " mode " << c.mode;
        EXPECT_EQ(got.alpha(), 255);
    }
    // Every mode of every kind of colour gives proper components.
    for (qint64 mode = 0; mode <= 7; ++mode)
        for (QColor in : {QColor(Qt::white), QColor(Qt::yellow), QColor(10, 200, 250), QColor(128, 128, 128)})
            for (bool invert : {false, true})
                EXPECT_TRUE(button.HighlightPixel(in, mode, invert).isValid());
}

TEST(BottomButtonPictures, HoverPassSparesOnlyPixelsLightInAllThreeComponents)
{
    struct Case {
        QColor pixel;
        bool unchanged;
    } cases[] = {{QColor(200, 200, 200), true},
                 {QColor(199, 255, 255), false},
                 {QColor(255, 255, 199), false},
                 {QColor(120, 120, 120), false}};
    for (const Case& c : cases) {
        BottomButton button;
        button.resize(4, 4);
        button.SetIcon(solid(4, 4, c.pixel));
        const QColor over = button.IconOver.pixelColor(1, 1);
        // The expected hover colour is taken from HighlightPixel itself, which ties the hover pass
        // to mode 5 without inversion. The limit is 200 in each component: (199, 255, 255) is
        // changed because of its red alone.
        const QColor mode5 = button.HighlightPixel(c.pixel, 5, false);
        EXPECT_EQ(over, c.unchanged ? c.pixel : mode5) << c.pixel.name().toStdString();
    }
}

TEST(BottomButtonPictures, EmptyIconOrNoRoomFallsBack)
{
    BottomButton button;
    button.resize(31, 25);
    // A real icon goes in first, so the null checks show that an empty one clears pictures already
    // made.
    button.SetIcon(solid(10, 10, Qt::black));
    button.SetIcon(QImage());
    EXPECT_TRUE(button.IconDefault.isNull());
    EXPECT_TRUE(button.IconOver.isNull());
    EXPECT_TRUE(button.IconPressed.isNull());

    // No picture of size 0 can be made: all three take the icon itself.
    button.resize(0, 0);
    const QImage icon = solid(8, 8, Qt::blue);
    button.SetIcon(icon);
    EXPECT_EQ(button.IconDefault, icon);
    EXPECT_EQ(button.IconOver, icon);
    EXPECT_EQ(button.IconPressed, icon);
}

class Events : public ::testing::Test {
protected:
    void SetUp() override { button.resize(31, 25); }
    // Qt handlers cast an event to the class belonging to its type, so Enter needs a QEnterEvent
    // and a press or release a QMouseEvent. sendEvent delivers before it returns, so stack objects
    // will do and the button's state can be checked straight after.
    void send(QEvent::Type type)
    {
        if (type == QEvent::Enter) {
            QEnterEvent event(QPointF(3, 3), QPointF(3, 3), button.mapToGlobal(QPointF(3, 3)));
            QApplication::sendEvent(&button, &event);
        } else if (type == QEvent::Leave) {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(&button, &event);
        } else {
            // The held-buttons argument describes the state after the event: left for a press,
            // none for a release.
            QMouseEvent event(type, QPointF(4, 5), button.mapToGlobal(QPointF(4, 5)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&button, &event);
        }
    }
    BottomButton button;
};

TEST_F(Events, ShowsTheSuppliedPictureUntilTheFirstMouseEventThenTheStates)
{
    const QImage supplied = solid(31, 25, QColor(90, 90, 160));
    button.SetBackdrop(supplied);
    button.HelpTagType = 0;
    QSignalSpy opened(&button, &BottomButton::Open);
    // Opening builds the state pictures from the backdrop but leaves the backdrop itself showing
    // until a mouse event comes.
    button.Event_Open();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(button.HelpTagType, -1);
    EXPECT_EQ(button.Backdrop(), supplied);
    EXPECT_FALSE(button.IconOver.isNull());

    QSignalSpy entered(&button, &BottomButton::MouseEnter);
    QSignalSpy left(&button, &BottomButton::MouseExit);
    QSignalSpy released(&button, &BottomButton::MouseUp);
    send(QEvent::Enter);
    EXPECT_EQ(button.Backdrop(), button.IconOver);
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(button.Backdrop(), button.IconPressed);
    // Without a mouse-down handler the press is not taken: the release is not the button's.
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(button.Backdrop(), button.IconPressed);
    EXPECT_EQ(released.count(), 0);
    send(QEvent::Leave);
    EXPECT_EQ(button.Backdrop(), button.IconDefault);

    QList<QPoint> presses;
    // Returning true takes the press, so this time the release reaches the button: MouseUp is
    // emitted and the default picture comes back.
    button.MouseDownHandler = [&](qint64 x, qint64 y) {
        presses << QPoint(int(x), int(y));
        return true;
    };
    send(QEvent::Enter);
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(button.Backdrop(), button.IconDefault);   // also while still over the button
    EXPECT_EQ(presses, QList<QPoint>{QPoint(4, 5)});
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toLongLong(), 4);
    // The spies count over both rounds: two enters, one leave, and one release, since the first
    // press was not taken.
    EXPECT_EQ(entered.count(), 2);
    EXPECT_EQ(left.count(), 1);
}

TEST_F(Events, WithoutAPictureEveryStateIsEmpty)
{
    button.Event_Open();
    for (QEvent::Type type : {QEvent::Enter, QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::Leave}) {
        send(type);
        EXPECT_TRUE(button.Backdrop().isNull()) << type;
    }
    EXPECT_FALSE(button.Event_MouseDown(1, 1));
}

TEST(HelpTags, TypeAndLanguageChooseTheText)
{
    // Type 0 gives the same text for languages 10 and 12 as for 0, and type 7 accepts even -1: a
    // language without its own wording falls back to English.
    struct Case {
        qint64 type, language;
        QString tag;
    } cases[] = {
        {0, 0, "add row"},
        {0, 2, "Zeile anfügen"},
        {0, 10, "add row"},
        {0, 12, "add row"},
        {5, 11, "タスクのポップアップ メニュー"},
        {5, 25, "popup task menu"},
        {6, 7, QStringLiteral("ændre størrelsen på bredden af ") + QString(2, QChar(0x200B)) + "kolonnerne"},
        {6, 10, "resize column width"},
        {7, 1, "charger un fiche avec son"},
        {7, -1, "load associated sound-file"},
        {30, 9, "gå til den første retningen av rutene"},
        {30, 12, "go to first address of routes"},
    };
    for (const Case& c : cases) {
        settings().gLanguage = c.language;
        BottomButton button;
        button.SetHelpTag(c.type);
        EXPECT_EQ(button.toolTip(), c.tag) << c.type << "/" << c.language;
    }

    // The texts are functions because phrases() answers in the current language: each has to be
    // read inside the loop below, after the language is set.
    struct Phrase {
        qint64 type;
        std::function<QString()> text;
    } expected[] = {
        {2, [] { return phrases().LanguageStringDeleteRow(); }},
        {3, [] { return phrases().LanguageStringZoomIn(); }},
        {4, [] { return phrases().LanguageStringZoomOut(); }},
        {8, [] { return phrases().LanguageStringPlaySound(); }},
        {9, [] { return phrases().LanguageStringActualize(); }},
        {10, [] { return phrases().LanguageStringShowHelpText(); }},
        {20, [] { return phrases().LanguageStringGoToFirstAccAddr(QString()); }},
        {21, [] { return phrases().LanguageStringGoToFirstAccAddr(QStringLiteral("MM")); }},
        {22, [] { return phrases().LanguageStringGoToFirstAccAddr(QStringLiteral("DCC")); }},
    };
    for (qint64 language : {0, 3, 11}) {
        settings().gLanguage = language;
        for (const Phrase& p : expected) {
            // A new button for each type keeps an earlier tooltip from passing for this one, as an
            // unknown type leaves the old text standing.
            BottomButton button;
            button.SetHelpTag(p.type);
            EXPECT_EQ(button.toolTip(), p.text()) << p.type << "/" << language;
            EXPECT_FALSE(button.toolTip().isEmpty());
        }
    }
}

TEST(HelpTags, NegativeEmptiesUnknownKeepsAndRelabellingWaitsForTheWindow)
{
    settings().gLanguage = 0;
    BottomButton button;
    button.SetHelpTag(3);
    const QString english = button.toolTip();
    // These numbers lie in the gaps between the types tested above (0, 2 to 10, 20 to 22 and 30)
    // or beyond them.
    for (qint64 type : {1, 11, 19, 23, 29, 31, 99}) {
        button.SetHelpTag(type);
        EXPECT_EQ(button.toolTip(), english) << type;
    }
    button.SetHelpTag(0);
    settings().gLanguage = 2;
    // Changing the setting alone does not touch a tooltip already set; AdjustHelpTagToLanguage
    // looks the text up again for the stored type.
    EXPECT_EQ(button.toolTip(), QStringLiteral("add row"));
    button.AdjustHelpTagToLanguage();
    EXPECT_EQ(button.toolTip(), QStringLiteral("Zeile anfügen"));
    for (qint64 type : {-1, -7}) {
        button.SetHelpTag(0);
        button.SetHelpTag(type);
        EXPECT_TRUE(button.toolTip().isEmpty()) << type;
    }
}

}   // namespace
