#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <functional>
#include <string>

#include "CaptionCheck.h"
#include "RecordingChannel.h"
#include "TestSupport.h"
#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "controls/ContextualMenus.h"
#include "controls/ListBoxExt.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuRegistry.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "platform/SingleWindow.h"
#include "platform/TickClock.h"
#include "setup/WindowCS2SuchFenster.h"
#include "setup/WindowCalcCS2Hash.h"
#include "setup/WindowUDPSetup.h"
#include "shell/AppMenus.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"
#include "windows/calculators/WindowCV29.h"
#include "windows/calculators/WindowCVlongCalc.h"
#include "windows/calculators/WindowHexer.h"
#include "windows/devices/WindowCS2Specials.h"
#include "windows/help/HelpWindows.h"
#include "windows/help/WindowCVprogHelp.h"
#include "windows/help/WindowHelp.h"
#include "windows/json/JsonViewer.h"
#include "windows/json/WindowJSONtree.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"
#include "windows/recalc/WindowSheetValueRecalc.h"
#include "windows/sender/WindowDirectSending.h"
#include "windows/stopwatch/WindowStopWatch.h"
#include "windows/trafficlog/WindowEthernetProtocol.h"

inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << s.width() << "x" << s.height();
}

namespace {
// Every window of the program but the mfx window, open at once: the table editor over a loco file
// and over a track-diagram page (the address sheet opens from it), loco windows as they open,
// driving an mfx loco with every fuel row at its widest, and stopped, and the question a table
// with unsaved edits puts when it closes.
class EveryWindow {
public:
    EveryWindow()
    {
        savedLanguage_ = settings().gLanguage;
        if (WindowUDPSetup* setup = WindowUDPSetup::existing())
            savedInterface_ = {setup->PopupMenuUnit->currentIndex(), setup->PopupMenuProtocol->currentIndex(), ""};
        // Windows closed by earlier tests are gone before this one takes the single instances.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString file = dir_.filePath(QStringLiteral("lokomotive.cs2"));
        if (!QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")), file))
            return;
        WindowMetaInfos::InstallAsTableWindow();
        files().OpenFile(file);
        if (WindowMetaInfos::AllWindows().size() != 1)
            return;
        const QString page = dir_.filePath(QStringLiteral("gleisbildseite.cs2"));
        if (!QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/gleisbildseite.cs2")), page))
            return;
        files().OpenFile(page);
        if (WindowMetaInfos::AllWindows().size() != 2)
            return;
        trackPage = WindowMetaInfos::AllWindows().last();

        newLoco = loco::NeuesControlLocoFenster();
        driven = loco::NeuesControlLocoFenster();
        stopped = loco::NeuesControlLocoFenster();
        if (!newLoco || !driven || !stopped)
            return;
        driven->SetUID(0x7FFF);
        driven->SetSID(0xFFFF);
        driven->SetName(QStringLiteral("BR 01 1066"));
        driven->SetGo(false);
        for (int fuel = 0; fuel < 3; ++fuel) {
            driven->SetFuelCapacity(fuel, 0xFF, 1);
            driven->SetFuelCapacity(fuel, 0xFF, 2);
            driven->SetFuelActual(fuel, 255);
        }
        stopped->SetUID(0xC3FF);
        stopped->SetStop(false);

        help::ShowHelpAt(0);
        if (!timeSomeRuns())
            return;
        question.setObjectName(QStringLiteral("WindowYesNoCancel"));
        windows = {WindowMain::instance(),
                   WindowPreferences::instance(),
                   WindowUDPSetup::instance(),
                   WindowCS2SuchFenster::instance(),
                   WindowCalcCS2Hash::instance(),
                   WindowCV29::ShowWindow(),
                   WindowCVlongCalc::ShowWindow(),
                   WindowHexer::ShowWindow(),
                   WindowEthernetProtocol::instance(),
                   WindowHelp::Instance(),
                   WindowCVprogHelp::ShowWindow(),
                   WindowMetaInfos::AllWindows().first(),
                   keyboard::ShowSingleKeyboard(QStringLiteral("MM2")),
                   keyboard::FindSensorListWindow(0),
                   WindowStopWatch::instance(),
                   WindowCS2Specials::instance(),
                   WindowDirectSending::Instance(),
                   jsonviewer::ShowDocument(QStringLiteral("{\"a\": [1, 2.5]}"), QStringLiteral("a.json")),
                   &question,
                   newLoco.data(),
                   driven.data(),
                   stopped.data()};
        ready = true;
    }

    ~EveryWindow()
    {
        appMenuCommands().SetLanguage(savedLanguage_);
        if (WindowUDPSetup::existing())
            choose(savedInterface_);
        if (WindowSheetValueRecalc* sheet = WindowSheetValueRecalc::Existing())
            delete sheet;
        for (const QPointer<WindowControlLoco>& w : {newLoco, driven, stopped})
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget>& w : windows)
            if (w && w != &question)
                w->hide();
        testsupport::closeTableWindows();
        files().stationTableShownHook = nullptr;
        files().lokinfoRequestHook = nullptr;
        appMenus().canLoadLokinfo = nullptr;
    }

    // The set-up window shows other controls for each unit and protocol; the loop over the
    // languages checks it in each of them.
    struct Interface {
        int unit, protocol;
        const char* name;
    };
    static constexpr Interface kInterfaces[] = {{0, 0, "network, TCP"}, {0, 1, "network, UDP"}, {1, 0, "serial adapter"}};
    static void choose(const Interface& interface)
    {
        WindowUDPSetup* setup = WindowUDPSetup::instance();
        setup->PopupMenuUnit->setCurrentIndex(interface.unit);
        setup->PopupMenuProtocol->setCurrentIndex(interface.protocol);
    }

    // Takes `language` as the program does, with the question's texts in it, and shows them all.
    void speak(qint64 language)
    {
        appMenuCommands().SetLanguage(language);
        question.Setup(captions::text(QStringLiteral("metainfos"), QStringLiteral("SaveQuestion")).arg("x.cs2"),
                       captions::text(QStringLiteral("metainfos"), QStringLiteral("Save")),
                       captions::text(QStringLiteral("metainfos"), QStringLiteral("DontSave")),
                       phrases().LanguageStringCancel());
        for (const QPointer<QWidget>& w : windows) {
            if (!w)
                continue;
            menus::relabel(w);
            w->show();
        }
    }

    // The windows whose text the user can make larger, each with its command for one step up and
    // the way back to the size it had.
    struct Zoom {
        QPointer<QWidget> window;
        std::function<void()> larger;
        std::function<void()> back;
    };
    QList<Zoom> zooms() const
    {
        QList<Zoom> out;
        for (const QPointer<QWidget>& w : windows) {
            if (auto* table = qobject_cast<WindowMetaInfos*>(w.data()); table)
                out.append({w, [table] { menus::dispatch(table, QStringLiteral("ViewZoomIn")); },
                            [table] {
                                menus::dispatch(table, QStringLiteral("ViewZoomOut"));
                                menus::dispatch(table, QStringLiteral("ViewZoomOut"));
                            }});
            else if (auto* json = qobject_cast<WindowJSONtree*>(w.data()); json)
                out.append({w, [json] { menus::dispatch(json, QStringLiteral("ViewZoomIn")); },
                            [json] {
                                menus::dispatch(json, QStringLiteral("ViewZoomOut"));
                                menus::dispatch(json, QStringLiteral("ViewZoomOut"));
                            }});
            else if (auto* devices = qobject_cast<WindowCS2Specials*>(w.data()); devices)
                out.append({w, [devices] { devices->UnifiedCMMAction(ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomIn"))); },
                            [devices] { devices->UnifiedCMMAction(ContextualMenus::ApplicationMenuCaption(QStringLiteral("ViewZoomDefault"))); }});
            else if (auto* watch = qobject_cast<WindowStopWatch*>(w.data()); watch)
                out.append({w, [watch] { watch->SetListTextSize(watch->ListTextSize() + 1); },
                            [watch] { watch->SetListTextSize(watch->ListTextSize() - 2); }});
        }
        return out;
    }

    bool ready = false;
    QList<QPointer<QWidget>> windows;
    QPointer<WindowMetaInfos> trackPage;
    QPointer<WindowControlLoco> newLoco, driven, stopped;
    WindowYesNoCancel question;

private:
    // Rows in the stop watch's list, with cells as wide as a run gives them: runs in km/h, one in
    // mph, and one of more than ten hours; more than the list shows, so that its scroll bar takes
    // its part of the width.
    static bool timeSomeRuns()
    {
        testsupport::SimulatedClock clock;
        WindowStopWatch* watch = WindowStopWatch::instance();
        if (!watch)
            return false;
        watch->ListboxElapsedTimes->DeleteAllRows();
        watch->EditFieldScale->setText(QStringLiteral("87"));
        const struct {
            const char* distance;
            int unit;
            qint64 ticks;
        } runs[] = {{"1000", 0, 60}, {"100", 2, 300}, {"100", 1, 2250300}, {"1000", 0, 60}, {"1000", 0, 60}};
        for (const auto& run : runs) {
            watch->EditFieldDistance->setText(QLatin1String(run.distance));
            watch->PopupMenuDistance->setCurrentIndex(run.unit);
            watch->PushButtonStart->click();
            TickClock::advance(run.ticks);
            watch->PushButtonStop->click();
        }
        return watch->ListboxElapsedTimes->ListCount() == 5 && !watch->ListboxElapsedTimes->Cell(2, 2).isEmpty();
    }

    QTemporaryDir dir_;
    qint64 savedLanguage_ = 0;
    Interface savedInterface_{0, -1, ""};
};

// Checks `w` on every page of its tab panels, then shows the pages it had.
void expectNoFaults(QWidget* w, const std::string& where)
{
    const auto check = [w] { return testsupport::layoutFaults(w) + testsupport::cutHeadings(w) + testsupport::cutCells(w); };
    QStringList faults = check();
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(w))
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown)
                continue;
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (const QString& fault : check())
                faults << QStringLiteral("page %1: %2").arg(page).arg(fault);
        }
        tabs->setCurrentIndex(shown);
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << where << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
}
}  // namespace

// Every window, in every language the program speaks, at its default size and with its text made
// larger where the user can: no caption is cut off or shrunk, no line lost, no control drawn over
// another.
TEST(CaptionsFit, EveryWindowShowsEveryCaptionWholeInEveryLanguage)
{
    testsupport::ClosesItsWindows closesItsWindows;
    testsupport::RecordingChannel channel;
    EveryWindow every;
    ASSERT_TRUE(every.ready);

    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        const std::string inLanguage = "language " + std::to_string(language);
        every.speak(language);
        // The sheet takes the language each time the table opens it.
        ASSERT_TRUE(every.trackPage);
        ASSERT_TRUE(menus::dispatch(every.trackPage, QStringLiteral("EditRecalcSensorAddr")));
        const QPointer<WindowSheetValueRecalc> sheet = WindowSheetValueRecalc::Existing();
        ASSERT_TRUE(sheet);
        QCoreApplication::processEvents();
        for (const QPointer<QWidget>& w : every.windows) {
            ASSERT_TRUE(w);
            expectNoFaults(w, inLanguage);
        }
        for (const EveryWindow::Interface& interface : EveryWindow::kInterfaces) {
            EveryWindow::choose(interface);
            QCoreApplication::processEvents();
            expectNoFaults(WindowUDPSetup::instance(), inLanguage + ", " + interface.name);
        }
        // Its title follows the kind of address chosen.
        for (int kind : {0, 1}) {
            ASSERT_TRUE(sheet);
            sheet->PopupMenuAddressTyp->setCurrentIndex(kind);
            QCoreApplication::processEvents();
            expectNoFaults(sheet, inLanguage + ", addresses " + std::to_string(kind));
        }
        for (const EveryWindow::Zoom& zoom : every.zooms()) {
            zoom.larger();
            zoom.larger();
            QCoreApplication::processEvents();
            ASSERT_TRUE(zoom.window);
            expectNoFaults(zoom.window, inLanguage + ", text two sizes larger");
            zoom.back();
        }
    }
}

// Windows relabel themselves each time they come to the front; that must not make them grow, or
// after a few activations the user could no longer make them narrower.
TEST(CaptionsFit, ActivatingAWindowAgainLeavesItsSize)
{
    testsupport::ClosesItsWindows closesItsWindows;
    testsupport::RecordingChannel channel;
    EveryWindow every;
    ASSERT_TRUE(every.ready);
    every.speak(1);
    auto activate = [](QWidget* w) {
        w->activateWindow();
        return testsupport::waitUntil([w] { return w->isActiveWindow(); });
    };
    struct Sizes {
        QSize size, minimum;
    };
    QList<Sizes> before;
    for (const QPointer<QWidget>& w : every.windows) {
        ASSERT_TRUE(activate(w)) << w->objectName().toStdString();
        before.append({w->size(), w->minimumSize()});
    }
    for (int round = 0; round < 5; ++round) {
        for (const QPointer<QWidget>& w : every.windows) {
            ASSERT_TRUE(w);
            ASSERT_TRUE(activate(w)) << w->objectName().toStdString();
        }
        // A language switch relabels every window too.
        every.speak(1);
    }
    for (int i = 0; i < every.windows.size(); ++i) {
        QWidget* w = every.windows[i];
        EXPECT_EQ(w->size(), before[i].size) << w->objectName().toStdString();
        EXPECT_EQ(w->minimumSize(), before[i].minimum) << w->objectName().toStdString();
    }
}

// Two controls of almost no width drawn at one place: widening one moves the other along once,
// and never back (it used to push them to and fro without end).
TEST(CaptionsFit, ControlsAtOnePlaceAreSetApartOnce)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Device id:"), &window);
    label->setGeometry(10, 10, 1, 20);
    auto* button = new QPushButton(QStringLiteral("Stop"), &window);
    button->setGeometry(10, 10, 1, 20);
    window.resize(40, 40);
    fittext::fitToText(&window);
    EXPECT_GE(label->width(), fittext::neededWidth(label));
    EXPECT_GE(button->width(), fittext::neededWidth(button));
    EXPECT_FALSE(label->geometry().intersects(button->geometry()));
}

// A window placed by hand, fitted to a long caption and then to a short one again: the label, the
// field it pushed and the window are back at their laid-out places and sizes. A width the user
// chose in between, and a place the window gave a control itself, are kept.
TEST(CaptionsFit, FittingAgainStartsFromTheLaidOutPlaces)
{
    const QString shortCaption = QStringLiteral("Unit:");
    const QString longCaption = QStringLiteral("The device that is connected to this computer:");
    QWidget window;
    auto* label = new QLabel(shortCaption, &window);
    label->setGeometry(10, 10, 60, 20);
    auto* field = new QLineEdit(&window);
    field->setGeometry(80, 10, 100, 20);
    window.setMinimumSize(64, 64);
    window.resize(200, 100);
    fittext::fitToText(&window);
    ASSERT_EQ(window.width(), 200);

    label->setText(longCaption);
    fittext::fitToText(&window);
    EXPECT_GE(label->width(), fittext::neededWidth(label));
    EXPECT_GT(field->x(), label->geometry().right());
    EXPECT_GT(window.width(), field->geometry().right());
    EXPECT_GT(window.minimumWidth(), field->geometry().right());
    label->setText(shortCaption);
    fittext::fitToText(&window);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 60, 20));
    EXPECT_EQ(field->geometry(), QRect(80, 10, 100, 20));
    EXPECT_EQ(window.size(), QSize(200, 100));
    EXPECT_EQ(window.minimumSize(), QSize(64, 64));

    label->setText(longCaption);
    fittext::fitToText(&window);
    window.resize(window.width() + 50, 120);
    const QSize chosen = window.size();
    field->move(field->x(), 40);
    const QRect moved = field->geometry();
    label->setText(shortCaption);
    fittext::fitToText(&window);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 60, 20));
    EXPECT_EQ(field->geometry(), moved);
    EXPECT_EQ(window.size(), chosen);
    EXPECT_EQ(window.minimumSize(), QSize(64, 64));
}

// Relabelling follows the language both ways: after every other language and back in English,
// each window has the size and minimum size it first had in English, so the user can make it
// narrow again.
TEST(CaptionsFit, BackInEnglishEveryWindowHasItsFirstSize)
{
    testsupport::ClosesItsWindows closesItsWindows;
    testsupport::RecordingChannel channel;
    EveryWindow every;
    ASSERT_TRUE(every.ready);
    struct Sizes {
        QSize size, minimum;
    };
    every.speak(0);
    QList<Sizes> english;
    for (const QPointer<QWidget>& w : every.windows)
        english.append({w->size(), w->minimumSize()});
    for (qint64 language : {2, 1, 3, 4, 5, 6, 7, 8, 9, 11})
        every.speak(language);
    every.speak(0);
    for (int i = 0; i < every.windows.size(); ++i) {
        QWidget* w = every.windows[i];
        ASSERT_TRUE(w);
        EXPECT_EQ(w->size(), english[i].size) << w->objectName().toStdString();
        EXPECT_EQ(w->minimumSize(), english[i].minimum) << w->objectName().toStdString();
    }
}

// A language switch leaves every window as the user put it: a minimised window stays minimised,
// at its size, and takes the new language's size when it is shown normal again; a maximised one
// stays maximised, a hidden one hidden. The switches go through the language items, as the user
// chooses them; between them German and Italian make every window that refits itself change its
// size.
TEST(CaptionsFit, ALanguageSwitchKeepsEveryWindowMinimisedMaximisedOrHidden)
{
    testsupport::ClosesItsWindows closesItsWindows;
    testsupport::RecordingChannel channel;
    EveryWindow every;
    ASSERT_TRUE(every.ready);
    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("CommunicateCS2MfxCVProg")));
    every.windows.append(SingleWindow<WindowMfxProgramming>::existing());
    every.windows.removeAll(QPointer<QWidget>(&every.question));
    const auto sizes = [&every] {
        QList<QSize> out;
        for (const QPointer<QWidget>& w : every.windows)
            out.append(w ? w->size() : QSize());
        return out;
    };
    const auto name = [](const QWidget* w) { return w->objectName().toStdString(); };
    const auto minimisedThrough = [&every, &name](const char* item, const QList<QSize>& before,
                                                  const QList<QSize>& after) {
        SCOPED_TRACE(item);
        for (const QPointer<QWidget>& w : every.windows)
            w->showMinimized();
        ASSERT_TRUE(menus::dispatch(nullptr, QLatin1String(item)));
        for (int i = 0; i < every.windows.size(); ++i) {
            QWidget* w = every.windows[i];
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isMinimized()) << name(w);
            EXPECT_TRUE(w->isVisible()) << name(w);
            EXPECT_EQ(w->size(), before[i]) << name(w);
        }
        for (int i = 0; i < every.windows.size(); ++i) {
            QWidget* w = every.windows[i];
            w->showNormal();
            EXPECT_EQ(w->size(), after[i]) << name(w);
        }
    };
    every.speak(0);
    const QList<QSize> english = sizes();
    for (const auto& [language, item] : {std::pair{2, "HelpLanguageGerman"}, std::pair{3, "HelpLanguageItalian"}}) {
        every.speak(language);
        const QList<QSize> other = sizes();
        every.speak(0);
        ASSERT_EQ(sizes(), english);
        minimisedThrough(item, english, other);
        minimisedThrough("HelpLanguageEnglish", other, english);
    }

    QList<QWidget*> resizable;
    for (const QPointer<QWidget>& w : every.windows)
        if (w->minimumSize() != w->maximumSize())
            resizable.append(w);
    for (QWidget* w : resizable)
        w->showMaximized();
    for (const char* item : {"HelpLanguageGerman", "HelpLanguageEnglish"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(menus::dispatch(nullptr, QLatin1String(item)));
        for (QWidget* w : resizable)
            EXPECT_TRUE(w->isMaximized()) << name(w);
    }
    for (QWidget* w : resizable)
        w->showNormal();

    for (const QPointer<QWidget>& w : every.windows)
        w->hide();
    ASSERT_TRUE(menus::dispatch(nullptr, QStringLiteral("HelpLanguageGerman")));
    for (const QPointer<QWidget>& w : every.windows)
        EXPECT_TRUE(w->isHidden()) << name(w);
}

// A check box laid out across the window's right edge, its box wide enough for its caption: the
// window grows to the caption's end, and back when the caption is short again. A control laid
// out wholly beyond the edge, to be widened into view, stays out of view.
TEST(CaptionsFit, ACaptionAcrossTheWindowsEdgeBringsTheEdgeOut)
{
    QWidget window;
    auto* box = new QCheckBox(QStringLiteral("send a command after initialisation"), &window);
    box->setGeometry(120, 10, 400, 20);
    // Laid out beyond the edge, and on the check box's line, so that its caption pushes it along.
    auto* beyond = new QLineEdit(&window);
    beyond->setGeometry(210, 10, 100, 22);
    window.resize(200, 80);
    fittext::fitToText(&window);
    EXPECT_EQ(box->geometry(), QRect(120, 10, 400, 20));
    EXPECT_GE(window.width(), box->x() + box->sizeHint().width());
    EXPECT_LE(window.width(), beyond->x());
    EXPECT_TRUE(testsupport::clippedCaptions(&window).isEmpty()) << testsupport::clippedCaptions(&window).join('\n').toStdString();

    box->setText(QStringLiteral("Boot"));
    fittext::fitToText(&window);
    EXPECT_EQ(window.width(), 200);
    EXPECT_EQ(beyond->geometry(), QRect(210, 10, 100, 22));
}
