#pragma once
#include "common/Settings.h"

// Sets the interface language for one test and restores it afterwards.
class LanguageScope {
public:
    explicit LanguageScope(qint64 language) : mPrevious(settings().gLanguage) { settings().gLanguage = language; }
    ~LanguageScope() { settings().gLanguage = mPrevious; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    qint64 mPrevious;
};

// Sets the diagnostic mode for one test and restores it afterwards.
class DebuggingScope {
public:
    explicit DebuggingScope(bool on) : mPrevious(settings().gDebugging) { settings().gDebugging = on; }
    ~DebuggingScope() { settings().gDebugging = mPrevious; }
    DebuggingScope(const DebuggingScope&) = delete;
    DebuggingScope& operator=(const DebuggingScope&) = delete;

private:
    bool mPrevious;
};
