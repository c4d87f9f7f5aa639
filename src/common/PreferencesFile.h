#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "platform/WholeFile.h"

struct AppSettings;

// The preferences file: an XML property list whose top level is one <dict> of <key>s, each
// followed by <integer>, <real>, <string>, <true/>, <false/> or an <array> of them. It is read over
// the defaults at start and written at quit; a value of the wrong kind leaves its default in place.
// A damaged file loses no entry that can still be read: reading goes on after each damaged place.
namespace PreferencesFile {
inline constexpr const char* kFileName = "TVRLPrefs.ini";

// <config folder>/TVRLPrefs.ini
QString defaultPath();

struct Entry {
    QString key;
    QVariant value;   // qint64, double, QString, bool, QVariantList; invalid for a broken value
    bool operator==(const Entry& o) const { return key == o.key && value == o.value; }
};

// The entries of the top-level dict in file order (repeated keys kept). A text that is not a
// well-formed property list gives every entry that could still be read, and says so: bytes that
// are no UTF-8 are read as Latin-1, and past a damaged place reading resumes at the next key.
// With `wanted`, only the entries whose key it accepts are kept (the others are passed over).
struct Reading {
    QVector<Entry> entries;
    bool whole = true;   // false: some of the text could not be read as it stood
};
Reading parse(const QByteArray& xml, const std::function<bool(const QString& key)>& wanted = {});
QByteArray serialize(const QVector<Entry>& entries);

// Every stored setting as entries, in a fixed order. The recent files follow as "RecentFile"
// entries, one per path.
QVector<Entry> entriesFrom(const AppSettings& s, qint64 hashToStore, const QStringList& recentPaths);
// Puts every recognised entry with a usable value into `s`; the recent-file paths come back in
// file order for the caller to add to its list once the list's size is known.
void applyTo(AppSettings& s, const QVector<Entry>& entries, QStringList* recentPaths);

// Reading a real file: the usable entries are applied whatever the outcome. A missing, empty or
// unreadable file, or one that is no regular file, is NoFile; one that could not be read whole
// (damaged, or of an impossible size) is Damaged.
enum class Outcome { NoFile, Whole, Damaged };
Outcome read(const QString& path, AppSettings& s, QStringList* recentPaths);
// Keeps a copy of a damaged file beside it, under a name no older copy has; false (with the
// name it would have had and why) when the copy could not be made.
bool keepDamaged(const QString& path, QString* keptAs, wholefile::Failure* failure);
// Replaces the file whole or leaves the old one; false, saying why, when it could not be written.
bool write(const QString& path, const AppSettings& s, qint64 hashToStore, const QStringList& recentPaths,
           wholefile::Failure* failure = nullptr);
}
