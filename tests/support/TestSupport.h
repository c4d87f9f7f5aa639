#pragma once
#include <QString>
#include <QStringList>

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
}
