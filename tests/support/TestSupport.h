#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>
#include <ostream>
#include <functional>

// What the program would have shown in message boxes (and how often it beeped) since the last
// clearShown(); the test main routes App's hooks here so no test blocks on a modal box.
namespace testsupport {
QStringList& shownMessages();
int& beeps();
void clearShown();
// Deletes every table window and forgets their tables, as a test that opened files leaves them.
void closeTableWindows();

// Closes, when it goes, every window that appeared while it lived: for tests whose commands open
// windows as a side effect (the traffic log that channel activity opens, a table a command loads).
// A test that leaves a window open fails the run, since the window would carry its state into the
// next test.
class ClosesItsWindows {
public:
    ClosesItsWindows();
    ~ClosesItsWindows();
    ClosesItsWindows(const ClosesItsWindows&) = delete;
    ClosesItsWindows& operator=(const ClosesItsWindows&) = delete;
private:
    QList<QPointer<QWidget>> before_;
};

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

// Points fontconfig at tests/support/fonts.conf, which names only the fonts scripts/install-deps
// installs: text measures the same on every machine. Call before the Qt application exists.
void useTestFonts();

// Drives the test clock for its lifetime and puts the clock and the quitting flag back however
// the test ends.
struct SimulatedClock {
    SimulatedClock();
    ~SimulatedClock();
};

// Absolute path of a file under tests/fixtures.
QString fixturePath(const QString& relative);
// The genuine station files and captures are kept outside the repository: the folder named by
// TAVREL_SAMPLES, otherwise the one found beside the clone when the build was configured.
QString samplesDir();
// Absolute path of a file of that corpus.
QString samplePath(const QString& relative);
// Whether the corpus is there; tests that need it skip through SKIP_WITHOUT_SAMPLES().
bool haveSamples();

// Lets the event loop run (deferred deletes included) until `predicate` holds or `timeoutMs` has
// passed; returns whether it holds. Tests wait through this instead of QTRY_*, whose failures go
// to QtTest's log, which a GoogleTest run never reads.
bool waitUntil(const std::function<bool()>& predicate, int timeoutMs = 5000);
}

// For a test body: skips the test, saying where the corpus was looked for, when it is absent.
#define SKIP_WITHOUT_SAMPLES()                                                                     \
    if (!testsupport::haveSamples())                                                               \
    GTEST_SKIP() << "genuine sample corpus not found at " << testsupport::samplesDir().toStdString() \
                 << " (set TAVREL_SAMPLES to its folder)"

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
