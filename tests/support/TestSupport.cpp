#include "TestSupport.h"
#include "platform/TickClock.h"

#include "stationfiles/AppFiles.h"
#include "stationfiles/WindowMetaInfos.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#ifndef TAVREL_SOURCE_DIR
#define TAVREL_SOURCE_DIR "."
#endif
#ifndef TAVREL_SAMPLES_DIR
#define TAVREL_SAMPLES_DIR "../shared/samples"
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

void closeTableWindows()
{
    for (WindowMetaInfos* w : WindowMetaInfos::AllWindows())
        delete w;
    files().stationTables.clear();
}

ClosesItsWindows::ClosesItsWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        before_.append(w);
}

ClosesItsWindows::~ClosesItsWindows()
{
    QList<QWidget*> still;
    for (const QPointer<QWidget>& w : before_)
        if (w)
            still.append(w.data());
    QList<QPointer<QWidget>> made;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && !w->inherits("QMenu") && !still.contains(w))
            made.append(w);
    bool tables = false;
    for (const QPointer<QWidget>& w : made) {
        tables = tables || (w && w->inherits("WindowMetaInfos"));
        delete w.data();
    }
    // A table window's table outlives the window in the application's list.
    if (tables)
        files().stationTables.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void clearShown()
{
    shownMessages().clear();
    beeps() = 0;
}

void useTestFonts()
{
    qputenv("FONTCONFIG_FILE", QByteArrayLiteral(TAVREL_SOURCE_DIR "/tests/support/fonts.conf"));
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
