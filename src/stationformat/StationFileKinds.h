#pragma once
#include <QString>
#include <QStringList>

struct BaseSettings;

// The kinds of station file and their entry keywords, read from the settings at every call.
namespace stationkinds {
QString Identify60213BackupFile(const BaseSettings& s, const QString& line);
bool Identify60213BackupEntry(const BaseSettings& s, const QString& kindId, const QString& line);
bool UploadingIsSupported(const BaseSettings& s, const QString& kindId);
// The entry keywords of a kind, for callers that test many lines of one file.
QStringList EntryKeywords(const BaseSettings& s, const QString& kindId);
bool IsEntryLine(const QStringList& keywords, const QString& line);
}
