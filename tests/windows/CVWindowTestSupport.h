#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "common/Settings.h"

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
        : saved(settings().gLanguage)
    {
        settings().gLanguage = language;
    }
    ~LanguageScope() { settings().gLanguage = saved; }

private:
    qint64 saved;
};
