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
    for (qsizetype i = 1; i < args.size(); ++i)
        settings().gCommandLineFiles << QFileInfo(args.at(i)).absoluteFilePath();
    application.Event_Open();
    WindowMain::instance()->show();
    const int rc = QApplication::exec();
    application.Event_Close();
    return rc;
}
