/*
 * Checks the shifting of sensor and accessory addresses, first in the function that decides on a
 * single row, then through the sheet that works on a whole table window. The fixture writes a
 * small page to disk, opens it and finds its type and address columns; a test then opens the sheet
 * by its menu command, fills in the fields and starts a run. Results are read from the list and
 * from the table behind it. A completed run closes the sheet a little later, so tests wait. Others
 * cancel a run, swap the table or switch the language.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuRegistry.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationTable.h"
#include "windows/recalc/AddressRecalc.h"
#include "windows/recalc/WindowSheetValueRecalc.h"

namespace {

// A track-diagram page: sensors at 3, 12.8 (other letter case) and 15, one without an address,
// a turnout at 20, a signal without an address and an element without a type.
const char kPage[] = "[gleisbildseite]\n"
                     "version\n .major=1\n"
                     "element\n .id=0x1\n .typ=s88kontakt\n .artikel=3\n"
                     "element\n .id=0x2\n .typ=S88Kontakt\n .artikel=12.8\n"
                     "element\n .id=0x3\n .typ=weiche\n .artikel=20\n"
                     "element\n .id=0x4\n .typ=s88kontakt\n"
                     "element\n .id=0x5\n .typ=signal\n"
                     "element\n .id=0x6\n .artikel=7\n"
                     "element\n .id=0x7\n .typ=s88kontakt\n .artikel=15\n";

class RecalcSheetTest : public ::testing::Test {
protected:
    // A failed ASSERT in here skips the test body, so the tests can use editor, list and both
    // columns without checking them; TearDown() still runs.
    void SetUp() override
    {
        settings().gLanguage = 0;
        testsupport::clearShown();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("page.cs2"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPage);
        // Closed before the page is opened, so that the buffered bytes are on disk when they are
        // read back.
        f.close();
        files().OpenFile(path);
        ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1);
        editor = WindowMetaInfos::AllWindows().first();
        list = editor->ListBox1;
        typ = editor->GetColumnByIdentifierInHeading(list, QStringLiteral("typ"));
        artikel = editor->GetColumnByIdentifierInHeading(list, QStringLiteral("artikel"));
        ASSERT_GE(typ, 0);
        ASSERT_GE(artikel, 0);
    }
    // The sheet goes before the table window it is bound to. Existing() is asked because a
    // completed run has already deleted the sheet, and a kept pointer would dangle.
    void TearDown() override
    {
        if (WindowSheetValueRecalc* s = WindowSheetValueRecalc::Existing())
            delete s;
        testsupport::closeTableWindows();
    }
    // Takes the way of the menu command, so the program's own code binds the sheet to the window.
    // The pointer dies with the sheet, which is why some tests watch it through a QPointer.
    WindowSheetValueRecalc* open()
    {
        EXPECT_TRUE(menus::dispatch(editor, QStringLiteral("EditRecalcSensorAddr")));
        return WindowSheetValueRecalc::Existing();
    }
    QStringList addresses() const
    {
        QStringList out;
        for (qint64 r = 0; r < list->ListCount(); ++r)
            out << list->Cell(r, artikel);
        return out;
    }
    // Reads the table behind the list; comparing it with addresses() shows that a run changed the
    // stored cells along with the displayed ones.
    QStringList tableAddresses() const
    {
        QStringList out;
        for (int r = 0; r < editor->Table().RowCount(); ++r)
            out << editor->Table().Cell(r, int(artikel));
        return out;
    }

    QTemporaryDir dir;
    WindowMetaInfos* editor = nullptr;
    ListBox* list = nullptr;
    qint64 typ = -1, artikel = -1;
};

}   // namespace

// The function gives the new address, or no value when the row is to stay. With amount 5 and the
// range 10 to 14, 12.8 is cut to 12, lies inside and becomes 17, while 9 and 15 are outside. Text
// without a number counts as 0 and becomes 5, but an empty or blank address is left as it is.
TEST(AddressRecalc, RowsShiftWithinTheRangeOfTheirKind)
{
    using recalc::Settings;
    Settings sensors;
    sensors.amount = 5;
    Settings range = sensors;
    range.start = 10;
    range.end = 14;
    Settings minus = sensors;
    // A result of 0 is still an address, a negative one is not: 5 - 5 gives 0, but 3 - 5 leaves
    // the row alone.
    minus.amount = -5;
    Settings accessories = sensors;
    accessories.sensors = false;
    Settings selectedOnly = sensors;
    selectedOnly.onlySelected = true;
    // The limits are not swapped when they come in the wrong order: 7 lies between 5 and 10 and
    // still stays.
    Settings backwards = range;
    backwards.start = 10;
    backwards.end = 5;
    struct Case {
        const char* what;
        const char* type;
        const char* address;
        bool selected;
        const Settings& s;
        const char* result;   // null: the row stays
    } cases[] = {
        {"sensor shifted", "s88kontakt", "3", false, sensors, "8"},
        {"other letter case", "S88Kontakt", "3", false, sensors, "8"},
        {"fraction cut", "s88kontakt", "12.8", false, range, "17"},
        {"below the range", "s88kontakt", "9", false, range, nullptr},
        {"above the range", "s88kontakt", "15", false, range, nullptr},
        {"end below start", "s88kontakt", "7", false, backwards, nullptr},
        {"turnout is no sensor", "weiche", "3", false, sensors, nullptr},
        {"accessory shifted", "weiche", "3", false, accessories, "8"},
        {"sensor is no accessory", "s88kontakt", "3", false, accessories, nullptr},
        {"no type, no accessory", "", "3", false, accessories, nullptr},
        {"empty address stays empty", "s88kontakt", "", false, sensors, nullptr},
        {"blank address stays blank", "weiche", "  ", false, accessories, nullptr},
        {"never negative", "s88kontakt", "3", false, minus, nullptr},
        {"down to zero", "s88kontakt", "5", false, minus, "0"},
        {"not a number reads 0", "s88kontakt", "abc", false, sensors, "5"},
        {"selected only, selected", "s88kontakt", "3", true, selectedOnly, "8"},
        {"selected only, not selected", "s88kontakt", "3", false, selectedOnly, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> out = recalc::ShiftedAddress(QString::fromLatin1(c.type),
                                                                  QString::fromLatin1(c.address), c.selected, c.s);
        if (c.result) {
            ASSERT_TRUE(out.has_value()) << c.what;
            EXPECT_EQ(*out, QString::fromLatin1(c.result)) << c.what;
        } else {
            EXPECT_FALSE(out.has_value()) << c.what << " gave " << out->toStdString();
        }
    }
}

TEST_F(RecalcSheetTest, OpensBoundToTheTypeAndAddressColumns)
{
    WindowSheetValueRecalc* s = open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->pMotherDataTable, list);
    EXPECT_EQ(s->pMotherColKeyword, typ);
    EXPECT_EQ(s->pMotherColValue, artikel);
    // Nothing has been shifted yet, but with the sheet open the table already counts as changed.
    EXPECT_TRUE(editor->Table().thisChanged);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Recalculating the sensor addresses for all elements of the switchboard"));
    EXPECT_EQ(s->StaticTextTitle->text(), s->windowTitle());
    EXPECT_TRUE(s->PushButtonDoRecalc->isEnabled());
    s->PopupMenuAddressTyp->setCurrentIndex(1);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Recalculating the accessory addresses for all elements of the switchboard"));
    EXPECT_EQ(s->StaticTextTitle->text(), s->windowTitle());
    s->PopupMenuAddressTyp->setCurrentIndex(0);
    EXPECT_EQ(s->StaticTextTitle->text(), s->pTitleSensors);
}

// Range and kind work together: from 3 to 13, 3 becomes 103, and 12.8 is cut to 12 and becomes
// 112. 15 is a sensor beyond the end, 20 lies on a turnout, and the 7 belongs to an element
// without a type, so these stay.
TEST_F(RecalcSheetTest, ShiftsTheSensorsOfTheRangeAsOneUndoStep)
{
    const QStringList before = addresses();
    ASSERT_EQ(before, (QStringList{"3", "12.8", "20", "", "", "7", "15"}));
    WindowSheetValueRecalc* s = open();
    s->EditFieldStartingPoint->setText(QStringLiteral("0x3"));
    // Brings in the ending point as a second limit. The test on a missing column leaves the box
    // alone, and there the ending field is empty after the run.
    s->CheckBoxLogicalConnection->setChecked(true);
    s->EditFieldEndingPoint->setText(QStringLiteral("13"));
    s->EditFieldValueToBeAdded->setText(QStringLiteral("100"));
    // Turns null when the sheet is deleted; s itself must not be used once that has happened.
    const QPointer<WindowSheetValueRecalc> sheet(s);
    s->PushButtonDoRecalc->click();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !sheet; }, 2000));
    EXPECT_EQ(addresses(), (QStringList{"103", "112", "20", "", "", "7", "15"}));
    EXPECT_EQ(tableAddresses(), addresses());
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());

    // A single undo brings both rows back, and 12.8 regains the fraction that the shift had cut
    // off.
    ASSERT_TRUE(menus::dispatch(editor, QStringLiteral("EditUndo")));
    EXPECT_EQ(addresses(), before);
}

TEST_F(RecalcSheetTest, RewritesTheFieldsAndRefusesAnAmountWithoutDigits)
{
    WindowSheetValueRecalc* s = open();
    s->EditFieldValueToBeAdded->setText(QStringLiteral("   "));
    const int beeps = testsupport::beeps();
    s->PushButtonDoRecalc->click();
    EXPECT_EQ(testsupport::beeps(), beeps + 1);
    ASSERT_EQ(WindowSheetValueRecalc::Existing(), s);
    EXPECT_EQ(addresses(), (QStringList{"3", "12.8", "20", "", "", "7", "15"}));

    // Five down: 3 would go below 0 and stays; the fields show what was read.
    s->EditFieldValueToBeAdded->setText(QStringLiteral("5"));
    s->PopupMenuMathOperator->setCurrentIndex(1);
    s->EditFieldEndingPoint->setText(QStringLiteral("99"));
    // Just rows 0 and 6 take part. Row 1 would give 12 - 5 = 7 but is not selected; row 6 goes
    // from 15 to 10.
    s->CheckBoxUseOnlySelectedLines->setChecked(true);
    list->SetSelected(0, true);
    list->SetSelected(6, true);
    // The cells are already changed when this returns; the closing of the sheet follows with the
    // event loop, hence the wait at the end.
    s->ActionRecalc();
    EXPECT_EQ(addresses(), (QStringList{"3", "12.8", "20", "", "", "7", "10"}));
    EXPECT_TRUE(testsupport::waitUntil([] { return !WindowSheetValueRecalc::Existing(); }, 2000));
}

// Binding the sheet a second time with -1 stands for a table in which no address column was found.
// The run has to refuse, as there is no column to write to.
TEST_F(RecalcSheetTest, AMissingColumnBeepsAndKeepsTheSheetOpen)
{
    WindowSheetValueRecalc* s = open();
    s->InitMe(editor, list, typ, -1);
    s->EditFieldValueToBeAdded->setText(QStringLiteral("1"));
    s->EditFieldEndingPoint->setText(QStringLiteral("50"));
    const int beeps = testsupport::beeps();
    s->ActionRecalc();
    EXPECT_EQ(testsupport::beeps(), beeps + 1);
    EXPECT_EQ(WindowSheetValueRecalc::Existing(), s);
    EXPECT_TRUE(s->ProgressBar1->isVisible());
    // The ending point was typed without ticking the box that makes it count, and the run rewrote
    // the field as empty.
    EXPECT_TRUE(s->EditFieldEndingPoint->text().isEmpty());
    EXPECT_EQ(addresses(), (QStringList{"3", "12.8", "20", "", "", "7", "15"}));
}

TEST_F(RecalcSheetTest, CancelDuringARunStopsIt)
{
    WindowSheetValueRecalc* s = open();
    s->EditFieldValueToBeAdded->setText(QStringLiteral("1"));
    // Cancel falls into row 1. Row 0 has already gone from 3 to 4 and is not taken back; row 1 and
    // the rows after it keep their addresses.
    s->afterRowForTest = [s](qint64 row) {
        if (row == 1)
            s->PushButtonCancel->click();
    };
    s->ActionRecalc();
    // A deferred deletion waits for an event loop, and the test runs none here; sending these
    // events by hand carries it out before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowSheetValueRecalc::Existing());
    EXPECT_EQ(addresses(), (QStringList{"4", "12.8", "20", "", "", "7", "15"}));

    // The table window closing under a run takes the sheet with it and ends the run.
    s = open();
    s->EditFieldValueToBeAdded->setText(QStringLiteral("1"));
    // Deletes the window, and with it the sheet, while ActionRecalc() is still on the stack. When
    // the hook returns, neither the sheet nor the list may be touched any more. Clearing editor
    // keeps the fixture from holding a dead pointer.
    s->afterRowForTest = [this](qint64 row) {
        if (row == 0) {
            delete editor;
            editor = nullptr;
        }
    };
    s->ActionRecalc();
    EXPECT_FALSE(WindowSheetValueRecalc::Existing());
}

TEST_F(RecalcSheetTest, TextsFollowTheLanguageEachTimeItIsBound)
{
    WindowSheetValueRecalc* s = open();
    struct Case {
        qint64 language;
        const char* recalc;
        const char* cancel;
        bool ownHelpTag;
    } cases[] = {
        {0, "Recalc addresses", "Cancel", false}, {1, "Recalculer adresses", "Annuler", true},
        {2, "Adressen ändern", "Abbruch", true},  {5, "Beräkna om adresser", "Stryka", false},
        {10, "Recalc addresses", "Cancel", false}, {11, "アドレスを再計算", "取り消し", false},
    };
    for (const Case& c : cases) {
        settings().gLanguage = c.language;
        s->InitMe(editor, list, typ, artikel);
        EXPECT_EQ(s->PushButtonDoRecalc->text(), QString::fromUtf8(c.recalc)) << c.language;
        EXPECT_EQ(s->PushButtonCancel->text(), QString::fromUtf8(c.cancel)) << c.language;
        // Still two entries after repeated binding: the popup has to be emptied before it is
        // filled, or it would hold four after the first round.
        EXPECT_EQ(s->PopupMenuAddressTyp->count(), 2);
        EXPECT_EQ(s->PopupMenuAddressTyp->currentIndex(), 0);
        EXPECT_EQ(s->windowTitle(), s->pTitleSensors);
        EXPECT_EQ(s->CheckBoxUseOnlySelectedLines->toolTip() == s->CheckBoxUseOnlySelectedLines->text(), !c.ownHelpTag)
            << c.language;
        EXPECT_FALSE(s->CheckBoxTakeFromOtherColumn->isVisibleTo(s));
    }

    // Unbound, the titles keep what they held.
    settings().gLanguage = 2;
    // Language 2 is set, but the title stays in the Japanese of the last case: without a window to
    // bind to, no new title is formed.
    const QString held = s->pTitleSensors;
    s->InitMe(nullptr, nullptr, -1, -1);
    EXPECT_EQ(s->pTitleSensors, held);
    EXPECT_EQ(s->windowTitle(), held);
}

// Every language's captions: the kinds of address show whole, the columns right of them stay
// lined up, the title wraps into the lines its height holds instead of stretching the sheet, and
// nothing leaves the sheet.
TEST_F(RecalcSheetTest, EveryLanguageKeepsItsColumnsLinedUpInsideTheSheet)
{
    WindowSheetValueRecalc* s = open();
    QComboBox* kinds = s->PopupMenuAddressTyp;
    StaticTextExt* title = s->StaticTextTitle;
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        settings().gLanguage = language;
        s->InitMe(editor, list, typ, artikel);
        for (int kind : {0, 1}) {
            kinds->setCurrentIndex(kind);
            QStyleOptionComboBox option;
            option.initFrom(kinds);
            // Asks the style for the part of the popup that shows text, without frame and arrow;
            // the popup's full width would let cut-off entries pass.
            const QRect field = kinds->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, kinds);
            for (int i = 0; i < kinds->count(); ++i)
                EXPECT_GE(field.width(), kinds->fontMetrics().horizontalAdvance(kinds->itemText(i))) << language;
            EXPECT_GT(s->PopupMenuOperatorStartingPoint->x(), kinds->geometry().right()) << language;
            for (QWidget* below : {static_cast<QWidget*>(s->PopupMenuOperatorEndingPoint),
                                   static_cast<QWidget*>(s->PopupMenuMathOperator)})
                EXPECT_EQ(below->x(), s->PopupMenuOperatorStartingPoint->x()) << language;
            for (QWidget* below : {s->EditFieldEndingPoint, s->EditFieldValueToBeAdded})
                EXPECT_EQ(below->x(), s->EditFieldStartingPoint->x()) << language;

            EXPECT_LE(title->heightForWidth(title->width()), title->height()) << language;
            EXPECT_LT(title->geometry().bottom(), kinds->y()) << language;
            // Widened no further than its lines need (the drawn width aside).
            if (title->width() > 365) {
                // Eight pixels less must already push the text past the height available, so a
                // widened title has less than that to spare.
                EXPECT_GT(title->heightForWidth(title->width() - 8), title->height()) << language;
            }
            // Direct children alone, because their geometry is in the sheet's coordinates; that of
            // deeper ones counts from their own parent.
            for (QWidget* c : s->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (c->isVisibleTo(s)) {
                    EXPECT_TRUE(s->rect().contains(c->geometry())) << language << " " << c->objectName().toStdString();
                }
            }
        }
    }
}

// After the other languages, English gives the sheet back its first size and minimum, so the
// columns a longer language pushed along do not keep it wide.
TEST_F(RecalcSheetTest, BackInEnglishTheSheetHasItsFirstSize)
{
    WindowSheetValueRecalc* s = open();
    ASSERT_TRUE(s);
    // Taken in English, as SetUp() left it, before another language has widened anything.
    const QSize size = s->size();
    const QSize minimum = s->minimumSize();
    for (qint64 language : {2, 1, 3, 4, 5, 6, 7, 8, 9, 11, 0}) {
        settings().gLanguage = language;
        s->InitMe(editor, list, typ, artikel);
    }
    EXPECT_EQ(s->size(), size);
    EXPECT_EQ(s->minimumSize(), minimum);
}

namespace {
// The page again as the station sends it, its elements' keys in the order given; each line is
// "key=value" for one element, the keys joined by ";".
QByteArray pageWithKeys(const QList<QStringList>& elements)
{
    QByteArray text = "[gleisbildseite]\nversion\n .major=1\n";
    for (const QStringList& keys : elements) {
        text += "element\n";
        for (const QString& kv : keys)
            text += " ." + kv.toUtf8() + "\n";
    }
    return text;
}
}

// A file of the same name arrives while the sheet is open and the user answers Replace; its
// columns stand elsewhere. Recalc finds the type and address columns in the table as it is then,
// shifts the addresses and nothing else, and the table is marked changed again: the title shows
// it and closing asks to save.
TEST_F(RecalcSheetTest, RecalcActsOnTheTableAsItIsWhenPressed)
{
    // otherColumn is where artikel stood before the replacement: the third key in the page of
    // SetUp(), the fourth in the page of the first case. A run that kept the column numbers from
    // its binding would write there. The second case therefore depends on the first having run
    // before it.
    struct Case {
        const char* what;
        QList<QStringList> elements;
        qint64 otherColumn;   // a column whose cells must stay
    } cases[] = {
        {"a column more in front of the address",
         {{"id=0x1", "typ=s88kontakt", "drehung=2", "artikel=3", "deviceId=9"},
          {"id=0x2", "typ=weiche", "drehung=1", "artikel=20", "deviceId=9"}},
         2},
        {"the address in front of the type",
         {{"id=0x1", "artikel=3", "typ=s88kontakt", "deviceId=9"}, {"id=0x2", "artikel=20", "typ=weiche"}}, 3},
    };
    for (const Case& c : cases) {
        WindowSheetValueRecalc* s = open();
        ASSERT_TRUE(s) << c.what;
        s->EditFieldValueToBeAdded->setText(QStringLiteral("1000"));
        // Stands in for the user's answer Replace. The open sheet has marked the table as changed,
        // and the question must not wait for a real user; resetting the hook confines the answer
        // to this delivery.
        files().replaceUnsavedHook = [](const QString&) { return true; };
        files().ResponseBytesToDataAvailable(200, pageWithKeys(c.elements), 6, QStringLiteral("page.cs2"));
        files().replaceUnsavedHook = nullptr;
        ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 1) << c.what;
        ASSERT_EQ(list->ListCount(), 2) << c.what;
        // Unchanged right after the replacement, so the mark found at the end comes from the run.
        ASSERT_FALSE(editor->isWindowModified()) << c.what;
        const QStringList other{list->Cell(0, c.otherColumn), list->Cell(1, c.otherColumn)};
        const QPointer<WindowSheetValueRecalc> sheet(s);
        QTest::mouseClick(s->PushButtonDoRecalc, Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !sheet; }, 2000)) << c.what;
        const qint64 address = editor->GetColumnByIdentifierInHeading(list, QStringLiteral("artikel"));
        EXPECT_EQ(list->Cell(0, address), "1003") << c.what;
        EXPECT_EQ(list->Cell(1, address), "20") << c.what;
        EXPECT_EQ((QStringList{list->Cell(0, c.otherColumn), list->Cell(1, c.otherColumn)}), other) << c.what;
        EXPECT_TRUE(editor->isWindowModified()) << c.what;
        EXPECT_TRUE(editor->windowTitle().contains(QChar(0x00B7))) << c.what;
        int asked = 0;
        // Counts the question and answers Cancel: the close is refused, and the window is still
        // there for the next case. The hook refers to the local counter and is removed before that
        // goes out of scope.
        WindowYesNoCancel::answerHook = [&](const WindowYesNoCancel&) {
            ++asked;
            return int(WindowYesNoCancel::Cancel);
        };
        editor->close();
        WindowYesNoCancel::answerHook = nullptr;
        EXPECT_EQ(asked, 1) << c.what;
        EXPECT_TRUE(editor->isVisible()) << c.what;
    }
}

// The file arrives while a run is under way: the run stops and says so, the new file's addresses
// stay as they came, and the sheet stays open for a run on the new table.
TEST_F(RecalcSheetTest, AFileReceivedDuringARunIsNotShiftedByIt)
{
    WindowSheetValueRecalc* s = open();
    s->EditFieldValueToBeAdded->setText(QStringLiteral("1000"));
    const QByteArray received =
        pageWithKeys({{"id=0x1", "typ=s88kontakt", "artikel=5"}, {"id=0x2", "typ=s88kontakt", "artikel=6"},
                      {"id=0x3", "typ=s88kontakt", "artikel=7"}});
    s->afterRowForTest = [&](qint64 row) {
        if (row != 1)
            return;
        files().replaceUnsavedHook = [](const QString&) { return true; };
        files().ResponseBytesToDataAvailable(200, received, 6, QStringLiteral("page.cs2"));
        files().replaceUnsavedHook = nullptr;
    };
    QTest::mouseClick(s->PushButtonDoRecalc, Qt::LeftButton);
    const qint64 address = editor->GetColumnByIdentifierInHeading(list, QStringLiteral("artikel"));
    // None of the three has gained 1000, so neither the row in hand nor the later ones were
    // written to the new table.
    EXPECT_EQ((QStringList{list->Cell(0, address), list->Cell(1, address), list->Cell(2, address)}),
              (QStringList{"5", "6", "7"}));
    EXPECT_EQ(testsupport::shownMessages(),
              QStringList{"A file received during the recalculation replaced the table; none of its addresses was "
                          "changed. Press “Recalc addresses” to recalculate the new table."});
    ASSERT_EQ(WindowSheetValueRecalc::Existing(), s);
    EXPECT_FALSE(s->ProgressBar1->isVisible());

    // Otherwise the second run would bring in the file again and stop as the first did.
    s->afterRowForTest = nullptr;
    const QPointer<WindowSheetValueRecalc> sheet(s);
    QTest::mouseClick(s->PushButtonDoRecalc, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sheet; }, 2000));
    EXPECT_EQ((QStringList{list->Cell(0, address), list->Cell(1, address), list->Cell(2, address)}),
              (QStringList{"1005", "1006", "1007"}));
}
