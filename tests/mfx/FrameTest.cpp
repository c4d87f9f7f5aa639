#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "stationfiles/MetaInfosHandOff.h"

#include "RecordingChannel.h"
#include "TestSupport.h"
#include "common/AppHelpers.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/BottomButton.h"
#include "controls/ListBoxExt.h"
#include "controls/PopupMenu.h"
#include "controls/ScrollBarExtVertically.h"
#include "controls/StaticTextExt.h"
#include "menus/MenuBars.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "mfx/areas/IdentityPanel.h"
#include "mfx/window/MfxLayout.h"
#include "mfx/core/MfxTransfer.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "shell/AppMenus.h"

namespace {

bool enabled(const char* item)
{
    const MenuItem* i = MenuBar1::instance().Find(QLatin1String(item));
    return i && i->Enabled;
}

QString caption(const char* item)
{
    const MenuItem* i = MenuBar1::instance().Find(QLatin1String(item));
    return i ? i->Text : QString();
}

class MfxFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings& a = settings();
        a.gDevice = 13;
        open();
    }
    void TearDown() override
    {
        if (w)
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MenuRunner::SetRunner({});
    }
    void open()
    {
        if (w) {
            w->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        w = mfx::NewMfxProgrammingWindow();
    }
    void pressBottom(BottomButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10)); }
    QRect inWindow(QWidget* c) const { return QRect(c->mapTo(w->Content, QPoint(0, 0)), c->size()); }

    QPointer<WindowMfxProgramming> w;
};

TEST_F(MfxFrame, OpensOnTheFirstPageWithTheNavigationRowsAndTheDesignSize)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("M4 CV Programming"));
    EXPECT_EQ(w->Content->size(), QSize(868, 530));
    EXPECT_EQ(w->ListBoxMainLeft->ListCount(), 18);
    EXPECT_EQ(w->ListBoxMainLeft->ListIndex(), 0);
    EXPECT_EQ(w->currentPage(), mfx::Page::Identify);
    EXPECT_EQ(w->GetTabPanelCaption(0), QStringLiteral("Identify M4"));
    EXPECT_EQ(w->GetTabPanelCaption(16), QStringLiteral("SUSI-CVs"));
    EXPECT_EQ(w->GetTabPanelCaption(17), QStringLiteral("Preferences"));
    EXPECT_EQ(w->GetTabPanelCaption(-1), QString());
    EXPECT_EQ(w->GetTabPanelCaption(18), QString());
    w->SetTabPanelCaption(18, QStringLiteral("x"));
    w->SetTabPanelCaption(2, QStringLiteral("Moteur"));
    EXPECT_EQ(w->GetTabPanelCaption(2), QStringLiteral("Moteur"));
    // The layout of the opening size: the navigation column and the canvases.
    EXPECT_EQ(inWindow(w->ListBoxMainLeft), QRect(0, 120, 180, 385));
    EXPECT_EQ(inWindow(w->ListBottomCharSizeInc), QRect(31, 506, 31, 25));
    EXPECT_EQ(inWindow(w->pageCanvas(mfx::Page::Motor)), QRect(190, 10, 660, 510));
    EXPECT_EQ(inWindow(w->pageScrollBar(mfx::Page::Sound)), QRect(852, 10, 16, 505));
    EXPECT_EQ(inWindow(w->GroupBoxM4RootWhatToRead), QRect(662, 13, 180, 388));
    EXPECT_TRUE(w->GroupBoxM4RootExpertMode->isEnabled());
}

TEST_F(MfxFrame, InitWindowAdaptsTheTransferSettingsToTheDevice)
{
    struct Case {
        qint64 device;
        bool debugging;
        qint64 delay;
        int delayRow;
        bool signalShown;
    } cases[] = {
        {13, false, 120, 120, true},
        {14, false, 1, 1, true},
        // Stored settings outside the popup's rows come to its nearest row.
        {13, false, 999, 360, true},
        {13, false, -5, 0, true},
        // The serial adapter reads signal decoders only while debugging.
        {9, false, 120, 120, false},
        {9, true, 120, 120, true},
        // Without a usable device the popups stay as made.
        {0, false, 120, 0, true},
    };
    for (const Case& c : cases) {
        settings().gDevice = c.device;
        settings().gDebugging = c.debugging;
        settings().gDelayTicksBetweenMfxCVRead = c.delay;
        settings().gDelayTicksTimeoutMfxCVWrite = c.delay;
        open();
        const std::string at = "device " + std::to_string(c.device) + " delay " + std::to_string(c.delay);
        EXPECT_EQ(w->PopupMenuDelayBetweenTwoCVReads->currentIndex(), c.delayRow) << at;
        EXPECT_EQ(w->PopupMenuTimeOutWriteCV->currentIndex(), c.delayRow) << at;
        EXPECT_FALSE(w->PopupMenuDelayBetweenTwoCVReads->isHidden()) << at;
        EXPECT_EQ(!w->RadioButtonM4RootReadLocoOrSignal[1]->isHidden(), c.signalShown) << at;
        EXPECT_EQ(w->RadioButtonM4RootReadLocoOrSignal[1]->isEnabled(), c.signalShown) << at;
        EXPECT_TRUE(w->RadioButtonM4RootReadLocoOrSignal[0]->isChecked()) << at;
        EXPECT_FALSE(w->PushButtonM4Cancel->isEnabled()) << at;
    }
    EXPECT_EQ(w->PopupMenuDelayBetweenTwoCVReads->itemText(120), QStringLiteral("2000 ms"));
}

TEST_F(MfxFrame, ChoosingARowShowsItsPageAndForgetsTheFocussedList)
{
    w->setFocussedList(w->ListboxM4Directory[0]);
    QTest::mouseClick(w->ListBoxMainLeft->viewport(), Qt::LeftButton, {},
                      w->ListBoxMainLeft->visualRect(w->ListBoxMainLeft->model()->index(13, 0)).center());
    EXPECT_EQ(w->currentPage(), mfx::Page::Servo);
    EXPECT_EQ(w->PagePanelCV->currentIndex(), 13);
    EXPECT_EQ(w->focussedList(), nullptr);
}

TEST_F(MfxFrame, AScrollBarMovesItsCanvasContentsByTheSpanShare)
{
    // A probe on the motor canvas shows where the contents stand.
    w->showPage(mfx::Page::Motor);
    auto* probe = new QWidget(w->pageCanvas(mfx::Page::Motor));
    probe->setGeometry(10, 1000, 20, 20);
    ScrollBarExtVertically* bar = w->pageScrollBar(mfx::Page::Motor);
    bar->setValue(50);
    const qint64 offset = (WindowMfxProgramming::pageContentHeight(mfx::Page::Motor) - 510) * 50 / 100;
    EXPECT_EQ(w->pageScrollOffset(mfx::Page::Motor), offset);
    EXPECT_EQ(probe->y(), 1000 - offset);
    bar->setValue(0);
    EXPECT_EQ(w->pageScrollOffset(mfx::Page::Motor), 0);
    EXPECT_EQ(probe->y(), 1000);
    w->showPage(mfx::Page::Identify);
    w->pageScrollBar(mfx::Page::Identify)->setValue(33);
    EXPECT_EQ(w->pageScrollOffset(mfx::Page::Identify), 415);
    w->showPage(mfx::Page::Motor);
    // A resize keeps the bar's place and the horizontal places of the contents; the offset is the
    // same share of the new span.
    w->pageScrollBar(mfx::Page::Motor)->setValue(50);
    w->resize(1100, w->height() + 100);
    const qint64 taller = (WindowMfxProgramming::pageContentHeight(mfx::Page::Motor) - w->pageCanvas(mfx::Page::Motor)->height()) * 50 / 100;
    EXPECT_EQ(w->pageScrollBar(mfx::Page::Motor)->value(), 50);
    EXPECT_EQ(w->pageScrollOffset(mfx::Page::Motor), taller);
    EXPECT_EQ(probe->geometry(), QRect(10, int(1000 - taller), 20, 20));
}

TEST_F(MfxFrame, MenuItemsFollowThePageAndTheFocussedList)
{
    // Page 0, nothing focussed: only the zoom items.
    w->Event_EnableMenuItems();
    for (const char* item : {"EditSelectAll", "EditDeselectAll", "EditCopy", "EditClear", "EditCut", "EditCopySpecial"})
        EXPECT_FALSE(enabled(item)) << item;
    for (const char* item : {"ViewZoomIn", "ViewZoomOut", "ViewZoomDefault"})
        EXPECT_TRUE(enabled(item)) << item;

    // Page 1 with the version list's rows and no selection.
    w->showPage(mfx::Page::Info);
    ASSERT_GT(w->ListboxM4VersionStrings->ListCount(), 0);
    w->Event_EnableMenuItems();
    for (const char* item : {"EditSelectAll", "EditCopy", "EditClear", "EditCut"})
        EXPECT_TRUE(enabled(item)) << item;
    EXPECT_FALSE(enabled("EditDeselectAll"));
    EXPECT_FALSE(enabled("EditCopySpecial"));

    // A panel page offers copy special whatever is focussed.
    w->showPage(mfx::Page::Servo);
    w->Event_EnableMenuItems();
    EXPECT_TRUE(enabled("EditCopySpecial"));
    EXPECT_FALSE(enabled("EditSelectAll"));

    // A focussed list with a selection; a change of page drops it again.
    w->showPage(mfx::Page::Identify);
    ListBoxExt* dir = w->ListboxM4Directory[2];
    dir->AddingRow(QStringLiteral("1"));
    dir->FlushPendingRows();
    dir->SetSelected(0, true);
    w->setFocussedList(dir);
    w->Event_EnableMenuItems();
    for (const char* item : {"EditSelectAll", "EditDeselectAll", "EditCopy", "EditClear", "EditCut"})
        EXPECT_TRUE(enabled(item)) << item;
    w->showPage(mfx::Page::LegacyAnalog);
    w->Event_EnableMenuItems();
    EXPECT_FALSE(enabled("EditCopy"));
}

TEST_F(MfxFrame, ListCommandsActOnTheFocussedList)
{
    QString clipboard;
    helpers().clipboardSetHook = [&clipboard](const QString& t) { clipboard = t; };
    ListBoxExt* dir = w->ListboxM4Directory[1];
    for (const char* row : {"1", "2", "3"})
        dir->AddingRow(QLatin1String(row));
    dir->FlushPendingRows();
    // Without a focussed list the list commands have nothing to act on.
    EXPECT_FALSE(w->UnifiedCMMAction(caption("EditCopy")));
    EXPECT_FALSE(w->UnifiedCMMAction(caption("EditClear")));
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("no such command")));

    w->setFocussedList(dir);
    EXPECT_TRUE(w->UnifiedCMMAction(caption("EditSelectAll")));
    EXPECT_EQ(dir->SelCount(), 3);
    EXPECT_TRUE(w->UnifiedCMMAction(caption("EditDeselectAll")));
    EXPECT_EQ(dir->SelCount(), 0);
    dir->SetSelected(1, true);
    EXPECT_TRUE(w->UnifiedCMMAction(caption("EditCopy")));
    EXPECT_TRUE(clipboard.startsWith(QStringLiteral("2")));
    // On a structure list Clear takes the selected rows away.
    EXPECT_TRUE(w->UnifiedCMMAction(caption("EditClear")));
    EXPECT_EQ(dir->ListCount(), 2);
    EXPECT_EQ(dir->Cell(1, 0), QStringLiteral("3"));
}

TEST_F(MfxFrame, CutOnTheInformationPageEmptiesTheSelectedVersionRows)
{
    QString clipboard = QStringLiteral("untouched");
    helpers().clipboardSetHook = [&clipboard](const QString& t) { clipboard = t; };
    w->core().ListboxM4VersionStrings.setCellText(0, 1, QStringLiteral("1.0"));
    w->core().ListboxM4VersionStrings.setCellText(1, 1, QStringLiteral("2.0"));
    w->Render();
    w->showPage(mfx::Page::Info);
    w->ListboxM4VersionStrings->SetSelected(1, true);
    EXPECT_TRUE(w->UnifiedCMMAction(caption("EditCut")));
    w->Render();
    // Nothing is focussed, so nothing is copied; the rows stay and lose their values.
    EXPECT_EQ(clipboard, QStringLiteral("untouched"));
    EXPECT_EQ(w->ListboxM4VersionStrings->Cell(0, 1), QStringLiteral("1.0"));
    EXPECT_EQ(w->ListboxM4VersionStrings->Cell(1, 1), QString());
    EXPECT_FALSE(w->ListboxM4VersionStrings->Cell(1, 0).isEmpty());
}

TEST_F(MfxFrame, ZoomStepsFromTheNavigationListsSizeWithinBounds)
{
    EXPECT_EQ(w->BaseTextSize(), 12);
    EXPECT_EQ(w->ListboxM4RootElements->font().pointSize(), 10);
    EXPECT_EQ(w->ListboxM4Directory[5]->font().pointSize(), 10);
    EXPECT_EQ(w->ListboxM4VersionStrings->font().pointSize(), 12);
    // A group whose title fits keeps the size of its kind.
    auto* group = w->findChild<QGroupBox*>(QStringLiteral("GroupBoxMotor(0)"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->font().pointSize(), 11);
    EXPECT_EQ(w->HinweisTextTimeOutWriteCV->font().pointSize(), 11);
    EXPECT_EQ(w->ReadBoxes[0]->font().pointSize(), 11);
    const int whatToRead = w->ReadBoxLabels[0]->font().pointSize();
    const int button = w->PushButtonM4RootBlockbeschreibung->font().pointSize();

    // The bottom bar passes the View menu's captions.
    for (int i = 0; i < 3; ++i)
        pressBottom(w->ListBottomCharSizeInc);
    EXPECT_EQ(w->BaseTextSize(), 15);
    EXPECT_EQ(w->ListboxM4RootElements->font().pointSize(), 13);
    EXPECT_EQ(group->font().pointSize(), 14);
    // Buttons inside a zoomed group box and the what-to-read labels keep their size.
    EXPECT_EQ(w->PushButtonM4RootBlockbeschreibung->font().pointSize(), button);
    EXPECT_EQ(w->ReadBoxLabels[0]->font().pointSize(), whatToRead);
    pressBottom(w->ListBottomCharSizeDec);
    EXPECT_EQ(w->BaseTextSize(), 14);

    // The task menu's third row goes back to 12; a dismissed menu changes nothing.
    QStringList rows;
    MenuRunner::SetRunner([&rows](const PopupMenu& menu, const QPoint&) {
        rows.clear();
        for (const PopupMenuItem& item : menu.Items())
            rows << item.text;
        return 2;
    });
    pressBottom(w->ListBottomShowTaskmenu);
    EXPECT_EQ(rows, QStringList({caption("ViewZoomIn"), caption("ViewZoomOut"), caption("ViewZoomDefault")}));
    EXPECT_EQ(w->BaseTextSize(), 12);
    MenuRunner::SetRunner([](const PopupMenu&, const QPoint&) { return -1; });
    EXPECT_FALSE(w->ListBottomShowTaskmenu->Event_MouseDown(1, 1));
    EXPECT_EQ(w->BaseTextSize(), 12);

    // The zoom stops where captions would lose their size, and at a sensible largest size: two
    // steps past either bound change nothing. (Every step lays the whole window out again.)
    for (qint64 i = 0; i < 12 - WindowMfxProgramming::kMinBaseTextSize + 2; ++i)
        w->UnifiedCMMAction(caption("ViewZoomOut"));
    EXPECT_EQ(w->BaseTextSize(), WindowMfxProgramming::kMinBaseTextSize);
    EXPECT_GT(w->ListboxM4RootElements->font().pointSize(), 0);
    for (qint64 i = 0; i < WindowMfxProgramming::kMaxBaseTextSize - WindowMfxProgramming::kMinBaseTextSize + 2; ++i)
        w->UnifiedCMMAction(caption("ViewZoomIn"));
    EXPECT_EQ(w->BaseTextSize(), WindowMfxProgramming::kMaxBaseTextSize);
    EXPECT_TRUE(w->UnifiedCMMAction(caption("ViewZoomDefault")));
    EXPECT_EQ(w->BaseTextSize(), 12);
}

// The what-to-read labels keep their own size through every zoom and change of language. Only a
// language whose captions need one point less to keep within two lines takes it (Japanese);
// where some caption takes three lines even then (English, German), the size stays and the rows
// grow. No caption loses a line either way.
TEST_F(MfxFrame, TheWhatToReadLabelsKeepTheirSizeThroughZoomsAndLanguages)
{
    const qint64 language = settings().gLanguage;
    const int own = WindowMfxProgramming::kReadBoxLabelPoints;
    for (StaticTextExt* label : w->ReadBoxLabels)
        EXPECT_EQ(label->font().pointSize(), own);
    struct Case {
        qint64 language;
        int points;
    } const cases[] = {{0, own}, {2, own}, {0, own}, {11, own - 1}, {0, own}};
    for (const Case& c : cases) {
        appMenuCommands().SetLanguage(c.language);
        for (const char* step : {"", "ViewZoomIn", "ViewZoomIn", "ViewZoomOut", "ViewZoomOut", "ViewZoomOut", "ViewZoomDefault"}) {
            if (*step)
                w->UnifiedCMMAction(caption(step));
            for (StaticTextExt* label : w->ReadBoxLabels) {
                SCOPED_TRACE(testing::Message() << "language " << c.language << " after " << (*step ? step : "the switch") << ", "
                                                << label->objectName().toStdString());
                EXPECT_EQ(label->font().pointSize(), c.points);
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
                EXPECT_LE(label->geometry().bottom(), w->GroupBoxM4RootWhatToRead->height());
                // The smaller size is taken only to keep every caption in a row of two lines.
                if (c.points < own) {
                    EXPECT_EQ(label->height(), 32);
                }
            }
        }
    }
    appMenuCommands().SetLanguage(language);
}

// The selected page's bar lights its row to the list's right edge, at the normal text size and a
// larger one.
TEST_F(MfxFrame, TheNavigationBarLightsTheWholeRow)
{
    for (int raised : {0, 2}) {
        w->SetToFontSize(12 + raised);
        w->showPage(mfx::Page::SpeedTable);
        QCoreApplication::processEvents();
        QWidget* view = w->ListBoxMainLeft->viewport();
        const QImage image = view->grab().toImage();
        const QColor back(212, 221, 230);
        int lit = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor left = image.pixelColor(2, y);
            const QColor right = image.pixelColor(image.width() - 3, y);
            // A row of the bar is lit at its left end; the same row is lit at the right end too.
            if (left != back && left.blue() > left.red() + 40) {
                ++lit;
                EXPECT_NE(right, back) << "raised " << raised << ", row at y " << y;
            }
        }
        EXPECT_GT(lit, 0) << "raised " << raised;
    }
}

// A page scrolled to its end still shows its last lines when the window is made lower.
TEST_F(MfxFrame, APageScrolledToItsEndKeepsItsEndInViewWhenTheWindowShrinks)
{
    for (mfx::Page page : {mfx::Page::Identify, mfx::Page::Info}) {
        w->resize(868, 800);
        w->showPage(page);
        ScrollBarExtVertically* bar = w->pageScrollBar(page);
        bar->setValue(bar->maximum());
        w->resize(868, 549);
        QCoreApplication::processEvents();
        QWidget* canvas = w->pageCanvas(page);
        int bottom = 0;
        for (QObject* o : canvas->children())
            if (auto* child = qobject_cast<QWidget*>(o); child && !child->isHidden())
                bottom = std::max(bottom, child->geometry().bottom());
        EXPECT_LE(bottom, canvas->height()) << "page " << mfx::pageIndex(page);
    }
}

TEST_F(MfxFrame, TheMenuBarsCommandsOpenAndCloseTheWindow)
{
    QPointer<WindowMfxProgramming> first = mfx::ShowMfxProgrammingWindow();
    QPointer<WindowMfxProgramming> again = mfx::ShowMfxProgrammingWindow();
    EXPECT_EQ(first, again);
    EXPECT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateCS2MfxCVProg")));
    EXPECT_EQ(mfx::ShowMfxProgrammingWindow(), first.data());
    // File > Close (Ctrl+W) closes the window in front.
    EXPECT_TRUE(menus::dispatch(first, QStringLiteral("FileClose")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

// The table editor hands an mfx loco over: a window of its own, in front, on that decoder.
TEST_F(MfxFrame, TheTableEditorsHandOffOpensANewWindowOnTheLoco)
{
    ASSERT_TRUE(metainfos::registry().newMfxWindow);
    metainfos::MfxProgrammingTarget* target = metainfos::registry().newMfxWindow();
    QPointer<WindowMfxProgramming> handed = dynamic_cast<WindowMfxProgramming*>(target);
    ASSERT_TRUE(handed);
    EXPECT_NE(handed.data(), w.data());
    target->Show();
    target->SetLocalID(0x4005);
    EXPECT_TRUE(handed->isVisible());
    EXPECT_EQ(handed->core().AnswerAddress(), 0x4005);
    handed->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(handed.isNull());
}

TEST_F(MfxFrame, ClosingCancelsAReadThatWaitsForItsAnswer)
{
    testsupport::RecordingChannel channel;
    w->SetLocalID(16389);
    QTest::mouseClick(w->PushButtonM4RootBlockbeschreibung, Qt::LeftButton);
    ASSERT_TRUE(w->core().thisReadingIsPending);
    w->close();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->core().thisUsercancelOccured);
    EXPECT_FALSE(w->core().thisReadingIsPending);
}

TEST_F(MfxFrame, AResizeAppliesThePassToTheWidgets)
{
    w->resize(1068, w->height() - w->Content->height() + 700);
    ASSERT_EQ(w->Content->size(), QSize(1068, 700));
    const mfx::layout::Rects expected = mfx::layout::AdjustControlsToWindowSize(1068, 700, w->designGeometry());
    for (const char* name : {"CanvasIdentifyRoots", "ScrollBarIdentifyRoots", "CanvasMotors", "ScrollBarSUSI",
                             "ListBoxMainLeft", "ListBottomBack", "GroupBoxM4RootWhatToRead",
                             "CheckBoxLabelReadMotorElements", "HinweisTextTimeOutWriteCV"}) {
        auto* c = w->findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(inWindow(c), expected.value(QLatin1String(name))) << name;
    }
    // The pass gives the same places a second time, whichever page is on view.
    const QRect box = inWindow(w->GroupBoxM4RootWhatToRead);
    w->showPage(mfx::Page::Timer);
    w->AdjustControlsToWindowSize();
    EXPECT_EQ(inWindow(w->GroupBoxM4RootWhatToRead), box);
}

}

// Captions longer than the design allows: the address label takes two lines inside its column,
// and the information page's buttons grow without covering the text field before them.
TEST_F(MfxFrame, LongCaptionsOfOtherLanguagesShowWhole)
{
    const qint64 language = settings().gLanguage;
    auto* info = w->area<IdentityPanel>();
    ASSERT_TRUE(info);
    w->showPage(mfx::Page::Info);
    const struct {
        qint64 language;
        bool wraps;
    } cases[] = {{4, true}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        appMenuCommands().SetLanguage(c.language);
        menus::relabel(w);
        QLabel* label = w->LabelMainAddr;
        EXPECT_EQ(label->wordWrap(), c.wraps) << c.language;
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << c.language;
        EXPECT_GE(label->x(), 0);
        EXPECT_LE(label->geometry().right(), 170);
        EXPECT_LT(label->geometry().bottom(), w->EditValueMainAddr->y());
        for (int r = 0; r <= 1; ++r) {
            QPushButton* read = info->PushButtonRootInfoReadCV[size_t(r)];
            QPushButton* write = info->PushButtonRootInfoWriteCV[size_t(r)];
            EXPECT_GE(read->width(), fittext::neededWidth(read)) << c.language << " " << read->text().toStdString();
            EXPECT_GE(write->width(), fittext::neededWidth(write)) << c.language;
            EXPECT_LT(info->EditFieldRootInfo[size_t(r)]->geometry().right(), read->x());
            EXPECT_LT(read->geometry().right(), write->x());
        }
    }
    appMenuCommands().SetLanguage(language);
    menus::relabel(w);
}

// The identify page's function-range label is as tall as its text at the default size, in every
// language; what stands under it in its box moves down and stays inside the box. A zoom moves and
// shortens none of them: a larger caption is drawn to fit the label.
TEST_F(MfxFrame, TheFunctionRangeLabelIsAsTallAsItsTextAndAZoomMovesNothingUnderIt)
{
    const qint64 language = settings().gLanguage;
    QLabel* label = w->StaticTextPrefixByte;
    QGroupBox* box = w->GroupBoxM4RootBlockbeschreibung;
    const std::vector<QWidget*> column = {label, w->PopupMenuPrefixByte, w->PushButtonM4RootBlockbeschreibung,
                                          w->ListboxM4RootBlockbeschreibung};
    QHash<qint64, std::vector<QRect>> atDefault;
    for (int raised : {0, 2, 4, 8}) {
        w->UnifiedCMMAction(caption("ViewZoomDefault"));
        for (int i = 0; i < raised; ++i)
            w->UnifiedCMMAction(caption("ViewZoomIn"));
        for (qint64 l : {0, 2, 1, 11}) {
            SCOPED_TRACE(testing::Message() << "raised " << raised << ", language " << l);
            appMenuCommands().SetLanguage(l);
            menus::relabel(w);
            w->showPage(mfx::Page::Info);
            w->showPage(mfx::Page::Identify);
            std::vector<QRect> places;
            for (QWidget* c : column)
                places.push_back(c->geometry());
            if (raised == 0) {
                EXPECT_GE(label->height(), label->fontMetrics().height());
                atDefault.insert(l, places);
            } else {
                EXPECT_EQ(places, atDefault.value(l));
            }
            EXPECT_LE(label->geometry().bottom(), w->PopupMenuPrefixByte->y());
            EXPECT_LT(w->PopupMenuPrefixByte->geometry().bottom(), w->PushButtonM4RootBlockbeschreibung->y());
            EXPECT_LT(w->PushButtonM4RootBlockbeschreibung->geometry().bottom(), w->ListboxM4RootBlockbeschreibung->y());
            EXPECT_LT(w->ListboxM4RootBlockbeschreibung->geometry().bottom(), box->height());
            EXPECT_EQ(label->y(), 42) << "it grows downwards only";
        }
    }
    appMenuCommands().SetLanguage(language);
    menus::relabel(w);
    w->UnifiedCMMAction(caption("ViewZoomDefault"));
}

// The status line holds the longest messages of the reads and writes in its lines, in its own
// size, and no button stands on it.
TEST_F(MfxFrame, TheStatusLineHoldsTheLongestMessages)
{
    QLabel* status = w->HinweisTextSchreibErfolg;
    for (const char* text : {"Error: Read-Failed 4005h: CV 12h, idx 1h", "Error: Write-Timeout 4005h: CV 1Ah, idx 12h",
                             "<-- enter the UID here", "No valid M4-address.",
                             "Error: read stopped, CV 0h cannot be requested"}) {
        w->core().statusText = QString::fromLatin1(text);
        w->core().statusIsError = true;
        w->Render();
        EXPECT_LE(status->heightForWidth(status->width()), status->height()) << text;
        EXPECT_EQ(status->font().pointSize(), WindowMfxProgramming::kStatusLinePoints) << text;
    }
    // The refusals of a write or read pressed while the window is at work, in every language.
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        for (const mfx::StatusText& s : {mfx::OtherDecoderAtWorkStatus(language, 0x4005, 0x4010), mfx::NoListToWriteStatus(language),
                                         mfx::NothingInRowsStatus(language)}) {
            w->core().statusText = s.text;
            w->core().statusIsError = true;
            w->Render();
            EXPECT_LE(status->heightForWidth(status->width()), status->height()) << s.text.toStdString();
            EXPECT_EQ(status->font().pointSize(), WindowMfxProgramming::kStatusLinePoints) << s.text.toStdString();
        }
    }
    for (QWidget* button : {static_cast<QWidget*>(w->BevelButtonHelp), static_cast<QWidget*>(w->BevelButtonRepeatGetCV),
                            static_cast<QWidget*>(w->PushButtonM4Cancel)})
        EXPECT_FALSE(status->geometry().intersects(button->geometry())) << button->objectName().toStdString();
    w->core().statusText.clear();
    w->Render();
    EXPECT_EQ(status->font().pointSize(), WindowMfxProgramming::kStatusLinePoints);
    // A zoom in and back out leaves it as it opened, with no text set in between.
    w->core().statusText = QStringLiteral("<-- enter the UID here");
    w->Render();
    const int lines = status->heightForWidth(status->width());
    for (const char* step : {"ViewZoomIn", "ViewZoomOut", "ViewZoomOut", "ViewZoomDefault"}) {
        w->UnifiedCMMAction(caption(step));
        EXPECT_EQ(status->font().pointSize(), WindowMfxProgramming::kStatusLinePoints) << step;
        EXPECT_EQ(status->heightForWidth(status->width()), lines) << step;
    }
}
