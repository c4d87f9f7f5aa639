#include <QApplication>
#include <QSet>
#include <QStandardPaths>
#include <QWidget>
#include <gmock/gmock.h>
#include <iostream>

#include "TestSupport.h"
#include "app/AppHelpers.h"
#include "app/Settings.h"
#include "app/YesNoCancelDialog.h"
#include "channels/AppConnection.h"
#include "menus/AppMenuBar.h"
#include "setup/WindowCS2SuchFenster.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/WindowMain.h"
#include "stationfiles/AppFiles.h"
#include "stationfiles/WindowMetaInfos.h"

namespace {

// The hooks as the composition root and the test main leave them; every test starts from these.
struct Hooks {
    App& a;
    decltype(AppHelpers::messageHook) messageHook = a.messageHook;
    decltype(AppHelpers::beepHook) beepHook = a.beepHook;
    decltype(AppHelpers::clipboardSetHook) clipboardSetHook = a.clipboardSetHook;
    decltype(AppHelpers::clipboardTextHook) clipboardTextHook = a.clipboardTextHook;
    decltype(AppFiles::stationTableShownHook) stationTableShownHook = files().stationTableShownHook;
    decltype(AppFiles::jsonViewerHook) jsonViewerHook = files().jsonViewerHook;
    decltype(AppFiles::recentFileHook) recentFileHook = files().recentFileHook;
    decltype(AppFiles::trafficLogHook) trafficLogHook = files().trafficLogHook;
    decltype(AppFiles::openFileDialogHook) openFileDialogHook = files().openFileDialogHook;
    decltype(AppFiles::openFolderDialogHook) openFolderDialogHook = files().openFolderDialogHook;
    decltype(AppFiles::saveAsDialogHook) saveAsDialogHook = files().saveAsDialogHook;
    decltype(AppFiles::replaceUnsavedHook) replaceUnsavedHook = files().replaceUnsavedHook;
    decltype(AppFiles::lokinfoRequestHook) lokinfoRequestHook = files().lokinfoRequestHook;
    decltype(AppConnection::responseToDataAvailableHook) responseToDataAvailableHook = a.responseToDataAvailableHook;
    decltype(AppConnection::findSensorListWindowHook) findSensorListWindowHook = a.findSensorListWindowHook;
    decltype(AppMenuBar::canLoadLokinfo) canLoadLokinfo = a.canLoadLokinfo;
    decltype(WindowMain::quitHook) quitHook = WindowMain::quitHook;
    decltype(WindowYesNoCancel::answerHook) answerHook = WindowYesNoCancel::answerHook;
    decltype(WindowCS2SuchFenster::probeUrlHook) probeUrlHook = WindowCS2SuchFenster::probeUrlHook;

    void restore() const
    {
        a.messageHook = messageHook;
        a.beepHook = beepHook;
        a.clipboardSetHook = clipboardSetHook;
        a.clipboardTextHook = clipboardTextHook;
        files().stationTableShownHook = stationTableShownHook;
        files().jsonViewerHook = jsonViewerHook;
        files().recentFileHook = recentFileHook;
        files().trafficLogHook = trafficLogHook;
        files().openFileDialogHook = openFileDialogHook;
        files().openFolderDialogHook = openFolderDialogHook;
        files().saveAsDialogHook = saveAsDialogHook;
        files().replaceUnsavedHook = replaceUnsavedHook;
        files().lokinfoRequestHook = lokinfoRequestHook;
        a.responseToDataAvailableHook = responseToDataAvailableHook;
        a.findSensorListWindowHook = findSensorListWindowHook;
        a.canLoadLokinfo = canLoadLokinfo;
        WindowMain::quitHook = quitHook;
        WindowYesNoCancel::answerHook = answerHook;
        WindowCS2SuchFenster::probeUrlHook = probeUrlHook;
    }
};

// A missing caption table or key fails the test that asked for it.
QtMessageHandler gDefaultHandler = nullptr;
void failOnCaptionWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("caption table"))
        && !testsupport::AllowCaptionWarnings::active())
        ADD_FAILURE() << message.toStdString();
    gDefaultHandler(type, context, message);
}

QSet<QWidget*> topLevelWindows()
{
    QSet<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && !w->inherits("QMenu"))
            windows.insert(w);
    return windows;
}

// After every test: the settings and hooks are as the test found them, and every window the test
// made is gone. A window left over would carry one test's state into the next; it is named on the
// error output and deleted, and the run fails (a listener cannot fail the test itself: its result
// is final by then).
class AreaStateListener : public ::testing::EmptyTestEventListener {
public:
    explicit AreaStateListener(App& a) : hooks_{a}, app_(a) {}
private:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        settings_ = app_;
        windows_ = topLevelWindows();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        static_cast<AppSettings&>(app_) = settings_;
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
    App& app_;
    AppSettings settings_;
    QSet<QWidget*> windows_;
};
}

// Every test executable starts the same way: an offscreen Qt application, the application
// object with every area installed, and hooks that collect messages instead of showing modal boxes.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::useTestFonts();
    QStandardPaths::setTestModeEnabled(true);
    gDefaultHandler = qInstallMessageHandler(failOnCaptionWarnings);
    QApplication qapp(argc, argv);
    App application;
    InstallAreas(application);
    helpers().messageHook = [](const QString& text) { testsupport::shownMessages().append(text); };
    helpers().beepHook = [] { ++testsupport::beeps(); };
    ::testing::InitGoogleMock(&argc, argv);
    auto* listener = new AreaStateListener(application);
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
