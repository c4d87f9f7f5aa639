/*
 * Checks the program's translated texts: which language ids have their own, which fall back to
 * English, and how texts with an inserted word are put together. AppPhrases takes the language
 * from the shared setting gLanguage, so a test sets it before every call, either through the
 * fixture's in() or directly when the phrase needs an argument. The expected texts are written out
 * here in full, so a changed caption has to be changed here too. The last test goes below
 * AppPhrases to the caption tables, where the language is passed as an argument.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "TestSupport.h"
#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"

namespace {

using P = AppPhrases;
using Phrase = QString (AppPhrases::*)() const;

// Gives the tests one call for "this phrase in that language". It does not restore gLanguage, so
// no test may rely on the value it finds.
class Phrases : public ::testing::Test {
protected:
    QString in(qint64 language, Phrase phrase)
    {
        // Must come before the call below, since the phrase functions take no language of their
        // own.
        settings().gLanguage = language;
        return (phrases().*phrase)();
    }
};

// Line breaks inside captions are CR LF, not a lone line feed, and are compared as such.
const QString kCrLf = QStringLiteral("\r\n");
// Two zero-width spaces. They cannot be seen in an editor, so the expected texts spell them
// through this name.
const QString kZwsp2 = QString(2, QChar(0x200B));

// Every id a phrase can be asked in, with the languages that have texts of their own.
const QList<qint64> kAllIds = [] {
    // The range runs from -1 to 27, one beyond the known ids at both ends, and includes the gaps
    // 10 and 12 to 24, so the fallback is tried as well as the translations.
    QList<qint64> ids;
    for (qint64 id = -1; id <= 27; ++id)
        ids << id;
    return ids;
}();

// The table holds one phrase for each pattern of translated languages. "New file" has no Japanese
// text, so id 11 must give the English one, while "Ethernet card #" has only the Japanese text and
// id 2 gives English.
TEST_F(Phrases, EachIdGetsItsOwnTextOrElseTheEnglishOne)
{
    struct Case {
        const char* name;
        Phrase phrase;
        QMap<qint64, QString> own;   // id 0 is the English text every other id falls back to
    };
    // Blanks at the end of a text, as in the Japanese Ethernet card caption, belong to it and must
    // match.
    const QList<Case> cases = {
        {"eleven languages", &P::LanguageStringDevice,
         {{0, "Device"}, {1, "Appareil"}, {2, "Gerät"}, {3, "Dispositivo"}, {4, "Apparaat"}, {5, "Anordning"},
          {6, "Dispositivo"}, {7, "Enhed"}, {8, "Dispositivo"}, {9, "Enhet"}, {11, "デバイス"}}},
        {"with Polish and Hungarian", &P::LanguageStringConnected,
         {{0, "Connected"}, {1, "Connecté"}, {2, "Anschluss"}, {3, "Connesso"}, {4, "Aangesloten"},
          {5, "Ansluten"}, {6, "Conectado"}, {7, "Tilsluttet"}, {8, "Conectado"}, {9, "Koblet"},
          {11, "接続されています。"}, {25, "Połączony"}, {26, "Csatlakoztatva"}}},
        {"Japanese only", &P::LanguageStringEthernetCardNr, {{0, "Ethernet card #"}, {11, "イーサネットカード＃ "}}},
        {"Japanese only", &P::LanguageStringIDnumber, {{0, "ID"}, {11, "識別番号"}}},
        {"Japanese only", &P::LanguageStringStart, {{0, "Start"}, {11, "スタート"}}},
        {"all but Japanese", &P::LanguageStringNewFile,
         {{0, "New file"}, {1, "Fichier nouveau"}, {2, "Neue Datei"}, {3, "Nuovo Titolo"}, {4, "Nieuw Dossier"},
          {5, "Ny arkivera"}, {6, "Nuevo Archivo"}, {7, "Ny arkiv"}, {8, "Ficheiro novo"}, {9, "Ny arkiv"}}},
        {"shared texts", &P::LanguageStringCondition,
         {{0, "Condition"}, {1, "État"}, {2, "Bedingung"}, {3, "Condizione"}, {4, "Conditie"}, {5, "Tillstånd"},
          {6, "Condición"}, {7, "Tilstand"}, {8, "Condição"}, {9, "Tilstand"}, {11, "調子"}, {25, "Warunek"},
          {26, "Feltétel"}}},
    };
    // An id missing from the map is expected to give the entry for 0. For "ID", language 2 is not
    // in the map, so "ID" is expected, and 11 gives the Japanese text.
    for (const Case& c : cases) {
        for (qint64 id : kAllIds)
            EXPECT_EQ(in(id, c.phrase), c.own.value(id, c.own.value(0))) << c.name << ", id " << id;
    }
}

// Picks texts that an editor or a conversion could easily damage: line breaks, zero-width spaces,
// a curly apostrophe, quotation marks, double or trailing blanks and full-width characters. They
// are compared character by character, so any tidying of the captions shows up here.
TEST_F(Phrases, TextsKeepInvisibleAndTypographicCharacters)
{
    struct Case {
        Phrase phrase;
        qint64 id;
        QString text;
    };
    // The doubled ampersand is part of the stored text, as Qt shows "&&" in a button or menu
    // caption as a single "&". The Italian CV text has the one-character ellipsis where the
    // English one has three dots.
    const QList<Case> cases = {
        {&P::LanguageStringSendeBootNachInit, 0,
         "send a 'Boot'-cmd after initialisation " + kCrLf + "to activate the GleisBox2"},
        {&P::LanguageStringSendeBootNachInit, 11, "GleisBox2を活性化するために初期" + kCrLf + "化した後に 'Boot'-CMDを送信"},
        {&P::LanguageStringSendeBootNachInit, 26,
         "küldjön egy 'Boot'-parancsot az inicializálás " + kCrLf + "után a GleisBox2 aktiválásához"},
        {&P::LanguageStringFuelActual, 7, "Opgørelsen af " + kZwsp2 + "eksisterende ressourcer"},
        {&P::LanguageStringIgnoreSensorEvents, 25, "Zignoruj " + kZwsp2 + "zdarzenia czujnika"},
        {&P::LanguageStringPathForLocoIcons, 1, QStringLiteral("Chemins de recherche d\u2019icônes de locomotives")},
        {&P::LanguageStringDesaktivate, 0, "clear && disable"},
        {&P::LanguageStringCheckFirewallLongText, 1,
         "En cas de d'ennuis avec envoyer des données s'il vous plaît le vérifiez  les arrangements du coup de "
         "feu de votre système. Le coup de feu doit permettre le trafic d'UDP! En outre, il se peut que les "
         "programmes concurrents qui accèdent aussi le CS2, le bloc d'accès UDP. "},
        {&P::LanguageStringCopySpecialCV, 0, "Copy using format \"CV # = ...\""},
        {&P::LanguageStringCopySpecialCV, 3, "Copiare utilizzando il formato \"CV # =… \""},
        {&P::LanguageStringCopySpecialCV, 26, "Másolás formátummal \"CV # = ...\""},
        {&P::LanguageStringSpielewelt, 4, "Speelwereld"},
        {&P::LanguageStringSpielewelt, 11, "'ゲームモード / 動作モード'"},
        {&P::LanguageStringSubAddresses, 11, "サブ アドレス"},
        {&P::LanguageStringRequiresZLIB, 0, "Requires installed ZLIB-library for uploading data to the CS2: https://zlib.net/"},
        {&P::LanguageStringRequiresZLIB, 11, "CS2 にデータをアップロードするために ZLIB ライブラリが必要です: https://zlib.net/"},
        {&P::LanguageStringPegelMit, 2, "mit Pegel"},
        {&P::LanguageStringReadAllCVs, 9, "Lese alle CVs"},
        {&P::LanguageStringTextSizeDecrease, 6, "disminuya el tamaño del texto"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(in(c.id, c.phrase), c.text) << "id " << c.id;
}

// The two phrases have similar names, and a copied row would still pass the test for empty texts.
// The second comparison makes sure that Swedish is not merely falling back to English.
TEST_F(Phrases, TheSwedishForwardOnlyConditionDiffersFromItsNeighbour)
{
    EXPECT_NE(in(5, &P::LanguageStringNurVorwaerts), in(5, &P::LanguageStringNurBeiFahrt));
    EXPECT_NE(in(5, &P::LanguageStringNurVorwaerts), in(0, &P::LanguageStringNurVorwaerts));
}

// The list is kept by hand, so a new phrase is covered only once it is added here. Phrases that
// take an argument do not fit the pointer type and have tests of their own below.
TEST_F(Phrases, EveryPhraseHasATextInEveryLanguage)
{
    // A function whose row is missing from the table would silently caption its control with "".
    const Phrase all[] = {
        &P::LanguageStringActualize, &P::LanguageStringAddrAbbreviation, &P::LanguageStringAdresse,
        &P::LanguageStringAnzahl, &P::LanguageStringAusloesenderSensorFuer, &P::LanguageStringBackward,
        &P::LanguageStringCancel, &P::LanguageStringCannotUploadEmptyNames, &P::LanguageStringCheckFirewallLongText,
        &P::LanguageStringClearAllMarkings, &P::LanguageStringClose, &P::LanguageStringCondition,
        &P::LanguageStringConnected, &P::LanguageStringCopySpecialCV, &P::LanguageStringDefaults,
        &P::LanguageStringDeleteRow, &P::LanguageStringDesaktivate, &P::LanguageStringDeselectAll,
        &P::LanguageStringDevice, &P::LanguageStringDeviceTypeToBeUsed, &P::LanguageStringDiesel,
        &P::LanguageStringDistance, &P::LanguageStringDrehscheibe, &P::LanguageStringEditingAsMenuitem,
        &P::LanguageStringEffect, &P::LanguageStringElapsedTime, &P::LanguageStringEthernetBuiltIn,
        &P::LanguageStringEthernetCardNr, &P::LanguageStringEthernetCardToConnectTo, &P::LanguageStringEthernetProtocolToBeUsed,
        &P::LanguageStringFlankeFallend, &P::LanguageStringFlankeSteigend, &P::LanguageStringForward,
        &P::LanguageStringFound, &P::LanguageStringFuelActual, &P::LanguageStringFunctionMapping,
        &P::LanguageStringFunctionRange, &P::LanguageStringGeraetebeschreibungAbfragen, &P::LanguageStringGeraetekenner,
        &P::LanguageStringGraphic, &P::LanguageStringGroup, &P::LanguageStringHauptsignal,
        &P::LanguageStringHelp, &P::LanguageStringHelpTagGo, &P::LanguageStringHelpTagStop,
        &P::LanguageStringIDnumber, &P::LanguageStringIgnoreSensorEvents, &P::LanguageStringInterfaceSetup,
        &P::LanguageStringKehre, &P::LanguageStringKohle, &P::LanguageStringLeer,
        &P::LanguageStringLicht, &P::LanguageStringListsOfSensors, &P::LanguageStringLoadLokinfoFromDataStream,
        &P::LanguageStringLongAddress, &P::LanguageStringMesswerteAbfragen, &P::LanguageStringModuleNumber,
        &P::LanguageStringModusDragReorder, &P::LanguageStringModusEditingAll, &P::LanguageStringName,
        &P::LanguageStringNewFile, &P::LanguageStringNoChanges, &P::LanguageStringNoPolling,
        &P::LanguageStringNoPortSelected, &P::LanguageStringNone, &P::LanguageStringNurBeiFahrt,
        &P::LanguageStringNurImStand, &P::LanguageStringNurRueckwaerts, &P::LanguageStringNurVorwaerts,
        &P::LanguageStringOderDurchRueckmelder, &P::LanguageStringPathForLocoIcons, &P::LanguageStringPathToZlibLibrary,
        &P::LanguageStringPegelMit, &P::LanguageStringPegelOhne, &P::LanguageStringPlaySound,
        &P::LanguageStringPollRate, &P::LanguageStringPolling, &P::LanguageStringPressHereToDisconnect,
        &P::LanguageStringProtocol, &P::LanguageStringPulse, &P::LanguageStringRead,
        &P::LanguageStringReadAllCVs, &P::LanguageStringReadOnly, &P::LanguageStringRefillAllFuels,
        &P::LanguageStringReloadJSON, &P::LanguageStringRequiresZLIB, &P::LanguageStringSand,
        &P::LanguageStringScale, &P::LanguageStringScan, &P::LanguageStringSearchForNetworkDevices,
        &P::LanguageStringSearchPath, &P::LanguageStringSelectDecoderType, &P::LanguageStringSelectElementFound,
        &P::LanguageStringSendByte, &P::LanguageStringSendeBootHelpTag, &P::LanguageStringSendeBootNachInit,
        &P::LanguageStringSending, &P::LanguageStringSensorNumber, &P::LanguageStringSequence,
        &P::LanguageStringShowHelpText, &P::LanguageStringShowHelpWindow, &P::LanguageStringSingleListOfSensors,
        &P::LanguageStringSize, &P::LanguageStringSounds, &P::LanguageStringSpeed,
        &P::LanguageStringSpielewelt, &P::LanguageStringStart, &P::LanguageStringStop,
        &P::LanguageStringStopWatch, &P::LanguageStringStoppuhrStartenManuell, &P::LanguageStringSubAddresses,
        &P::LanguageStringTextDatenSichernUnterNeuemNamen, &P::LanguageStringTextSizeDecrease, &P::LanguageStringTextSizeIncrease,
        &P::LanguageStringTitleDatenSichernUnterNeuemNamen, &P::LanguageStringTitleSelectACS2BackupFile, &P::LanguageStringTitleSelectACS2Folder,
        &P::LanguageStringTitleSelectAFolder, &P::LanguageStringTrigger, &P::LanguageStringType,
        &P::LanguageStringUpload, &P::LanguageStringUseIt, &P::LanguageStringValue,
        &P::LanguageStringVersion, &P::LanguageStringVolume, &P::LanguageStringVorsignal,
        &P::LanguageStringWait, &P::LanguageStringWater, &P::LanguageStringWindows,
        &P::LanguageStringWrite, &P::LanguageStringWriteAllCVs, &P::LanguageStringZoomDefault,
        &P::LanguageStringZoomIn, &P::LanguageStringZoomOut
    };
    // The English text is read first because the other checks lean on it: it must not be empty, or
    // the fallback would be empty too.
    for (Phrase phrase : all) {
        const QString english = in(0, phrase);
        EXPECT_FALSE(english.isEmpty());
        for (qint64 id : kAllIds)
            EXPECT_FALSE(in(id, phrase).isEmpty()) << english.toStdString() << ", id " << id;
        // None of these ids has a text in any listed phrase. They include gaps between known
        // languages as well as values far outside the range, such as -5 and 1000, which must fall
        // back rather than fail.
        for (qint64 id : {-5, 10, 12, 24, 27, 1000})
            EXPECT_EQ(in(id, phrase), english) << id;
    }
}

// The device name is put in at the place each language gives it: last in English, in mid-sentence
// in German and first in Japanese. An empty name leaves the text around it as it is, so the German
// sentence then shows two blanks in a row.
TEST_F(Phrases, PressHereToConnectToPutsTheDeviceWhereTheLanguageWantsIt)
{
    struct Case {
        qint64 id;
        QString device;
        QString text;
    };
    // The last case passes a name that looks like placeholders. It must come out unchanged, so the
    // inserted text may not be searched for markers again. Id 25 has no text here and gives the
    // English sentence.
    const QList<Case> cases = {
        {0, "CS2", "press here to connect to the CS2"},
        {0, "", "press here to connect to the "},
        {2, "SerialPort", "drücke diesen Knopf um das Programm mit der SerialPort zu verbinden"},
        {2, "", "drücke diesen Knopf um das Programm mit der  zu verbinden"},
        {11, "CS2", "CS2に接続するためにここを押す"},
        {25, "CS2", "press here to connect to the CS2"},
        {0, "%1 %2", "press here to connect to the %1 %2"},
    };
    for (const Case& c : cases) {
        settings().gLanguage = c.id;
        EXPECT_EQ(phrases().LanguageStringPressHereToConnectTo(c.device), c.text) << "id " << c.id;
    }
}

// The kind and the ending are joined by a hyphen only when the kind is not empty: "MM" gives
// "MM-accessories", an empty kind just "accessories". Japanese has no ending, so the kind follows
// the sentence without a hyphen. A language without this phrase, such as 26, takes the English
// sentence and the English ending together.
TEST_F(Phrases, GoToFirstAccAddrHyphenatesANonEmptyKind)
{
    struct Case {
        qint64 id;
        QString kind;
        QString text;
    };
    const QList<Case> cases = {
        {0, "", "go to the first address of accessories"},
        {0, "MM", "go to the first address of MM-accessories"},
        {2, "DCC", "gehe zur ersten DCC-Schaltartikeladresse"},
        {11, "", "アクセサリの最初のアドレスに移動します "},
        {11, "MM", "アクセサリの最初のアドレスに移動します MM"},
        {26, "DCC", "go to the first address of DCC-accessories"},
    };
    for (const Case& c : cases) {
        settings().gLanguage = c.id;
        EXPECT_EQ(phrases().LanguageStringGoToFirstAccAddr(c.kind), c.text) << "id " << c.id;
    }
}

// German and Norwegian have two words for the same thing and the flag chooses between them.
// Elsewhere both values must give the same text, whether it is a translation, as for 1 and 11, or
// the English fallback, as for 10 and 25.
TEST_F(Phrases, PreferencesFlagSwitchesOnlyGermanAndNorwegian)
{
    struct Case {
        qint64 id;
        QString whenTrue;
        QString whenFalse;
    };
    const QList<Case> cases = {
        {2, "Präferenzen", "Einstellungen"}, {9, "Preferanser", "Innstillinger"}, {1, "Préférences", "Préférences"},
        {11, "設定", "設定"},                {10, "Preferences", "Preferences"}, {25, "Preferences", "Preferences"},
    };
    for (const Case& c : cases) {
        settings().gLanguage = c.id;
        EXPECT_EQ(phrases().LanguageStringPreferences(true), c.whenTrue) << "id " << c.id;
        EXPECT_EQ(phrases().LanguageStringPreferences(false), c.whenFalse) << "id " << c.id;
    }
}

// The separator has its own rule and does not follow the fallback of the texts. Ids 12 and 24 show
// English captions yet use a comma, while 16 shows English captions with a dot.
TEST_F(Phrases, DecimalSeparatorFollowsTheLanguageId)
{
    // The ids that use a dot, among those tried; the others up to 40, known or not, must give a
    // comma. The negative ids count as English here.
    const QList<qint64> dot = {-100, -2, -1, 0, 10, 11, 16, 19, 20, 21, 22, 23};
    QList<qint64> ids = {-100};
    for (qint64 id = -2; id <= 40; ++id)
        ids << id;
    for (qint64 id : ids) {
        settings().gLanguage = id;
        EXPECT_EQ(phrases().LanguageDecimalSeparator(), dot.contains(id) ? "." : ",") << "id " << id;
    }
}

// The first warning is shown for every call; the flag adds a second one about reading signals.
// Both go into a single message, separated by an empty line, so there is one beep and one box in
// either case.
TEST_F(Phrases, DisableStationGuiWarningBeepsAndShowsOneOrTwoWarnings)
{
    const QString germanFirst = "Bitte stellen Sie sicher, dass an der CS2 selbst der CV-Programmierdialog nicht aktiv "
                                "ist! Andernfalls wird die CS2 abstürzen.";
    const QString germanSecond = "Beim Auslesen von Signalen stellen Sie bitte sicher, daß die Benutzeroberfläche der "
                                 "CS2 auf 'Keyboard' eingestellt ist, andernfalls wird das Signal als Lokomotive in die "
                                 "Datenbank der CS2 eingetragen.";
    const QString englishFirst = "Please ensure that the CV-programming dialog is not active in the CS2 itself! "
                                 "Otherwise, the CS2 will crash.";
    struct Case {
        qint64 id;
        bool signal;
        QString text;
    };
    // The first case checks the English fallback without the second warning, the second joins both
    // German texts. The Danish one also carries the invisible spaces in front of "CS2", which must
    // survive the joining.
    const QList<Case> cases = {
        {25, false, englishFirst},
        {2, true, germanFirst + kCrLf + kCrLf + germanSecond},
        {7, true, "Sørg at selv CV-programmering dialog ikke er aktiv på CS2! Ellers vil CS2 gå ned." + kCrLf + kCrLf +
                      "Når du læser signaler, skal du sørge for, at brugeren af " + kZwsp2 +
                      "CS2 er sat til 'Keyboard', ellers signalet er registreret som et lokomotiv i databasen af " +
                      kZwsp2 + "CS2."},
    };
    for (const Case& c : cases) {
        // Beeps and messages add up over calls, so each case starts from an empty record;
        // otherwise the second would count two.
        testsupport::clearShown();
        settings().gLanguage = c.id;
        phrases().ErrorMsgDisableCS2GUI(c.signal);
        EXPECT_EQ(testsupport::beeps(), 1);
        // ASSERT rather than EXPECT, because first() on an empty list is not allowed and the test
        // has to stop before it.
        ASSERT_EQ(testsupport::shownMessages().size(), 1);
        EXPECT_EQ(testsupport::shownMessages().first(), c.text) << "id " << c.id;
    }
    // Leaves no message behind for a test that runs later in the same process.
    testsupport::clearShown();
}

// The lookups take table, row and language id and do not use gLanguage, so this test needs no
// fixture. text() falls back to English, textNoFallback() does not, and has() only tells whether
// the row exists.
TEST(Captions, ColumnsMarkersAndUnknownRows)
{
    // A table without the language's column falls back; with it, a "no text" cell still falls back,
    // while a real empty cell stands.
    EXPECT_EQ(captions::text("phrases", "NewFile", 11), "New file");
    // The same cell as above: without the fallback the lack of a Japanese text shows as an empty
    // string.
    EXPECT_EQ(captions::textNoFallback("phrases", "NewFile", 11), "");
    EXPECT_EQ(captions::textNoFallback("phrases", "NewFile", 2), "Neue Datei");
    EXPECT_EQ(captions::textNoFallback("phrases", "Device", 27), "");
    // Japanese has an ending that is empty on purpose, so English must not replace it. Language 12
    // has no column and therefore gets "accessories".
    EXPECT_EQ(captions::text("phrases", "GoToFirstAccAddr.Ending", 11), "");
    EXPECT_EQ(captions::text("phrases", "GoToFirstAccAddr.Ending", 12), "accessories");

    EXPECT_TRUE(captions::has("phrases", "Device"));
    // Row names are compared with regard to case.
    EXPECT_FALSE(captions::has("phrases", "device"));
    EXPECT_FALSE(captions::has("phrases", "key"));
    // Must stand before the lookups that fail on purpose and live until the end of the test, as it
    // covers both the unknown row and the unknown table. Both give an empty string, even in
    // English, since there is nothing left to fall back to.
    testsupport::AllowCaptionWarnings missingOnPurpose;
    EXPECT_EQ(captions::text("phrases", "NoSuchPhrase", 0), "");
    EXPECT_EQ(captions::text("no-such-table", "Device", 0), "");
    EXPECT_FALSE(captions::has("no-such-table", "Device"));
}

}   // namespace
