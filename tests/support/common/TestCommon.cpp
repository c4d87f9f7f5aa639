#include "TestCommon.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/TickClock.h"

#ifndef TAVREL_SOURCE_DIR
#define TAVREL_SOURCE_DIR "."
#endif
#ifndef TAVREL_SAMPLES_DIR
#define TAVREL_SAMPLES_DIR "../shared/samples"
#endif

namespace testsupport {

namespace {
int gCaptionWarningsAllowed = 0;
QtMessageHandler gDefaultHandler = nullptr;

void captionWarningsFail(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("caption table")) && !AllowCaptionWarnings::active())
        ADD_FAILURE() << message.toStdString();
    gDefaultHandler(type, context, message);
}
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

void failOnCaptionWarnings()
{
    if (!gDefaultHandler)
        gDefaultHandler = qInstallMessageHandler(captionWarningsFail);
}

void useTestFonts()
{
    qputenv("FONTCONFIG_FILE", QByteArrayLiteral(TAVREL_SOURCE_DIR "/tests/support/fonts.conf"));
}

QByteArray offscreenPlatform()
{
    return QByteArrayLiteral("offscreen:configfile=" TAVREL_SOURCE_DIR "/tests/support/screens.json");
}

SimulatedClock::SimulatedClock()
{
    TickClock::setMode(TickClock::Mode::Simulated);
}

SimulatedClock::~SimulatedClock()
{
    TickClock::setQuitting(false);
    TickClock::setMode(TickClock::Mode::Real);
}

QString fixturePath(const QString& relative)
{
    return QDir(QStringLiteral(TAVREL_SOURCE_DIR "/tests/fixtures")).filePath(relative);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString samplesDir()
{
    const QString fromEnvironment = qEnvironmentVariable("TAVREL_SAMPLES");
    return QDir::cleanPath(fromEnvironment.isEmpty() ? QStringLiteral(TAVREL_SAMPLES_DIR) : fromEnvironment);
}

QString samplePath(const QString& relative)
{
    return QDir(samplesDir()).filePath(relative);
}

bool haveSamples()
{
    return QFileInfo(samplePath(QStringLiteral("SOURCES.md"))).isFile();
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
}
