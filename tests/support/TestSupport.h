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
