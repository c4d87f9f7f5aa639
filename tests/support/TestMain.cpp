#include <QApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>

#include "TestSupport.h"
#include "app/App.h"
#include "app/Areas.h"

// Every test executable starts the same way: an offscreen Qt application, the application
// object, and hooks that collect messages instead of showing modal boxes.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication qapp(argc, argv);
    App application;
    InstallAreas(application);
    application.messageHook = [](const QString& text) { testsupport::shownMessages().append(text); };
    application.beepHook = [] { ++testsupport::beeps(); };
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
