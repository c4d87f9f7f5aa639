/*
 * Checks how pictures are loaded by name and how the helpers make, decode, scale, tile, letter and
 * recolour them. The store reads the program's own pictures unless a test points it at a temporary
 * folder, which starts out empty and is filled file by file to play through missing, broken and
 * late pictures. Small images built in memory and encoded as PNG serve as input both for those
 * files and for the decoder. The icon tables are shared by the whole test program, so a test that
 * fills them from an empty folder has to fill them again afterwards.
 */
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "pictures/PictureHelpers.h"
#include "pictures/PictureStore.h"
#include "pictures/PictureTables.h"

namespace {
// Encodes in memory. The format is named because a buffer has no file suffix from which Qt could
// tell it.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The default format has no alpha channel, so a see-through colour needs an ARGB format passed in.
QImage filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

// Puts the store on a folder of the test's own and back on the program's pictures afterwards.
struct OwnFolder {
    OwnFolder() { PictureStore::SetFolderForTest(dir.path()); }
    // This body runs before the member dir is destroyed, so the store has left the folder by the
    // time it is deleted.
    ~OwnFolder() { PictureStore::SetFolderForTest(QString()); }
    // Opening for writing empties an existing file, so a second write replaces the picture. A
    // failed assertion leaves only this function, not the calling test.
    void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};
}

TEST(PictureResources, EveryPictureLoadsOnceAtItsSize)
{
    ASSERT_EQ(PictureStore::Names().size(), 132);
    for (const QString& name : PictureStore::Names()) {
        const QImage first = PictureStore::image(name);
        ASSERT_FALSE(first.isNull()) << name.toStdString();
        // The second request has to hand out the same image data as the first, which shows that
        // the picture was kept and not decoded again.
        EXPECT_EQ(PictureStore::image(name).cacheKey(), first.cacheKey()) << name.toStdString();
    }
    struct Case {
        const char* name;
        QSize size;
    };
    const Case sizes[] = {
        {"AlleIcons", {34, 4960}},          {"CVLoadButton24whitePlain", {24, 24}},
        {"blacktriangleformenu", {8, 5}},   {"blacktriangleforiconmenu", {8, 5}},
        {"tankanzeige30x22active", {30, 22}}, {"greyedout500x50", {500, 50}},
        {"greyborder800", {800, 35}},       {"listbottombackground100", {100, 24}},
        {"greybuttonPlusAbove", {33, 27}},  {"greybuttonDragReorderON", {125, 26}},
        {"horizontalresizerLight", {10, 22}}, {"FRGFlag", {20, 14}},
        {"AccIcon_39_Tolu", {28, 28}},      {"speedtemplategraphdarkblue06", {60, 40}},
    };
    // A null image has size 0 x 0, so a misspelt name fails here too.
    for (const Case& c : sizes)
        EXPECT_EQ(PictureStore::image(c.name).size(), c.size) << c.name;
    EXPECT_EQ(PictureStore::DefaultRowHeight(), 24);
    // The click zone of the icon menu is as wide as the marker that is drawn.
    EXPECT_EQ(PictureStore::MenuMarkerWidth(), PictureStore::IconMenuZoneWidth());
    // The loco symbol's file name has a hyphen that its picture name lacks; the other name just
    // gains its suffix.
    EXPECT_EQ(PictureStore::FileName("colorminisymbolsteam"), "colorminisymbol-steam.png");
    EXPECT_EQ(PictureStore::FileName("greenpencil"), "greenpencil.png");
}

TEST(PictureResources, MissingOrUnreadablePicturesAreNullUntilTheyTurnUp)
{
    OwnFolder folder;
    EXPECT_TRUE(pictures::greenpencil().isNull());
    // Asked twice on purpose: a miss must not be remembered, since the same call has to find the
    // picture once its file is written below.
    EXPECT_TRUE(pictures::greenpencil().isNull());
    // Callers get their fallback sizes while the pictures are missing.
    EXPECT_EQ(PictureStore::DefaultRowHeight(), 24);
    // 8 is also the width of the real marker pictures, so the layout stays the same without them.
    EXPECT_EQ(PictureStore::MenuMarkerWidth(), 8);
    EXPECT_EQ(PictureStore::IconMenuZoneWidth(), 8);

    // The file exists but cannot be decoded, which counts the same as a missing one.
    folder.write("reddotarrowup.png", "not a picture at all");
    EXPECT_TRUE(pictures::reddotarrowup().isNull());

    folder.write("greenpencil.png", png(filled(5, 3, qRgb(1, 2, 3))));
    const QImage loaded = pictures::greenpencil();
    ASSERT_EQ(loaded.size(), QSize(5, 3));
    folder.write("greenpencil.png", png(filled(7, 7, qRgb(1, 2, 3))));
    EXPECT_EQ(pictures::greenpencil().cacheKey(), loaded.cacheKey());   // read once, kept

    // The loco symbols are read from their hyphenated file names only.
    folder.write("colorminisymbolsteam.png", png(filled(4, 4, qRgb(0, 0, 0))));
    EXPECT_TRUE(pictures::colorminisymbolsteam().isNull());
    folder.write("colorminisymbol-steam.png", png(filled(4, 4, qRgb(0, 0, 0))));
    EXPECT_FALSE(pictures::colorminisymbolsteam().isNull());
}

TEST(PictureResources, StartUpTablesSurviveMissingPictures)
{
    {
        OwnFolder folder;
        // All three tables are filled while the folder is still empty.
        pictureTables().InitMyFunctionIcons();
        pictureTables().InitMyFuncIcons();
        pictureTables().InitMyMagnetIcons();
        // The function icons still get an entry of the usual 34 x 16 size, while the magnet icon
        // below stays null.
        EXPECT_EQ(pictureTables().gFuncIconGraphics.at(1).size(), QSize(34, 16));
        EXPECT_EQ(pictureTables().Name2Icon("#LIGHT").cacheKey(), pictureTables().gFuncIconGraphics.at(1).cacheKey());
        EXPECT_FALSE(pictureTables().gFuncIconInactive.at(50).isNull());
        EXPECT_TRUE(pictureTables().gMagnetIconMini.at(0).isNull());
    }
    // The store is back on the program's pictures here. Without this second filling, later tests
    // would find the tables made from the empty folder.
    pictureTables().InitMyFunctionIcons();
    pictureTables().InitMyFuncIcons();
    pictureTables().InitMyMagnetIcons();
    EXPECT_FALSE(pictureTables().gMagnetIconMini.at(0).isNull());
}

TEST(PictureHelpers, NewPicturesAndDecoding)
{
    // Depth 0 asks for a picture with alpha, depth 32 for an opaque one. A side of zero gives a
    // null image.
    EXPECT_TRUE(pictureTables().gmNewPicture(10, 10, 0, false).hasAlphaChannel());
    const QImage opaque = pictureTables().gmNewPicture(10, 10, 32, false);
    EXPECT_FALSE(opaque.hasAlphaChannel());
    EXPECT_EQ(opaque.depth(), 32);
    EXPECT_TRUE(pictureTables().gmNewPicture(0, 10, 32, false).isNull());

    EXPECT_TRUE(pictureTables().gmStringToPicture(QByteArray()).isNull());
    // Bytes from the station that are no picture, or a cut-off one, give nothing.
    const QByteArray good = png(filled(3, 1, qRgb(255, 255, 255)));
    // Both samples begin with a proper PNG signature, so a check of the first bytes alone would
    // let them through.
    for (const QByteArray& bad : {QByteArray("\x89PNG\r\n\x1a\nrubbish"), good.left(good.size() / 2)})
        EXPECT_TRUE(pictureTables().gmStringToPicture(bad).isNull());

    // One coloured pixel between two white ones shows that just the white is made transparent.
    QImage white = filled(3, 1, qRgb(255, 255, 255));
    white.setPixel(1, 0, qRgb(10, 20, 30));
    const QImage decoded = pictureTables().gmStringToPicture(png(white));
    // Mode 1 goes with a picture that has no alpha of its own. One that brings alpha gets mode 0
    // and keeps it, so its half-transparent white stays at 128.
    EXPECT_EQ(picturehelpers::TransparencyMode(decoded), 1);
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);     // white drawn transparent
    EXPECT_EQ(decoded.pixel(1, 0), qRgb(10, 20, 30));
    const QImage withAlpha = pictureTables().gmStringToPicture(png(filled(2, 2, qRgba(255, 255, 255, 128), QImage::Format_ARGB32)));
    EXPECT_EQ(picturehelpers::TransparencyMode(withAlpha), 0);
    EXPECT_EQ(qAlpha(withAlpha.pixel(0, 0)), 128);
}

TEST(PictureHelpers, ScalingIntoABox)
{
    // The flags up and down say which direction of scaling is allowed; same tells whether the very
    // image passed in comes back.
    struct Case {
        QSize picture;
        bool up, down;
        QSize expected;
        bool same;
    };
    // The smaller of the two ratios decides, and fractions are cut: 300 x 200 shrinks by a third
    // to 100 wide, and 200 / 3 = 66.67 becomes 66. The 50 x 100 picture keeps its size, yet a new
    // image is returned because scaling up was allowed.
    const Case cases[] = {
        {{300, 200}, false, true, {100, 66}, false},
        {{200, 200}, false, true, {100, 100}, false},
        {{50, 50}, false, true, {50, 50}, true},
        {{50, 100}, true, false, {50, 100}, false},   // rw 2 > rh 1: height fills the box
        {{300, 200}, false, false, {300, 200}, true},
    };
    for (const Case& c : cases) {
        const QImage picture = filled(c.picture.width(), c.picture.height(), qRgb(9, 9, 9));
        const QImage result = pictureTables().gmAdjustPictToCanvasSize(picture, 100, 100, c.up, c.down);
        EXPECT_EQ(result.size(), c.expected) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(result.cacheKey() == picture.cacheKey(), c.same);
    }
}

TEST(PictureHelpers, BackdropTiling)
{
    // The red left column marks where each copy of the tile begins.
    QImage tile = filled(100, 4, qRgb(200, 200, 200));
    for (int y = 0; y < 4; ++y)
        tile.setPixel(0, y, qRgb(255, 0, 0));
    QImage backdrop;
    ASSERT_TRUE(pictureTables().gmFillCanvasBackdrop(backdrop, QSize(250, 10), tile));
    ASSERT_EQ(backdrop.size(), QSize(250, 10));
    // Copies start at 0, 100 and 200; the third is cut off after 50 pixels at the backdrop's edge.
    for (int x = 0; x < 250; ++x)
        EXPECT_EQ(backdrop.pixel(x, 0), x % 100 == 0 ? qRgb(255, 0, 0) : qRgb(200, 200, 200)) << x;
    EXPECT_EQ(backdrop.pixel(0, 8), qRgb(255, 255, 255));   // below the tile

    QImage wide = filled(800, 10, qRgb(1, 1, 1));
    const qint64 key = wide.cacheKey();
    // A backdrop of 800 already covers 700, so it is left untouched and false is returned. Asking
    // for 900 builds a new one of exactly that width.
    EXPECT_FALSE(pictureTables().gmFillCanvasBackdrop(wide, QSize(700, 10), tile));
    EXPECT_EQ(wide.cacheKey(), key);
    EXPECT_TRUE(pictureTables().gmFillCanvasBackdrop(wide, QSize(900, 10), tile));
    EXPECT_EQ(wide.width(), 900);
    // A tile without width returns at once instead of never getting across.
    EXPECT_FALSE(pictureTables().gmFillCanvasBackdrop(backdrop, QSize(900, 10), QImage(0, 4, QImage::Format_RGB32)));
    EXPECT_FALSE(pictureTables().gmFillCanvasBackdrop(backdrop, QSize(0, 10), tile));
}

TEST(PictureHelpers, LetteringAndTheSwitchedOnVariant)
{
    // Without an icon to draw on, the lettering gets a light grey ground of the usual icon size.
    const QImage lettered = pictureTables().DrawTextOverIcon(QImage(), "F7");
    ASSERT_EQ(lettered.size(), QSize(34, 16));
    EXPECT_EQ(lettered.pixel(0, 0), qRgb(0xE6, 0xE6, 0xE6));
    // Glyph shapes depend on the font at hand, so any clearly dark pixel from column 10 onwards is
    // taken as proof of lettering; the ground itself has a grey value of 230.
    bool dark = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 10; x < 34; ++x)
            dark = dark || qGray(lettered.pixel(x, y)) < 80;
    EXPECT_TRUE(dark);

    EXPECT_TRUE(pictureTables().GenerateIconActive(QImage()).isNull());
    struct Case {
        QRgb in, out;
    };
    // Out-of-range results are clamped: red triples past 255, saturation past 1.
    const Case cases[] = {{qRgb(0, 0, 0), qRgb(0, 0, 0)},
                          {qRgb(128, 128, 128), qRgb(192, 96, 64)},
                          {qRgb(255, 0, 0), qRgb(255, 0, 0)},
                          {qRgb(0, 255, 0), qRgb(0, 192, 0)},
                          {qRgb(200, 100, 100), qRgb(255, 52, 35)}};
    // One column for each case, in two equal rows. The second row is the one compared, so a
    // conversion that stopped after the first would fail. Grey 128, for instance, turns into 192,
    // 96, 64: 1.5, 0.75 and 0.5 times its value.
    QImage icon(int(std::size(cases)), 2, QImage::Format_RGB32);
    for (int i = 0; i < icon.width(); ++i) {
        icon.setPixel(i, 0, cases[i].in);
        icon.setPixel(i, 1, cases[i].in);
    }
    const QImage active = pictureTables().GenerateIconActive(icon);
    ASSERT_EQ(active.size(), icon.size());
    for (int i = 0; i < icon.width(); ++i)
        EXPECT_EQ(active.pixel(i, 1), cases[i].out) << i;
    EXPECT_EQ(icon.pixel(1, 0), qRgb(128, 128, 128));   // the icon itself is left alone
}

TEST(PictureHelpers, CursorSetUpFailureIsReportedAndStartUpGoesOn)
{
    // Drops messages left by earlier tests, so that the count of one below belongs to this
    // failure.
    testsupport::clearShown();
    pictureTables().cursorSetupForTest = [] { throw std::runtime_error("no cursors"); };
    EXPECT_NO_THROW(pictureTables().InitMyCursors());
    // The hook sits in the shared tables. It is taken out before the assertion, which could
    // otherwise end the test with the throwing hook still in place.
    pictureTables().cursorSetupForTest = nullptr;
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::shownMessages().first().startsWith("App.InitMyCursors: "));
}
