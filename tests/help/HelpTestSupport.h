#pragma once
#include <QCoreApplication>
#include <QEvent>

#include "common/Settings.h"
#include "shell/AppMenus.h"
#include "windows/help/WindowCVprogHelp.h"
#include "windows/help/WindowHelp.h"

// Switches the language the way the Help menu does (menus relabelled, open windows too) and
// switches back at the end of the scope.
class MenuLanguage {
public:
    explicit MenuLanguage(qint64 language) : saved_(settings().gLanguage) { appMenuCommands().SetLanguage(language); }
    ~MenuLanguage() { appMenuCommands().SetLanguage(saved_); }

private:
    qint64 saved_;
};

// Closes both help windows as the user does and lets the deferred deletion run, so that every
// test starts without one.
inline void closeHelpWindows()
{
    if (WindowHelp::exists())
        WindowHelp::Instance()->close();
    if (WindowCVprogHelp::exists())
        WindowCVprogHelp::Instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
