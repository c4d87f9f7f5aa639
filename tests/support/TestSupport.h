#pragma once
#include <QString>
#include <QStringList>
#include <ostream>
#include <functional>

// What the program would have shown in message boxes (and how often it beeped) since the last
// clearShown(); the test main routes App's hooks here so no test blocks on a modal box.
namespace testsupport {
QStringList& shownMessages();
int& beeps();
void clearShown();

// A missing caption table or key is a warning in the program and a failure in the tests, except
// while one of these lives: for tests that ask for a missing one on purpose.
class AllowCaptionWarnings {
public:
    AllowCaptionWarnings();
    ~AllowCaptionWarnings();
    AllowCaptionWarnings(const AllowCaptionWarnings&) = delete;
    AllowCaptionWarnings& operator=(const AllowCaptionWarnings&) = delete;
    static bool active();
};

// Absolute path of a file under tests/fixtures.
QString fixturePath(const QString& relative);
// Absolute path of a sample under tests/fixtures/samples.
QString samplePath(const QString& relative);

// Lets the event loop run (deferred deletes included) until `predicate` holds or `timeoutMs` has
// passed; returns whether it holds. Tests wait through this instead of QTRY_*, whose failures go
// to QtTest's log, which a GoogleTest run never reads.
bool waitUntil(const std::function<bool()>& predicate, int timeoutMs = 5000);
}

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
