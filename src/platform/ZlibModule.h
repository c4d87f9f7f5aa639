#pragma once
#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>

// zlib, looked up at run time: the program runs without it and says so at each use.
namespace zlibModule {
// Version text of the loaded library ("" when it cannot be loaded; a message box then says why).
QString Version();
// zlib "compress" (default level); "" on any zlib error (code in pLastErrorCode) or when missing.
QByteArray zlibCompress(const QByteArray& data);
// zlib "uncompress" into a buffer of `size` bytes (8 x input when size is 0), doubling while the
// library reports a too small buffer; "" on any other error or when missing.
QByteArray zlibUncompress(const QByteArray& data, qint64 size);
// Result code of the last zlibCompress/zlibUncompress call (0 = ok).
extern qint64 pLastErrorCode;

// True when the library and its three functions can be loaded, without any message.
bool isAvailable();
// The shared library looked up (default "libz.so.1"); tests point it at a missing name.
void setLibraryName(const QString& name);
QString libraryName();

// Where failures go; the application installs its message boxes here at start. `missing` gets the
// English report of a function that could not be loaded, `exception` an exception caught inside
// an entry point (null for one of unknown kind) and the entry point's name. Unset: a logged line.
struct Reporter {
    std::function<void(const QString& report)> missing;
    std::function<void(const std::exception* e, const QString& place)> exception;
};
void setReporter(Reporter reporter);
}
