/*
 * Checks the tables behind function icons, MFX and MS1 symbols, output modes, speed curves and
 * accessory pictures against fixed counts and chosen entries. Two kinds of comparison are used:
 * equal cacheKey values show that two places hold the same shared image, while comparing pixels
 * shows whether two drawings look alike. Some tests write to the shared settings() and therefore
 * set the values they depend on just before use.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/OptionTables.h"
#include "common/Settings.h"
#include "pictures/FunctionIcons.h"
#include "pictures/MfxIcons.h"
#include "pictures/PictureStore.h"
#include "pictures/PictureTables.h"
#include "stationfiles/MetaInfosRules.h"

namespace {
// Opaque white is the background, and one pixel of another value is enough. A transparent pixel
// differs from opaque white and counts as ink, whereas an image without pixels gives false.
bool hasInk(const QImage& icon)
{
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (icon.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// Both pictures are brought to one 32-bit format first, so the same drawing stored in two formats
// gives the same bytes. Four bytes per pixel also leave no padding at the row ends that could
// differ by chance.
QByteArray pixels(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(argb.constBits()), int(argb.sizeInBytes()));
}

// Names of pictures that share their pixels with an earlier one of the list, as "earlier = later".
QStringList twins(const QList<QImage>& pictures, const QStringList& names)
{
    // Holds the first name seen for a pixel pattern, and later matches are reported against that
    // one: three alike pictures A, B and C give "A = B" and "A = C".
    QHash<QByteArray, QString> first;
    QStringList out;
    for (int i = 0; i < pictures.size(); ++i) {
        const QByteArray key = pixels(pictures.at(i));
        if (first.contains(key))
            out << first.value(key) + QStringLiteral(" = ") + names.at(i);
        else
            first.insert(key, names.at(i));
    }
    return out;
}
}

TEST(FunctionIconTable, NamedIconsAreCutFromTheSheetAndFoundIgnoringCase)
{
    ASSERT_EQ(functionicons::Names().size(), 310);
    // A set drops duplicates, so the same count of 310 proves that no name occurs twice.
    EXPECT_EQ(QSet<QString>(functionicons::Names().begin(), functionicons::Names().end()).size(), 310);
    EXPECT_EQ(pictureTables().gFuncIconName.at(1), "#LIGHT");
    EXPECT_EQ(pictureTables().gFuncIconName.at(308), "#NONE");
    EXPECT_EQ(pictureTables().gFuncIconName.at(309), "#ENTERF");
    // The tables have more slots than names; those checked after the last name, 309, must be empty
    // in both tables.
    for (int i = 310; i <= 320; ++i) {
        EXPECT_TRUE(pictureTables().gFuncIconName.at(i).isEmpty()) << i;
        EXPECT_TRUE(pictureTables().gFuncIconGraphics.at(i).isNull()) << i;
    }
    // Every band of the sheet carries a drawing, and icons are the 34 x 16 cut.
    for (int i = 0; i < 310; ++i) {
        ASSERT_EQ(pictureTables().gFuncIconGraphics.at(i).size(), QSize(34, 16)) << i;
        EXPECT_TRUE(hasInk(pictureTables().gFuncIconGraphics.at(i))) << pictureTables().gFuncIconName.at(i).toStdString();
    }
    // Neighbouring bands differ, so the sheet is cut at the right rows.
    EXPECT_NE(pictureTables().gFuncIconGraphics.at(1), pictureTables().gFuncIconGraphics.at(2));

    // An equal cacheKey means that the lookup hands out the table's own image and not a second cut
    // of it, whatever the case of the name.
    EXPECT_EQ(pictureTables().Name2Icon("#light").cacheKey(), pictureTables().gFuncIconGraphics.at(1).cacheKey());
    EXPECT_EQ(pictureTables().Name2Icon("#LIGHT").cacheKey(), pictureTables().gFuncIconGraphics.at(1).cacheKey());
    EXPECT_TRUE(pictureTables().Name2Icon("").isNull());
    EXPECT_TRUE(pictureTables().Name2Icon("#NOSUCHICON").isNull());
}

// A function shown with another function's icon is shown wrongly: every band of the sheet is its
// own drawing.
TEST(FunctionIconTable, NoTwoNamedIconsShareTheirPixels)
{
    // The bands are cut from the sheet itself and not taken from the table, so a match points to
    // the drawing and not to the way the table was filled. Band i starts at row kIconHeight * i
    // and belongs to name i.
    const QImage sheet = PictureStore::image(QStringLiteral("AlleIcons"));
    const QStringList& names = functionicons::Names();
    QList<QImage> bands;
    for (int i = 0; i < names.size(); ++i)
        bands << sheet.copy(0, functionicons::kIconHeight * i, functionicons::kIconWidth, functionicons::kIconHeight);
    const QStringList same = twins(bands, names);
    EXPECT_TRUE(same.isEmpty()) << same.join(QStringLiteral(", ")).toStdString();
}

TEST(FunctionIconTable, NumbersHoldNamedLetteredBlankOrNoPicture)
{
    // The four counts below add up to the 297 numbers tried: 213 + 32 + 1 + 51. A number that
    // changes its kind therefore upsets two of them.
    int named = 0, lettered = 0, blank = 0, empty = 0;
    for (int n = 0; n < 297; ++n) {
        switch (functionicons::KindOfNumber(n)) {
        case functionicons::NumberKind::Named:
            ++named;
            EXPECT_EQ(pictureTables().gFuncIconInactive.at(n).cacheKey(), pictureTables().Name2Icon(functionicons::NameOfNumber(n)).cacheKey()) << n;
            break;
        case functionicons::NumberKind::KeyLabel: ++lettered; break;
        case functionicons::NumberKind::Blank: ++blank; break;
        case functionicons::NumberKind::Empty: ++empty; break;
        }
        // An on-state picture exactly where there is an off-state one.
        EXPECT_EQ(pictureTables().gFuncIconInactive.at(n).isNull(), pictureTables().gFuncIconActive.at(n).isNull()) << n;
    }
    EXPECT_EQ(named, 213);
    EXPECT_EQ(lettered, 32);
    EXPECT_EQ(blank, 1);
    EXPECT_EQ(empty, 51);

    // Number 0 shows the picture of "#NONE", entry 308, and number 127 shows the blank key, entry
    // 0. Numbers and table entries are thus two separate countings.
    EXPECT_EQ(pictureTables().gFuncIconInactive.at(0).cacheKey(), pictureTables().gFuncIconGraphics.at(308).cacheKey());
    EXPECT_EQ(pictureTables().gFuncIconInactive.at(127).cacheKey(), pictureTables().gFuncIconGraphics.at(0).cacheKey());
    EXPECT_FALSE(pictureTables().gFuncIconActive.at(127).isNull());
    // The lettered keys are the blank key with their label over it, and each label differs.
    EXPECT_EQ(functionicons::KeyLabelOfNumber(50), "F0");
    // Number 50 + k carries the label Fk, so 81 is F31; 50 to 81 are 32 numbers, as many as were
    // counted as lettered.
    EXPECT_EQ(functionicons::KeyLabelOfNumber(81), "F31");
    // Comparing QImage objects looks at their contents, so this proves a visible label. A cacheKey
    // would differ for a separately made copy even with the same pixels.
    EXPECT_NE(pictureTables().gFuncIconInactive.at(50), pictureTables().gFuncIconGraphics.at(0));
    EXPECT_NE(pictureTables().gFuncIconInactive.at(50), pictureTables().gFuncIconInactive.at(81));
    EXPECT_EQ(pictureTables().gFuncIconInactive.at(81).size(), QSize(34, 16));
    for (int n : {150, 175, 200})
        EXPECT_TRUE(pictureTables().gFuncIconInactive.at(n).isNull() && pictureTables().gFuncIconActive.at(n).isNull()) << n;
    // 296 is the last number tried above; having both pictures shows that the table is filled up
    // to its end.
    EXPECT_FALSE(pictureTables().gFuncIconInactive.at(296).isNull());
    EXPECT_FALSE(pictureTables().gFuncIconActive.at(296).isNull());
    // One name under two numbers: one off-state object, two on-state pictures.
    EXPECT_EQ(pictureTables().gFuncIconInactive.at(5).cacheKey(), pictureTables().gFuncIconInactive.at(219).cacheKey());
    EXPECT_NE(pictureTables().gFuncIconActive.at(5).cacheKey(), pictureTables().gFuncIconActive.at(219).cacheKey());
}

TEST(FunctionIconTable, SearchPathsAreEmptiedAtStart)
{
    AppSettings& a = settings();
    // Slot 3 is filled by hand first, since the check below would otherwise pass on slots that had
    // been empty all along.
    a.gCS3IconPathsNames[3] = "CS3";
    a.gCS3IconPathsPaths[3] = "/icons";
    a.gCS3IconPathsUseIt[3] = true;
    pictureTables().InitMyCS3IconPaths();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(a.gCS3IconPathsNames.at(i).isEmpty() && a.gCS3IconPathsPaths.at(i).isEmpty()
                    && !a.gCS3IconPathsUseIt.at(i));
}

TEST(MfxIconIndices, EveryNumberRoundTripsOrGoesToItsNamesOwner)
{
    // Numbers whose name belongs to another number on the way back (0: no way back).
    const QHash<qint64, qint64> elsewhere = {{76, 0},      {77, 0},      {303, 0},    {1607, 0},    {1608, 0},
                                             {2094, 814},  {2350, 1070}, {5895, 5640}, {6181, 22565},
                                             {12324, 36}};
    const QVector<qint64> numbers = mfxicons::AllNumbers();
    ASSERT_EQ(numbers.size(), 226);
    QSet<QString> names;
    for (qint64 n : numbers) {
        const QString name = pictureTables().IndexMDT3602IconText(n);
        ASSERT_FALSE(name.isEmpty()) << n;
        names << name;
        EXPECT_FALSE(pictureTables().Name2Icon(name).isNull()) << name.toStdString();
        // A number is expected to come back as itself unless it is listed above: 2094 shares its
        // name with 814 and returns as 814, while 76 has no way back and returns as 0.
        EXPECT_EQ(pictureTables().IconText2IndexMDT360(name), elsewhere.value(n, n)) << n;
        if (!elsewhere.contains(n)) {
            EXPECT_EQ(pictureTables().IndexMDT3602IconText(pictureTables().IconText2IndexMDT360(name)), name);
        }
    }
    // Five of the 226 numbers share their name with its owner (2094, 2350, 5895, 6181 and 12324),
    // which leaves 221 different names. The five that return as 0 still have names of their own.
    EXPECT_EQ(names.size(), 221);

    struct Case {
        const char* text;
        qint64 number;
    };
    // The exact text matters apart from its case: "FAHRT" gives 2 but "#FAHRT" gives 12, and a
    // leading blank turns "#LIGHT" from 3 into 0. Empty text gives 2, whereas CLEAR_THIS_ENTRY
    // gives 0.
    for (const Case& c : {Case{"#light", 3}, Case{"#HBEAMB", 49187}, Case{"#SNDWIN", 2087}, Case{"#BELL", 36},
                          Case{"#THUNDER", 22565}, Case{"#NONE", 0}, Case{"", 2}, Case{"f", 2}, Case{"FAHRT", 2},
                          Case{"#FAHRT", 12}, Case{"#FUNC", 2}, Case{" #LIGHT", 0}, Case{"CLEAR_THIS_ENTRY", 0}})
        EXPECT_EQ(pictureTables().TextToIconID(c.text), c.number) << c.text;
    // Numbers without an icon give an empty text. 0 is among them although "#NONE" maps to it, so
    // that pair works in one direction.
    for (qint64 n : {0, 1, 6, -3, 49188})
        EXPECT_TRUE(pictureTables().GetFuncIconText(n).isEmpty()) << n;

    const QVector<qint64>& offered = mfxicons::PickerNumbers();
    ASSERT_EQ(offered.size(), 220);
    EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
    for (qint64 n : offered)
        EXPECT_FALSE(pictureTables().GetFuncIconText(n).isEmpty()) << n;
}

TEST(Ms1Symbols, ConversionsAndLocoPictures)
{
    struct Case {
        qint64 number;
        const char* name;
    };
    for (const Case& c : {Case{0, "#NONE"}, Case{1, ""}, Case{3, "#LIGHT"}, Case{11, "#NOABV"}, Case{12, ""},
                          Case{-1, ""}, Case{1000, ""}})
        EXPECT_EQ(pictureTables().Index2MS1IconText(c.number), c.name) << c.number;
    // Number 1 lies within the range but has an empty text, and empty text maps to 0, so it is the
    // one number that does not return to itself.
    for (qint64 n = 0; n <= 11; ++n)
        EXPECT_EQ(pictureTables().TextToMS1IconID(pictureTables().Index2MS1IconText(n)), n == 1 ? 0 : n) << n;
    for (const char* text : {"CLEAR_THIS_ENTRY", "", "#DRIVE"})
        EXPECT_EQ(pictureTables().TextToMS1IconID(text), 0) << text;
    for (const QString& name : optiontables::MS1FunctionSymbolNames())
        EXPECT_FALSE(pictureTables().Name2Icon(name).isNull()) << name.toStdString();

    const qint64 electric = pictures::colorminisymbolelectric().cacheKey();
    const qint64 missing = pictures::colorminisymbolmissing().cacheKey();
    // The results fit the remainder of the symbol divided by 4: 1 is electric (1, 5, 9), 2 diesel
    // (10), 3 steam (11) and 0 missing. In C++ a negative number leaves a negative or zero
    // remainder, so -4 still gives the missing picture while -1 and -5 match none and give a null
    // image.
    for (qint64 s : {1, 5, 9})
        EXPECT_EQ(pictureTables().MS1Symbol2Icon(s).cacheKey(), electric) << s;
    EXPECT_EQ(pictureTables().MS1Symbol2Icon(10).cacheKey(), pictures::colorminisymboldiesel().cacheKey());
    EXPECT_EQ(pictureTables().MS1Symbol2Icon(11).cacheKey(), pictures::colorminisymbolsteam().cacheKey());
    for (qint64 s : {0, 4, 12, -4})
        EXPECT_EQ(pictureTables().MS1Symbol2Icon(s).cacheKey(), missing) << s;
    for (qint64 s : {-1, -2, -3, -5, -6})
        EXPECT_TRUE(pictureTables().MS1Symbol2Icon(s).isNull()) << s;
}

TEST(OutputModesAndSoundTypes, NamesPerLanguageWithEnglishFallback)
{
    struct Case {
        qint64 language;
        qint64 n;
        const char* mode;
        const char* sound;
    };
    // Modes and sound types fall back to English separately: language 3 has its own sound names
    // but English modes, and language 10 takes both from English. A number outside the list gives
    // empty text instead of a fallback, and the sounds end earlier than the modes, as 17 shows.
    const Case cases[] = {
        {0, 0, "None", "None"},
        {0, 2, "Blink 1", "User soundslot"},
        {1, 2, "Clignotant 1", "User soundslot"},
        {2, 2, "Blinklicht 1", "User Soundslot"},
        {4, 1, "Dimmer", "Rij geluid"},
        {2, 1, "Dimmer", "Betriebsgeräusch"},
        {3, 1, "Dimmer", "Marchia suono"},      // Italian modes are the English ones
        {6, 0, "None", "apagado"},
        {11, 1, "Dimmer", "つぶやき"},
        {10, 1, "Dimmer", "Drive sound"},       // an id without texts
        {0, 17, "Duty cycle  minimum", ""},
        {1, 20, "Contrôle tampon d'énergie", ""},
        {2, 21, "FGL Kupplung", ""},
        {0, 22, "", ""},
        {2, -1, "", ""},
    };
    for (const Case& c : cases) {
        // The literals hold accented and Japanese letters, so they are read as UTF-8 explicitly.
        EXPECT_EQ(optiontables::M4OutputModes(c.n, c.language), QString::fromUtf8(c.mode)) << c.language << "/" << c.n;
        EXPECT_EQ(optiontables::M4OutputSoundTypes(c.n, c.language), QString::fromUtf8(c.sound))
            << c.language << "/" << c.n;
    }
    // The calls below take no language argument and follow this setting, so it has to be set
    // before them.
    settings().gLanguage = 2;
    EXPECT_EQ(pictureTables().M4OutputModes(6), QString::fromUtf8("Zufallsgenerator / Feuerbüchse"));
    EXPECT_EQ(pictureTables().M4OutputSoundTypes(2), "User Soundslot");
}

TEST(SpeedTemplates, SevenRisingCurvesFromOneTo255)
{
    for (qint64 n = 0; n < 7; ++n) {
        const QStringList fields = pictureTables().gmGetSpeedTableTemplate(n).split(',');
        // One field per speed step; the assertion also keeps the index loop below within the list.
        ASSERT_EQ(fields.size(), 28) << n;
        EXPECT_EQ(fields.first(), "1");
        EXPECT_EQ(fields.last(), "255");
        for (int k = 1; k < fields.size(); ++k) {
            // Equal neighbours are allowed, as in the curve that starts 1,1,2,3,3; a falling step
            // is not.
            EXPECT_GE(fields.at(k).toInt(), fields.at(k - 1).toInt()) << n << "/" << k;
            EXPECT_EQ(QString::number(fields.at(k).toInt()), fields.at(k));   // plain decimal, as list cells hold
        }
    }
    // Templates are numbered 0 to 6, and a number on either side of that gives an empty text
    // instead of a default curve.
    EXPECT_TRUE(pictureTables().gmGetSpeedTableTemplate(7).isEmpty());
    EXPECT_TRUE(pictureTables().gmGetSpeedTableTemplate(-1).isEmpty());
    EXPECT_TRUE(pictureTables().gmGetSpeedTableTemplate(2).startsWith("1,1,2,3,3,"));
}

TEST(AccessoryIconTable, PicturesSkipNumbers13_14And29)
{
    struct Case {
        int position;
        const char* picture;
    };
    // The cases sit at both ends of each unbroken run. Up to position 12 the picture number equals
    // the position, from 13 to 26 it is two higher (13 gives 15), and from 27 to 36 three higher
    // (36 gives 39).
    for (const Case& c : {Case{0, "AccIcon_00_Tolu"}, Case{12, "AccIcon_12_Tolu"}, Case{13, "AccIcon_15_Tolu"},
                          Case{26, "AccIcon_28_Tolu"}, Case{27, "AccIcon_30_Tolu"}, Case{36, "AccIcon_39_Tolu"}})
        EXPECT_EQ(pictureTables().gMagnetIconMini.at(c.position).cacheKey(), PictureStore::image(c.picture).cacheKey()) << c.position;
    for (int i = 0; i <= 36; ++i)
        EXPECT_FALSE(pictureTables().gMagnetIconMini.at(i).isNull()) << i;
    // The 37 pictures fill positions 0 to 36, and the slots checked after them must stay empty.
    for (int i = 37; i <= 40; ++i)
        EXPECT_TRUE(pictureTables().gMagnetIconMini.at(i).isNull()) << i;
}

// The type popup of the accessory table tells the types apart by these pictures alone.
TEST(AccessoryIconTable, EveryTypeHasAPictureOfItsOwn)
{
    const QStringList& types = metainfosrules::AccessoryTypes();
    const QStringList& files = optiontables::AccessoryPictureNames();
    // Types and pictures are matched by position, and twins takes a name for each picture. Unequal
    // lengths would name the wrong type or run past the end, so the test stops here.
    ASSERT_EQ(types.size(), files.size());
    QList<QImage> pictures;
    for (const QString& file : files)
        pictures << PictureStore::image(file);
    const QStringList same = twins(pictures, types);
    EXPECT_TRUE(same.isEmpty()) << same.join(QStringLiteral(", ")).toStdString();
}
