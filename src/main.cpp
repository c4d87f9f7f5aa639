/*
 * Creates QApplication before the App object, then runs the event loop between opening and closing
 * it.
 */
#include <QApplication>

#include "app/App.h"

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    App application;
    application.Event_Open();
    const int rc = QApplication::exec();
    application.Event_Close();
    return rc;
}
