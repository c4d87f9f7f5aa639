/*
 * Checks that the texts of the CV programming window follow the chosen language and device code.
 * The tests work at three levels: the table in the resources is parsed and its names are checked,
 * a small tree of controls is relabelled from that table, and the real window is relabelled
 * through AdjustToLanguage. The language travels in the global settings().gLanguage, so a test
 * sets it before each pass, while the device code is passed as an argument. Several tests run pass
 * after pass over the same controls, because a pass starts from whatever texts the previous one
 * left.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/ListBoxExt.h"
#include "mfx/areas/MfxAreaPanels.h"
#include "mfx/window/MfxRelabel.h"
#include "mfx/window/WindowMfxProgramming.h"

namespace {

// The expected texts with accents or Japanese characters are UTF-8 in the source; fromLatin1 would
// turn each of their bytes into a character of its own.
QString u(const char* s) { return QString::fromUtf8(s); }

// A small stand-in for the window: the navigation list and a handful of controls of several areas,
// named as the window names them.
class Tree {
public:
    // Every control is a child of root and carries an object name, since the tests and the
    // relabelling reach controls by name. Array elements are named with their index in brackets,
    // as in "GroupBoxTimer(0)". Root owns the controls and deletes them, so the pointers kept
    // below need no clean-up.
    Tree()
    {
        root.setWindowTitle(QStringLiteral("mfx"));
        nav = new ListBoxExt(&root);
        nav->setObjectName(QStringLiteral("ListBoxMainLeft"));
        // The order matters, as the navigation test addresses rows by index: "Identify M4" is row
        // 0, "Timer" row 5, "SUSI-CVs" row 16 and "Preferences" row 17.
        for (const char* row : {"Identify M4", "Info", "Motor", "Fahrstufen", "Mapping", "Timer", "Outputs", "Legacy1", "Legacy2",
                                "Snd", "Mics", "Plus", "Semaphore / Signal", "Servo", "Telemetry", "ESM", "SUSI-CVs", "Preferences"})
            nav->AddRow(QString::fromLatin1(row));
        address = label("LabelMainAddr", "Decoder-Adresse:");
        hint = label("HinweisTextLesenSchreiben", "Es wird auf Haupt- und Programmiergleis geschrieben!");
        repeat = new QToolButton(&root);
        repeat->setObjectName(QStringLiteral("BevelButtonRepeatGetCV"));
        prefix = new QComboBox(&root);
        prefix->setObjectName(QStringLiteral("PopupMenuPrefixByte"));
        prefix->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("no changes")});
        // A choice other than the first entry, so that a rebuild which falls back to index 0 shows
        // up in the popup test.
        prefix->setCurrentIndex(1);
        for (int i = 0; i < 41; ++i)
            group("GroupBoxMotor", i);
        for (int i = 0; i < 4; ++i)
            group("GroupBoxTimer", i);
        for (int i = 0; i < 5; ++i)
            group("GroupBoxEnergy", i);
        for (int i = 0; i < 10; ++i)
            group("GroupBoxMisc", i);
        simMode = new QCheckBox(&root);
        simMode->setObjectName(QStringLiteral("CheckBoxSpieleweltSimMode"));
        for (int i = 0; i < 2; ++i)
            button(QStringLiteral("PushButtonServoReadAllServoCV(%1)").arg(i));
        button(QStringLiteral("PushButtonSpeedReadAllSpeedCVs"));
        button(QStringLiteral("PushButtonMappingWriteSelectedCVs"));
        button(QStringLiteral("PushButtonOutputsWriteSelectedCVs"));
        for (int i = 0; i < 7; ++i) {
            // The text "created" marks a control that no pass has touched; a test can tell from it
            // whether a caption was replaced or left alone.
            auto* box = new QCheckBox(QStringLiteral("created %1").arg(i), &root);
            box->setObjectName(QStringLiteral("CheckBoxMiscPorts2Bit(%1)").arg(i));
        }
        // Bits 3 and 4 get real captions rather than the marker. CheckBoxMiscPorts3Bit(4) below
        // starts with a different wording, "SUSI Rtg invers", and must read "SUSI dir. invers"
        // after an English pass, which is the text bit 4 is given here.
        root.findChild<QCheckBox*>(QStringLiteral("CheckBoxMiscPorts2Bit(3)"))->setText(QStringLiteral("SUSI logik"));
        root.findChild<QCheckBox*>(QStringLiteral("CheckBoxMiscPorts2Bit(4)"))->setText(QStringLiteral("SUSI dir. invers"));
        auto* ports3 = new QCheckBox(QStringLiteral("SUSI Rtg invers"), &root);
        ports3->setObjectName(QStringLiteral("CheckBoxMiscPorts3Bit(4)"));
    }
    QLabel* label(const char* name, const char* text)
    {
        auto* l = new QLabel(u(text), &root);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    }
    QGroupBox* group(const char* name, int i)
    {
        auto* g = new QGroupBox(QStringLiteral("created"), &root);
        // Builds the element name from stem and index: "GroupBoxMotor" and 29 give
        // "GroupBoxMotor(29)".
        g->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i));
        return g;
    }
    QPushButton* button(const QString& name)
    {
        auto* b = new QPushButton(QStringLiteral("created"), &root);
        b->setObjectName(name);
        return b;
    }
    // Looks the control up by its full name, index included. findChild gives null for a name the
    // constructor did not create, so a new test has to add its control there first.
    QString caption(const QString& name) const { return mfx::ControlCaption(root.findChild<QWidget*>(name)); }
    // One complete pass over the tree. The language is set first because the Relabeller is not
    // handed it, and it stays set after the call, so expectations taken from phrases() are
    // evaluated in the same language. The Relabeller lives for this pass only; the controls keep
    // their texts for the next one. Device 13 is the code whose English title names the CS2.
    void relabel(qint64 language, qint64 device = 13)
    {
        settings().gLanguage = language;
        mfx::Relabeller r(&root);
        r.run(mfx::RelabelTable(), device);
    }

    QWidget root;
    ListBoxExt* nav = nullptr;
    QLabel* address = nullptr;
    QLabel* hint = nullptr;
    QToolButton* repeat = nullptr;
    QComboBox* prefix = nullptr;
    QCheckBox* simMode = nullptr;
};

}   // namespace

// Reads the table that is compiled into the resources and looks up each name it uses. A misspelt
// phrase or operation is thus reported here, by name or by table line, rather than as a wrong
// caption somewhere in the window.
TEST(RelabelTable, EveryRowReadsAndNamesOnlyKnownPhrasesAndOperations)
{
    QStringList problems;
    QFile file(QStringLiteral(":/captions/mfx_relabel.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto rows = mfx::ParseRelabelTable(QString::fromUtf8(file.readAll()), &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // The checks below sit in a loop over the rows and would pass on an empty result, so a table
    // that has lost much of its content must stop the test here.
    ASSERT_GT(rows.size(), 600);

    // The operation names a row may carry. An operation added to the table has to be added here as
    // well.
    const QStringList operations = {"PrefixBytePopup", "AdjustSelectDecoderTypePopupToLanguage",
                                    "SignalmastPopup.AdjustToLanguage", "AdjustUeberblendenPopupToLanguage",
                                    "AdjustBewegungsmusterPopupToLanguage", "AdjustListBoxHeadingsToLanguage",
                                    "AdjustListBoxRowsToLanguage", "AdjustHelpTagToLanguage"};
    for (const auto& row : rows) {
        if (!row.operation.isEmpty()) {
            EXPECT_TRUE(operations.contains(row.operation)) << row.line;
        }
        for (const auto& p : row.pieces) {
            // Phrases are looked up in the mfx_phrases captions and application phrases in the
            // phrases captions. LanguageTextType is the one phrase name exempt from the lookup.
            if (p.kind == mfx::RelabelPiece::Phrase && p.text != QLatin1String("LanguageTextType")) {
                EXPECT_TRUE(captions::has(QStringLiteral("mfx_phrases"), p.text)) << p.text.toStdString();
            }
            if (p.kind == mfx::RelabelPiece::AppPhrase) {
                EXPECT_TRUE(captions::has(QStringLiteral("phrases"), p.text)) << p.text.toStdString();
            }
        }
    }
}

TEST(RelabelTable, ParserRefusesRowsItCannotRead)
{
    QStringList problems;
    // Five rows follow the heading line and four are wrong, each in its own way: A has a bare word
    // after the plus sign, B a range that runs backwards, C an unknown property and E no text
    // column. Only D is returned, and the four others leave one problem each, so a bad row does
    // not stop the rows after it from being read.
    const auto rows = mfx::ParseRelabelTable(
        QStringLiteral("block\twhen\tdevice\tcontrol\telements\tproperty\ttext\n"
                       "*\t\t\tA\t\tcaption\t\"x\" + nonsense\n"
                       "*\t\t\tB\t3-1\tcaption\t\"x\"\n"
                       "*\t\t\tC\t\tcolour\t\"x\"\n"
                       "*\t\t\tD\t1,4-5\tcaption\tLanguageTextRegulationParam(\"K\") + \"  (ControlInfoMT)\"\n"
                       "*\t\t\tE\t\tcaption\n"),
        &problems);
    // Asserted rather than expected, because the lines below index the first row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].control, QStringLiteral("D"));
    // The element list mixes single numbers and ranges with both ends included: "1,4-5" becomes 1,
    // 4 and 5.
    EXPECT_EQ(rows[0].elements, (QVector<int>{1, 4, 5}));
    // The text of D is a sum of two pieces, a phrase taking the argument K and a quoted literal.
    ASSERT_EQ(rows[0].pieces.size(), 2);
    EXPECT_EQ(rows[0].pieces[0].argument, QStringLiteral("K"));
    EXPECT_EQ(problems.size(), 4);
}

// Runs four device codes through one tree. 13, 9 and 14 are used with a matching language, and
// code 0 stands for one the address texts have no rows for. The order of the passes is part of the
// test, since the third expects the hint still in the French of the second.
TEST(Relabel, TitleAndDeviceTextsFollowTheDeviceCode)
{
    Tree t;
    t.relabel(0, 13);
    EXPECT_EQ(t.root.windowTitle(), QStringLiteral("M4 CV-programming using a CS2"));
    EXPECT_EQ(t.address->text(), QStringLiteral("vehicle's ID-number:"));
    EXPECT_EQ(t.hint->text(), QStringLiteral("Reading and writing of CVs will be done on the programming track and on the main track !"));

    t.relabel(1, 9);
    EXPECT_EQ(t.root.windowTitle(), QStringLiteral("Programmation M4 CV avec CC-Schnitte-2"));
    EXPECT_EQ(t.hint->text(), u("La lecture et l'inscription des CVs sera faite à toutes les voies !"));

    // Any other code: the address texts stay as the last language left them.
    t.relabel(2, 0);
    // The title does change for code 0: it turns German and names the station without a number.
    EXPECT_EQ(t.root.windowTitle(), QStringLiteral("M4 CV-Programmierung mit CS"));
    EXPECT_EQ(t.hint->text(), u("La lecture et l'inscription des CVs sera faite à toutes les voies !"));

    // The short text of the repeat button must also come back: a Japanese pass sets its own
    // character, and the English pass after it has to restore "R".
    t.relabel(11, 14);
    EXPECT_EQ(t.repeat->text(), u("繰"));
    t.relabel(0, 14);
    EXPECT_EQ(t.repeat->text(), QStringLiteral("R"));
}

// The tree starts with "Identify M4" in row 0, so a check in English alone could not tell a
// relabelled row from an untouched one. German comes first and changes the row to "M4 Profil"; the
// later English pass then has to write the old text back.
TEST(Relabel, NavigationRowsIncludingRowZeroBackInEnglish)
{
    Tree t;
    t.relabel(2);
    EXPECT_EQ(t.nav->Cell(0, 0), QStringLiteral("M4 Profil"));
    EXPECT_EQ(t.nav->Cell(3, 0), QStringLiteral("Fahrstufenkurve"));
    EXPECT_EQ(t.nav->Cell(5, 0), QStringLiteral("Timer"));
    EXPECT_EQ(t.nav->Cell(6, 0), u("Ausgänge"));
    EXPECT_EQ(t.nav->Cell(8, 0), QStringLiteral("MM2/DCC"));
    EXPECT_EQ(t.nav->Cell(17, 0), QStringLiteral("Einstellungen"));
    EXPECT_EQ(t.nav->Cell(11, 0), QStringLiteral("Vorrat"));

    t.relabel(1);
    EXPECT_EQ(t.nav->Cell(5, 0), QStringLiteral("Minuteur (Timer)"));

    t.relabel(0);
    EXPECT_EQ(t.nav->Cell(0, 0), QStringLiteral("Identify M4"));
    EXPECT_EQ(t.nav->Cell(2, 0), QStringLiteral("Motor"));
    EXPECT_EQ(t.nav->Cell(3, 0), QStringLiteral("Speed table"));
    EXPECT_EQ(t.nav->Cell(16, 0), QStringLiteral("SUSI-CVs"));
}

// Some captions are put together from other texts. If a pass appended to what the previous one had
// left, "Timer 1 (mSD3)" would get longer each time, so the loop returns to French after German
// and ends with English twice in a row.
TEST(Relabel, CaptionsBuiltFromEarlierRowsDoNotGrowOnRepeatedPasses)
{
    Tree t;
    for (qint64 language : {1, 2, 1, 0, 0}) {
        t.relabel(language);
        // German and English share the same timer caption, so only French needs a case of its own.
        const QString timer = language == 1 ? QStringLiteral("Minuteur 1 (Timer mSD3)") : QStringLiteral("Timer 1 (mSD3)");
        EXPECT_EQ(t.caption(QStringLiteral("GroupBoxTimer(0)")), timer) << language;
    }
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxMotor(29)")), QStringLiteral("Constant braking distance - Configuration"));
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxMotor(31)")), QStringLiteral("Constant braking distance - reverse"));
    // Element 15 still has its creation text after five passes: an element that gets no caption
    // from the table is left as it is, not emptied.
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxMotor(15)")), QStringLiteral("created"));
    // Elements 8 and 38 share the wording for parameter K, and 38 adds "  (ControlInfoMT)" with
    // two spaces before the bracket.
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxMotor(8)")), QStringLiteral("Regulation parameter K"));
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxMotor(38)")), QStringLiteral("Regulation parameter K  (ControlInfoMT)"));
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxEnergy(0)")), QStringLiteral("Voltage buffer: Configuration"));
    // The middle word is taken from phrases(), so the check fixes how the caption is composed and
    // not the wording of that phrase.
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxEnergy(4)")), QStringLiteral("Voltage buffer: ") + phrases().LanguageStringWait() + QStringLiteral(" (Spur G)"));
    EXPECT_EQ(t.simMode->text(), QStringLiteral("'Spielewelt' activated   (") + phrases().LanguageStringSpielewelt() + QStringLiteral(")"));
    EXPECT_EQ(t.caption(QStringLiteral("CheckBoxMiscPorts3Bit(4)")), QStringLiteral("SUSI dir. invers"));

    t.relabel(2);
    // The German caption has no bracketed addition, so the one left by the English pass must be
    // gone.
    EXPECT_EQ(t.simMode->text(), QStringLiteral("'Spielewelt' aktiviert"));
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxMotor(8)")), QStringLiteral("Regelungs-Parameter K"));
    EXPECT_EQ(t.caption(QStringLiteral("GroupBoxMisc(2)")), u("Ports / Ausgänge v1"));
    t.relabel(11);
    EXPECT_TRUE(t.caption(QStringLiteral("GroupBoxMotor(8)")).endsWith(QStringLiteral("'K'")));
}

// Covers captions that are meant to agree between buttons, by comparing the two controls with each
// other, and the outputs button, whose German caption and tooltip are checked as literal text.
TEST(Relabel, CopiedButtonTextsFollowTheirSourcesAndGermanKeepsItsOwnOutputsButton)
{
    Tree t;
    t.relabel(0);
    EXPECT_EQ(t.caption(QStringLiteral("PushButtonServoReadAllServoCV(1)")), t.caption(QStringLiteral("PushButtonSpeedReadAllSpeedCVs")));
    EXPECT_EQ(t.caption(QStringLiteral("PushButtonOutputsWriteSelectedCVs")), QStringLiteral("Write changed CVs"));
    t.relabel(2);
    EXPECT_EQ(t.caption(QStringLiteral("PushButtonOutputsWriteSelectedCVs")), u("Schreibe geänd. CVs"));
    EXPECT_EQ(t.root.findChild<QWidget*>(QStringLiteral("PushButtonOutputsWriteSelectedCVs"))->toolTip(),
              u("alle in der Liste geänderte Output-Config-CV-Werte in den Decoder schreiben."));
}

// Emptying a QComboBox drops its selection, and the first item added then becomes current. The
// selected index therefore has to be put back after a rebuild, and the count has to stay at five
// instead of growing by the new items.
TEST(Relabel, PrefixBytePopupIsRebuiltWithItsSelection)
{
    Tree t;
    t.relabel(0);
    ASSERT_EQ(t.prefix->count(), 5);
    // The byte in the text is one above the index: item 1 reads 02h, and item 2 reads 03h in the
    // window test further down.
    EXPECT_EQ(t.prefix->itemText(1), QStringLiteral("F31 - ") + phrases().LanguageStringSendByte() + QStringLiteral(" 02h"));
    EXPECT_EQ(t.prefix->currentIndex(), 1);
    t.relabel(2);
    EXPECT_EQ(t.prefix->itemText(1), QStringLiteral("F31 - ") + phrases().LanguageStringSendByte() + QStringLiteral(" 02h"));
    EXPECT_EQ(t.prefix->itemText(4), phrases().LanguageStringNoChanges());
    EXPECT_EQ(t.prefix->currentIndex(), 1);
    EXPECT_FALSE(t.prefix->toolTip().isEmpty());
}

TEST(Relabel, ListHeadingsAndVersionRows)
{
    // Makes a list without a parent, owned by the returned pointer. Rows are filled as r0, r1 and
    // so on, which makes an untouched row recognisable.
    auto make = [](int columns, int rows) {
        auto l = std::make_unique<ListBoxExt>();
        l->SetColumnCount(columns);
        l->SetHasHeading(true);
        for (int r = 0; r < rows; ++r)
            l->AddRow(QStringLiteral("r%1").arg(r));
        return l;
    };
    auto speed = make(2, 0), block = make(2, 0), elements = make(3, 0), offsets = make(3, 0), dir = make(4, 0);
    // Nine rows are enough for the version texts to be written and six are not; the two lists
    // cover both sides of that limit.
    auto versions = make(3, 9), outputs = make(11, 0), shortVersions = make(3, 6);
    // The struct takes plain pointers, and the lists stay owned by the variables above, which
    // outlive it in this scope.
    mfx::RelabelLists lists;
    lists.speed = speed.get();
    lists.rootBlock = block.get();
    lists.rootElements = elements.get();
    lists.rootGroupOffsets = offsets.get();
    lists.directories = {dir.get()};
    lists.versions = versions.get();
    lists.outputs = outputs.get();

    settings().gLanguage = 4;
    mfx::AdjustListBoxHeadingsToLanguage(lists);
    mfx::AdjustListBoxRowsToLanguage(versions.get());
    mfx::AdjustListBoxRowsToLanguage(shortVersions.get());
    EXPECT_EQ(speed->Heading(1), phrases().LanguageStringValue());
    EXPECT_EQ(dir->Heading(0), QStringLiteral("Idx"));
    EXPECT_EQ(dir->Heading(1), phrases().LanguageStringValue());
    // Compares two headings with each other: the third column of a directory must be named like
    // the third column of the elements list, whatever the wording.
    EXPECT_EQ(dir->Heading(2), elements->Heading(2));
    EXPECT_EQ(dir->Heading(3), phrases().LanguageStringSize());
    EXPECT_EQ(versions->Heading(0), QStringLiteral(" "));
    EXPECT_EQ(outputs->Heading(2), phrases().LanguageStringType());
    EXPECT_EQ(versions->Cell(1, 0), QStringLiteral("Product"));
    EXPECT_EQ(versions->Cell(2, 0), QStringLiteral("Datum van productie"));
    EXPECT_EQ(versions->Cell(3, 0), QStringLiteral("Bootloader"));
    // The version texts do not reach row 7, which keeps its creation text even in a list that is
    // long enough.
    EXPECT_EQ(versions->Cell(7, 0), QStringLiteral("r7"));
    EXPECT_EQ(shortVersions->Cell(0, 0), QStringLiteral("r0"));   // too short: left alone

    // For language 10 the row is expected in English. The list still holds the Dutch text from
    // before, so the pass has to overwrite it and not skip the language.
    settings().gLanguage = 10;
    mfx::AdjustListBoxRowsToLanguage(versions.get());
    EXPECT_EQ(versions->Cell(2, 0), QStringLiteral("Date of production"));
}

// Which page a control of the table lies on, so that the check below asks only for the areas
// that are built; none: the window's frame.
static std::optional<mfx::Page> pageOf(const QString& stem, int element)
{
    using P = mfx::Page;
    // Searched from the top with the first match deciding, and an entry may match anywhere in the
    // name: "CheckBoxMiscPorts3Bit" is found through "Misc". Short entries such as "Servo" or
    // "Sound" catch many names, so a more specific entry belongs above them.
    static const QList<QPair<QString, mfx::Page>> prefixes = {
        {"PushButtonRootInfo", P::Info}, {"GroupBoxRootInfo", P::Info}, {"StaticTextTargetCS2", P::Info}, {"PushButtonM4CmdAnalogInfoScan", P::Info},
        {"PushButtonMotor", P::Motor}, {"GroupBoxMotor", P::Motor}, {"CheckBoxMotor", P::Motor},
        {"ListboxCVSpeed", P::SpeedTable}, {"PushButtonSpeed", P::SpeedTable}, {"CanvasHorizontalSliderCVSpeed", P::SpeedTable},
        {"PushButtonMapping", P::FuncMapping}, {"PopupMenuM4FuncMapping", P::FuncMapping}, {"ListboxFunc", P::FuncMapping},
        {"PushButtonTimer", P::Timer}, {"GroupBoxTimer", P::Timer}, {"PushButtonRandom", P::Timer}, {"GroupBoxRandom", P::Timer},
        {"PushButtonOutputs", P::Outputs}, {"ListboxOutputs", P::Outputs},
        {"CheckBoxLegacyMM2", P::LegacyMMDCC}, {"CheckBoxLegacyDCC", P::LegacyMMDCC},
        {"Sound", P::Sound}, {"Misc", P::Misc}, {"OCinfo", P::Misc}, {"DecoderReset", P::Misc},
        {"Spielewelt", P::Simulation}, {"Semaphore", P::Signal}, {"Servo", P::Servo}, {"Telemetry", P::Telemetry}, {"Energy", P::Energy}, {"Susi", P::Susi}, {"SUSI", P::Susi}};
    // The legacy buttons are spread over two pages by their index: element 7 is on the analog
    // page, element 8 on the MM/DCC page. A name without an index arrives as -1 and counts as
    // analog.
    if (stem.startsWith(QLatin1String("PushButtonLegacy")))
        return element < 8 ? P::LegacyAnalog : P::LegacyMMDCC;
    // The same split for the group boxes, with the limit at 2.
    if (stem == QLatin1String("CheckBoxLegacyGroupActive"))
        return element < 2 ? P::LegacyAnalog : P::LegacyMMDCC;
    // A name containing "SemaphoreServo" matches "Semaphore" first and would end up on the signal
    // page, so it is redirected to the servo page here.
    for (const auto& p : prefixes)
        if (stem.contains(p.first))
            return stem.contains(QLatin1String("SemaphoreServo")) ? P::Servo : p.second;
    // A name that matches no entry is treated as part of the frame. A control of a new area
    // without an entry above is therefore reported as soon as the navigation list exists, even if
    // its page is not built.
    return std::nullopt;
}

// Rows whose control the window does not hold, for the pages whose areas are registered (and for
// the frame once the navigation list is there): a renamed or forgotten control would silently
// keep its creation caption in every language.
TEST(RelabelWindow, EveryNamedControlOfABuiltPageExists)
{
    auto* w = mfx::NewMfxProgrammingWindow();
    QSet<int> built;
    for (MfxAreaPanel* p : w->areaPanels())
        built.insert(mfx::pageIndex(p->page()));
    const bool frameBuilt = w->findChild<QWidget*>(QStringLiteral("ListBoxMainLeft")) != nullptr;
    settings().gLanguage = 2;
    // The pass returns the names of the controls it could not find, and the rest of the test only
    // sorts out which of them matter.
    const QStringList missing = mfx::AdjustToLanguage(*w, 13);
    // Splits a name into stem and optional index: "GroupBoxMotor(29)" gives "GroupBoxMotor" and
    // "29", while a name without brackets leaves the second capture empty.
    static const QRegularExpression element(QStringLiteral("^(\\w+)(?:\\((\\d+)\\))?$"));
    // The play-world short way has no button: the block layout it would read at is not known
    // beyond its last block, so its caption row finds nothing to relabel.
    static const QStringList kNoSuchControl = {"PushButtonM4ShortWayspieleweltSim"};
    QStringList wrong;
    for (const QString& name : missing) {
        if (kNoSuchControl.contains(name))
            continue;
        const auto m = element.match(name);
        const auto page = pageOf(m.captured(1), m.captured(2).isEmpty() ? -1 : m.captured(2).toInt());
        // A missing control counts if it belongs to the frame and the frame is there, or if its
        // page is among the built ones. Names of pages without a registered panel are passed over.
        if ((!page && frameBuilt) || (page && built.contains(mfx::pageIndex(*page))))
            wrong << name;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char(' ')).toStdString();
    w->close();
    // Carries out any deletion the close has posted, without waiting for an event loop, so that
    // the window is gone before the next test makes its own.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(RelabelWindow, RelabelsTheWindowsOwnControls)
{
    auto* w = mfx::NewMfxProgrammingWindow();
    // Chosen before the pass, so that the check below shows the selection surviving the rebuild in
    // the real window too.
    w->PopupMenuPrefixByte->setCurrentIndex(2);
    settings().gLanguage = 2;
    mfx::AdjustToLanguage(*w, 14);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("M4 CV-Programmierung mit CS3"));
    EXPECT_EQ(w->LabelMainAddr->text(), QStringLiteral("Fahrzeug ID-Nummer:"));
    EXPECT_EQ(w->PopupMenuPrefixByte->currentIndex(), 2);
    EXPECT_EQ(w->PopupMenuPrefixByte->itemText(2), QStringLiteral("SUSI - ") + phrases().LanguageStringSendByte() + QStringLiteral(" 03h"));
    EXPECT_EQ(w->ListboxM4VersionStrings->Cell(2, 0), QStringLiteral("Produktionsdatum"));
    EXPECT_EQ(w->ListboxM4VersionStrings->Cell(3, 0), QStringLiteral("Bootloader"));
    EXPECT_EQ(w->ListboxM4RootBlockbeschreibung->Heading(0), QStringLiteral("Idx"));
    // The short way names the motor row as this language's pass left it.
    settings().gLanguage = 1;
    mfx::AdjustToLanguage(*w, 14);
    EXPECT_EQ(w->PushButtonM4ShortWayMotor->text(), QStringLiteral("Raccourci 'Moteur'"));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The mapping grids are relabelled twice in one pass (by the heading pass and by their page): the
// direction heading of the 16-line grid must be what is left, in every language and every pass.
TEST(RelabelWindow, MappingGridHeadingsInEveryLanguage)
{
    auto* w = mfx::NewMfxProgrammingWindow();
    auto* grid16 = w->findChild<ListBox*>(QStringLiteral("ListboxFuncMapping16"));
    auto* grid64 = w->findChild<ListBox*>(QStringLiteral("ListboxFuncMapping64"));
    // Both grids are dereferenced in every case below, so the test ends here if either is not
    // found under its name.
    ASSERT_TRUE(grid16 && grid64);
    // One line per language code with the heading expected in column 1: the direction for the
    // 16-line grid, the trigger for the 64-line grid. As the same column means different things in
    // the two grids, a heading written to the wrong one shows up.
    struct Case {
        qint64 language;
        const char* direction;
        const char* trigger;
    } cases[] = {{0, "Direction", "Trigger"},    {1, "Direction", "Déclencheur"}, {2, "Richtung", "Auslöser"},
                 {3, "Direzione", "Trigger"},    {4, "Rijrichting", "Trigger"},   {5, "Körriktning", "Utlösare"},
                 {6, "Direcciones", "Gatillo"},  {7, "Retning", "Udløser"},       {8, "Direcção", "Gatilho"},
                 {9, "Retning", "Utløseren"},    {11, "方向", "トリガー"}};
    for (const Case& c : cases) {
        settings().gLanguage = c.language;
        // The second pass begins with the headings the first one left, which catches a result that
        // is right only when coming from another language.
        for (int pass = 0; pass < 2; ++pass) {
            mfx::AdjustToLanguage(*w, 14);
            EXPECT_EQ(grid16->Heading(1), u(c.direction)) << c.language << " pass " << pass;
            // The heading is also read through the model, which is where a Qt header view takes
            // its text from; both must agree.
            EXPECT_EQ(grid16->model()->headerData(1, Qt::Horizontal).toString(), u(c.direction)) << c.language;
            EXPECT_EQ(grid64->Heading(1), u(c.trigger)) << c.language << " pass " << pass;
        }
    }
    // The setting is global and outlives the window, so it is put back to English after the loop
    // has ended on Japanese.
    settings().gLanguage = 0;
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
