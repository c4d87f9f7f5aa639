#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

struct AppSettings;

// The preferences file: an XML property list whose top level is one <dict> of <key>s, each
// followed by <integer>, <real>, <string>, <true/>, <false/> or an <array> of them. It is read over
// the defaults at start and written at quit; a missing or malformed file, or a value of the wrong
// kind, leaves the defaults in place without a word.
namespace PreferencesFile {
inline constexpr const char* kFileName = "TVRLPrefs.ini";

// <config folder>/TVRLPrefs.ini
QString defaultPath();

struct Entry {
    QString key;
    QVariant value;   // qint64, double, QString, bool, QVariantList; invalid for a broken value
    bool operator==(const Entry& o) const { return key == o.key && value == o.value; }
};

// The entries of the top-level dict in file order (repeated keys kept), or nothing when the text
// is not a well-formed property list.
std::optional<QVector<Entry>> parse(const QByteArray& xml);
QByteArray serialize(const QVector<Entry>& entries);

// Every stored setting as entries, in a fixed order. The recent files follow as "RecentFile"
// entries, one per path.
QVector<Entry> entriesFrom(const AppSettings& s, qint64 hashToStore, const QStringList& recentPaths);
// Puts every recognised entry with a usable value into `s`; the recent-file paths come back in
// file order for the caller to add to its list once the list's size is known.
void applyTo(AppSettings& s, const QVector<Entry>& entries, QStringList* recentPaths);

// Reading and writing a real file. read() gives false (and applies nothing) for a missing or
// malformed file; write() replaces the file whole or leaves the old one.
bool read(const QString& path, AppSettings& s, QStringList* recentPaths);
bool write(const QString& path, const AppSettings& s, qint64 hashToStore, const QStringList& recentPaths);
}
