#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

#ifndef TAVREL_SOURCE_DIR
#define TAVREL_SOURCE_DIR "."
#endif

namespace testsupport {
QStringList& shownMessages()
{
    static QStringList list;
    return list;
}

int& beeps()
{
    static int n = 0;
    return n;
}

void clearShown()
{
    shownMessages().clear();
    beeps() = 0;
}

QString fixturePath(const QString& relative)
{
    return QDir(QStringLiteral(TAVREL_SOURCE_DIR "/tests/fixtures")).filePath(relative);
}

QString samplePath(const QString& relative)
{
    return fixturePath(QStringLiteral("samples/") + relative);
}

bool waitUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return predicate();
        QTest::qWait(5);
    }
    return true;
}

namespace {
int gCaptionWarningsAllowed = 0;
}

AllowCaptionWarnings::AllowCaptionWarnings()
{
    ++gCaptionWarningsAllowed;
}

AllowCaptionWarnings::~AllowCaptionWarnings()
{
    --gCaptionWarningsAllowed;
}

bool AllowCaptionWarnings::active()
{
    return gCaptionWarningsAllowed > 0;
}
}
