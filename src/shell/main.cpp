#include <QApplication>
#include <QFileInfo>

#include "common/Settings.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/WindowMain.h"

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    App application;
    InstallAreas(application);
    // The files named on the command line are opened once the start-up is done.
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        settings().gCommandLineFile = QFileInfo(args.at(1)).absoluteFilePath();
    for (qsizetype i = 2; i < args.size(); ++i)
        settings().gCommandLineMoreFiles << QFileInfo(args.at(i)).absoluteFilePath();
    application.Event_Open();
    WindowMain::instance()->show();
    const int rc = QApplication::exec();
    application.Event_Close();
    return rc;
}
