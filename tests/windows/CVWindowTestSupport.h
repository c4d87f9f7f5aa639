#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "shell/App.h"

// Closes a calculator the way the user does and lets the deferred deletion run, so that the next
// test starts from a window that does not exist.
template <typename W>
void closeCalculator()
{
    if (W* w = W::Instance())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sets the language for the lifetime of the object and restores the previous one.
class LanguageScope {
public:
    explicit LanguageScope(qint64 language)
        : saved(app().gLanguage)
    {
        app().gLanguage = language;
    }
    ~LanguageScope() { app().gLanguage = saved; }

private:
    qint64 saved;
};
