#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

#include "RecordingChannel.h"
#include "CaptionCheck.h"
#include "TestSupport.h"
#include "app/App.h"
#include "app/Captions.h"
#include "app/FitToText.h"
#include "app/WindowMain.h"
#include "app/WindowPreferences.h"
#include "app/YesNoCancelDialog.h"
#include "channels/WindowEthernetProtocol.h"
#include "menus/MenuRegistry.h"
#include "setup/WindowCS2SuchFenster.h"
#include "setup/WindowCalcCS2Hash.h"
#include "setup/WindowUDPSetup.h"
#include "stationfiles/WindowMetaInfos.h"
#include "windows/calculators/WindowCV29.h"
#include "windows/calculators/WindowCVlongCalc.h"
#include "windows/calculators/WindowHexer.h"
#include "windows/help/HelpWindows.h"
#include "windows/help/WindowCVprogHelp.h"
#include "windows/help/WindowHelp.h"
#include "windows/devices/WindowCS2Specials.h"
#include "windows/json/JsonViewer.h"
#include "windows/json/WindowJSONtree.h"
#include "windows/keyboard/KeyboardWindows.h"
#include "windows/keyboard/WindowKeyboard.h"
#include "windows/loco/LocoWindows.h"
#include "windows/loco/WindowControlLoco.h"
#include "windows/recalc/WindowSheetValueRecalc.h"
#include "windows/sender/WindowDirectSending.h"
#include "windows/stopwatch/WindowStopWatch.h"

// Every window, in every language the program speaks: no caption is cut off.
TEST(CaptionsFit, EveryWindowShowsEveryCaptionWholeInEveryLanguage)
{
    testsupport::ClosesItsWindows closesItsWindows;
    const qint64 savedLanguage = app().gLanguage;
    // Windows closed by earlier tests are gone before this one takes the single instances.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lokomotive.cs2"));
    ASSERT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/metainfos-loks.cs2")), file));
    WindowMetaInfos::InstallAsTableWindow();
    app().OpenFile(file);
    ASSERT_FALSE(WindowMetaInfos::AllWindows().isEmpty());

    // The address sheet opens over a track-diagram page.
    const QString page = dir.filePath(QStringLiteral("gleisbildseite.cs2"));
    ASSERT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("stationfiles/gleisbildseite.cs2")), page));
    app().OpenFile(page);
    ASSERT_EQ(WindowMetaInfos::AllWindows().size(), 2);
    const QPointer<WindowMetaInfos> trackPage = WindowMetaInfos::AllWindows().last();

    // A loco window as it opens, one driving an mfx loco with every fuel row at its widest, and
    // one stopped.
    testsupport::RecordingChannel channel;
    const QPointer<WindowControlLoco> newLoco = loco::NeuesControlLocoFenster();
    const QPointer<WindowControlLoco> driven = loco::NeuesControlLocoFenster();
    ASSERT_TRUE(newLoco && driven);
    driven->SetUID(0x7FFF);
    driven->SetSID(0xFFFF);
    driven->SetName(QStringLiteral("BR 01 1066"));
    driven->SetGo(false);
    for (int fuel = 0; fuel < 3; ++fuel) {
        driven->SetFuelCapacity(fuel, 0xFF, 1);
        driven->SetFuelCapacity(fuel, 0xFF, 2);
        driven->SetFuelActual(fuel, 255);
    }
    const QPointer<WindowControlLoco> stopped = loco::NeuesControlLocoFenster();
    ASSERT_TRUE(stopped);
    stopped->SetUID(0xC3FF);
    stopped->SetStop(false);

    help::ShowHelpAt(0);
    WindowYesNoCancel question;
    question.setObjectName(QStringLiteral("WindowYesNoCancel"));
    QList<QPointer<QWidget>> windows{WindowMain::instance(),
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

    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        app().SetLanguage(language);
        // The question a table with unsaved edits puts when it closes.
        question.Setup(captions::text(QStringLiteral("metainfos"), QStringLiteral("SaveQuestion")) + " \"x.cs2\"?",
                       captions::text(QStringLiteral("metainfos"), QStringLiteral("Save")),
                       captions::text(QStringLiteral("metainfos"), QStringLiteral("DontSave")),
                       app().LanguageStringCancel());
        for (const QPointer<QWidget>& w : windows) {
            ASSERT_TRUE(w);
            menus::relabel(w);
            w->show();
        }
        // The sheet takes the language each time the table opens it.
        ASSERT_TRUE(trackPage);
        ASSERT_TRUE(menus::dispatch(trackPage, QStringLiteral("EditRecalcSensorAddr")));
        const QPointer<WindowSheetValueRecalc> sheet = WindowSheetValueRecalc::Existing();
        ASSERT_TRUE(sheet);
        QCoreApplication::processEvents();
        for (const QPointer<QWidget>& w : windows) {
            ASSERT_TRUE(w);
            const QStringList clipped = testsupport::clippedCaptions(w);
            EXPECT_TRUE(clipped.isEmpty()) << "language " << language << ":\n"
                                           << clipped.join(QLatin1Char('\n')).toStdString();
        }
        // Its title follows the kind of address chosen.
        for (int kind : {0, 1}) {
            ASSERT_TRUE(sheet);
            sheet->PopupMenuAddressTyp->setCurrentIndex(kind);
            QCoreApplication::processEvents();
            const QStringList clipped = testsupport::clippedCaptions(sheet);
            EXPECT_TRUE(clipped.isEmpty()) << "language " << language << ", addresses " << kind << ":\n"
                                           << clipped.join(QLatin1Char('\n')).toStdString();
        }
    }

    app().SetLanguage(savedLanguage);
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
    app().stationTableShownHook = nullptr;
    app().lokinfoRequestHook = nullptr;
    app().canLoadLokinfo = nullptr;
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
