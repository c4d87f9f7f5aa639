#include "platform/ZlibModule.h"

#include <dlfcn.h>

#include <exception>
#include <limits>

#include <QDebug>

namespace zlibModule {
qint64 pLastErrorCode = 0;

namespace {
// zlib's own types: uLong/uLongf are unsigned long, Bytef unsigned char.
using CompressFn = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
using UncompressFn = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
using VersionFn = const char* (*)();

constexpr int Z_OK = 0;
constexpr int Z_BUF_ERROR = -5;

// Beyond this a "too small" answer is taken as a lie of the data, not a reason to grow further.
constexpr qint64 kMaxUncompressedBytes = qint64(64) << 20;
constexpr qint64 kMaxDeflateRatio = 1032;

QString gLibraryName = QStringLiteral("libz.so.1");
Reporter gReporter;
void* gHandle = nullptr;
QString gHandleName;

void* openLibrary()
{
    if (gHandle && gHandleName == gLibraryName)
        return gHandle;
    if (gHandle) {
        dlclose(gHandle);
        gHandle = nullptr;
    }
    gHandle = dlopen(gLibraryName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    gHandleName = gLibraryName;
    return gHandle;
}

void* lookUp(const char* symbol)
{
    void* handle = openLibrary();
    return handle ? dlsym(handle, symbol) : nullptr;
}

// The same wording for every entry point, so the user learns which call needed the library.
void reportMissing(const QString& function)
{
    const QString report = QStringLiteral("An exception of class FunctionNotFoundException has occured. "
                                          "Exception Message: Could not load %1 from %2  -  ")
                               .arg(function, gLibraryName);
    if (gReporter.missing)
        gReporter.missing(report);
    else
        qWarning().noquote() << report;
}

void reportException(const std::exception* e, const QString& place)
{
    if (gReporter.exception)
        gReporter.exception(e, place);
    else
        qWarning().noquote() << place << (e ? e->what() : "unknown exception");
}
}

void setReporter(Reporter reporter)
{
    gReporter = std::move(reporter);
}

bool isAvailable()
{
    return lookUp("compress") && lookUp("uncompress") && lookUp("zlibVersion");
}

void setLibraryName(const QString& name)
{
    gLibraryName = name;
}

QString libraryName()
{
    return gLibraryName;
}

QString Version()
{
    try {
        auto fn = reinterpret_cast<VersionFn>(lookUp("zlibVersion"));
        if (!fn) {
            reportMissing(QStringLiteral("zlibVersion"));
            return QString();
        }
        const char* text = fn();
        return text ? QString::fromLatin1(text) : QString();
    } catch (const std::exception& e) {
        reportException(&e, QStringLiteral("zlibVersion"));
    } catch (...) {
        reportException(nullptr, QStringLiteral("zlibVersion"));
    }
    return QString();
}

QByteArray zlibCompress(const QByteArray& data)
{
    pLastErrorCode = 0;
    try {
        auto fn = reinterpret_cast<CompressFn>(lookUp("compress"));
        if (!fn) {
            reportMissing(QStringLiteral("zlibCompress"));
            return QByteArray();
        }
        // compressBound() of older zlibs: 0.1 % plus 12 bytes is always enough.
        const qint64 capacity = qint64(double(data.size()) * 1.002 + 12);
        QByteArray out(capacity, '\0');
        unsigned long outLen = static_cast<unsigned long>(capacity);
        const int rc = fn(reinterpret_cast<unsigned char*>(out.data()), &outLen,
                          reinterpret_cast<const unsigned char*>(data.constData()),
                          static_cast<unsigned long>(data.size()));
        pLastErrorCode = rc;
        if (rc != Z_OK)
            return QByteArray();
        out.truncate(qsizetype(outLen));
        return out;
    } catch (const std::exception& e) {
        reportException(&e, QStringLiteral("zlibCompress"));
    } catch (...) {
        reportException(nullptr, QStringLiteral("zlibCompress"));
    }
    return QByteArray();
}

QByteArray zlibUncompress(const QByteArray& data, qint64 size)
{
    pLastErrorCode = 0;
    try {
        auto fn = reinterpret_cast<UncompressFn>(lookUp("uncompress"));
        if (!fn) {
            reportMissing(QStringLiteral("zlibUncompress"));
            return QByteArray();
        }
        qint64 capacity = size > 0 ? size : qint64(data.size()) * 8;
        if (capacity <= 0)
            capacity = 64;
        // Deflate packs at most 1032 bytes into one: no true stream of this input needs more room,
        // so a cut or garbled one stops growing there, long before the general bound.
        const qint64 needed = qMin(kMaxUncompressedBytes, qint64(data.size()) * kMaxDeflateRatio + 64);
        for (;;) {
            QByteArray out(capacity, '\0');
            unsigned long outLen = static_cast<unsigned long>(capacity);
            const int rc = fn(reinterpret_cast<unsigned char*>(out.data()), &outLen,
                              reinterpret_cast<const unsigned char*>(data.constData()),
                              static_cast<unsigned long>(data.size()));
            pLastErrorCode = rc;
            if (rc == Z_OK) {
                out.truncate(qsizetype(outLen));
                return out;
            }
            // A buffer error also comes from data cut short. Room left over means the input ran
            // out (zlib reports how far it got); otherwise growth stops where no true stream of
            // this input can reach.
            if (rc != Z_BUF_ERROR || capacity >= needed || qint64(outLen) < capacity)
                return QByteArray();
            capacity = qMin(capacity * 2, needed);
        }
    } catch (const std::exception& e) {
        reportException(&e, QStringLiteral("zlibUnCompress"));
    } catch (...) {
        reportException(nullptr, QStringLiteral("zlibUnCompress"));
    }
    return QByteArray();
}
}
