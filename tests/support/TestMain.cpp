#include <QApplication>
#include <QSet>
#include <QStandardPaths>
#include <QWidget>
#include <gmock/gmock.h>
#include <iostream>

#include "TestSupport.h"
#include "channels/PingList.h"
#include "channels/StationConnection.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"
#include "menus/AppMenuBar.h"
#include "platform/ToolkitTexts.h"
#include "setup/WindowCS2SuchFenster.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/WindowMain.h"
#include "stationfiles/StationFiles.h"
#include "stationfiles/WindowMetaInfos.h"

namespace {

// The hooks as the composition root and the test main leave them; every test starts from these.
struct Hooks {
    decltype(AppHelpers::messageHook) messageHook = helpers().messageHook;
    decltype(AppHelpers::beepHook) beepHook = helpers().beepHook;
    decltype(AppHelpers::clipboardSetHook) clipboardSetHook = helpers().clipboardSetHook;
    decltype(AppHelpers::clipboardTextHook) clipboardTextHook = helpers().clipboardTextHook;
    decltype(StationFiles::stationTableShownHook) stationTableShownHook = files().stationTableShownHook;
    decltype(StationFiles::jsonViewerHook) jsonViewerHook = files().jsonViewerHook;
    decltype(StationFiles::recentFileHook) recentFileHook = files().recentFileHook;
    decltype(StationFiles::trafficLogHook) trafficLogHook = files().trafficLogHook;
    decltype(StationFiles::openFileDialogHook) openFileDialogHook = files().openFileDialogHook;
    decltype(StationFiles::openFolderDialogHook) openFolderDialogHook = files().openFolderDialogHook;
    decltype(StationFiles::saveAsDialogHook) saveAsDialogHook = files().saveAsDialogHook;
    decltype(StationFiles::replaceUnsavedHook) replaceUnsavedHook = files().replaceUnsavedHook;
    decltype(StationFiles::lokinfoRequestHook) lokinfoRequestHook = files().lokinfoRequestHook;
    decltype(StationConnection::responseToDataAvailableHook) responseToDataAvailableHook = connection().responseToDataAvailableHook;
    decltype(StationConnection::findSensorListWindowHook) findSensorListWindowHook = connection().findSensorListWindowHook;
    decltype(AppMenuBar::canLoadLokinfo) canLoadLokinfo = appMenus().canLoadLokinfo;
    decltype(WindowMain::quitHook) quitHook = WindowMain::quitHook;
    decltype(WindowYesNoCancel::answerHook) answerHook = WindowYesNoCancel::answerHook;
    decltype(WindowCS2SuchFenster::probeUrlHook) probeUrlHook = WindowCS2SuchFenster::probeUrlHook;

    void restore() const
    {
        helpers().messageHook = messageHook;
        helpers().beepHook = beepHook;
        helpers().clipboardSetHook = clipboardSetHook;
        helpers().clipboardTextHook = clipboardTextHook;
        files().stationTableShownHook = stationTableShownHook;
        files().jsonViewerHook = jsonViewerHook;
        files().recentFileHook = recentFileHook;
        files().trafficLogHook = trafficLogHook;
        files().openFileDialogHook = openFileDialogHook;
        files().openFolderDialogHook = openFolderDialogHook;
        files().saveAsDialogHook = saveAsDialogHook;
        files().replaceUnsavedHook = replaceUnsavedHook;
        files().lokinfoRequestHook = lokinfoRequestHook;
        connection().responseToDataAvailableHook = responseToDataAvailableHook;
        connection().findSensorListWindowHook = findSensorListWindowHook;
        appMenus().canLoadLokinfo = canLoadLokinfo;
        WindowMain::quitHook = quitHook;
        WindowYesNoCancel::answerHook = answerHook;
        WindowCS2SuchFenster::probeUrlHook = probeUrlHook;
    }
};

QSet<QWidget*> topLevelWindows()
{
    QSet<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && !w->inherits("QMenu"))
            windows.insert(w);
    return windows;
}

// After every test: the settings, the toolkit's language, the ping list and the hooks are as the
// test found them (a device left without its id would be asked for it at the next connection),
// and every window the test made is gone. A window left over would carry one test's state into
// the next; it is named on the error output and deleted, and the run fails (a listener cannot
// fail the test itself: its result is final by then).
class AreaStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        settings_ = settings();
        toolkitTexts_ = toolkittexts::inForce();
        pingRows_ = pingList().gPingResults;
        windows_ = topLevelWindows();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        settings() = settings_;
        toolkittexts::use(toolkitTexts_);
        pingList().gPingResults = pingRows_;
        hooks_.restore();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QSet<QWidget*> left = topLevelWindows() - windows_;
        for (QWidget* w : left) {
            std::cerr << test.test_suite_name() << '.' << test.name() << " leaves a window open: "
                      << w->metaObject()->className() << " \"" << w->windowTitle().toStdString() << "\"\n";
            delete w;
        }
        if (!left.isEmpty())
            leavers.append(QString::fromLatin1(test.test_suite_name()) + QLatin1Char('.') +
                           QString::fromLatin1(test.name()));
    }

public:
    QStringList leavers;

private:
    Hooks hooks_;
    AppSettings settings_;
    QString toolkitTexts_;
    QVector<PingList::PingRow> pingRows_;
    QSet<QWidget*> windows_;
};
}

// Every test executable starts the same way: an offscreen Qt application, the application
// object with every area installed, and hooks that collect messages instead of showing modal boxes.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", testsupport::offscreenPlatform());
    testsupport::useTestFonts();
    QStandardPaths::setTestModeEnabled(true);
    testsupport::failOnCaptionWarnings();
    QApplication qapp(argc, argv);
    App application;
    InstallAreas(application);
    helpers().messageHook = [](const QString& text) { testsupport::shownMessages().append(text); };
    helpers().beepHook = [] { ++testsupport::beeps(); };
    ::testing::InitGoogleMock(&argc, argv);
    auto* listener = new AreaStateListener;
    ::testing::UnitTest::GetInstance()->listeners().Append(listener);
    const int rc = RUN_ALL_TESTS();
    if (rc == 0 && !listener->leavers.isEmpty()) {
        std::cerr << "FAILED: " << listener->leavers.size()
                  << " test(s) left a window open (close it, e.g. through testsupport::ClosesItsWindows):\n";
        for (const QString& name : listener->leavers)
            std::cerr << "  " << name.toStdString() << '\n';
        return 1;
    }
    return rc;
}
