#include "app/App.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/TickClock.h"

void AppHelpers::Beep()
{
    if (beepHook)
        beepHook();
    else
        QApplication::beep();
}

void AppHelpers::ShowMessage(const QString& text)
{
    if (messageHook) {
        messageHook(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, app().gAppName, text, QMessageBox::Ok);
    box.exec();
}

void AppHelpers::ErrorMsgBox(const QString& text)
{
    Beep();
    ShowMessage(text);
}

void AppHelpers::gmWaitTicks(qint64 n)
{
    TickClock::waitTicks(n);
}

void AppHelpers::gmWaitMilliseconds(qint64 ms)
{
    TickClock::waitMilliseconds(ms);
}
