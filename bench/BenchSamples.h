#pragma once
// Where the genuine captures are, for the benchmarks that link only a lower library and so go
// without the test support: TAVREL_SAMPLES in the environment, else the folder the build found.
#include <QDir>
#include <QString>

namespace benchsamples {

inline QString samplePath(const QString& relative)
{
    const QString fromEnvironment = qEnvironmentVariable("TAVREL_SAMPLES");
    return QDir(QDir::cleanPath(fromEnvironment.isEmpty() ? QStringLiteral(TAVREL_SAMPLES_DIR) : fromEnvironment))
        .filePath(relative);
}

}
