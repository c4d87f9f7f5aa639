#pragma once
#include "shell/App.h"

// Sets the interface language for one test and restores it afterwards.
class LanguageScope {
public:
    explicit LanguageScope(qint64 language) : mPrevious(app().gLanguage) { app().gLanguage = language; }
    ~LanguageScope() { app().gLanguage = mPrevious; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    qint64 mPrevious;
};

// Sets the diagnostic mode for one test and restores it afterwards.
class DebuggingScope {
public:
    explicit DebuggingScope(bool on) : mPrevious(app().gDebugging) { app().gDebugging = on; }
    ~DebuggingScope() { app().gDebugging = mPrevious; }
    DebuggingScope(const DebuggingScope&) = delete;
    DebuggingScope& operator=(const DebuggingScope&) = delete;

private:
    bool mPrevious;
};
