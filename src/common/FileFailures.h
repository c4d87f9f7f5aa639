#pragma once
#include <QString>

#include "platform/WholeFile.h"
#include "stationformat/StationFileSaver.h"

// What the user is told, in the current language, when a file cannot be written or read whole.
// Every writer of the program reports through here, so that a full disk reads the same wherever
// it happens.
namespace filefailures {
// Why, in the user's words; where the program tells no reason apart, "an error of the system"
// with its number, and the system's own words after it.
QString Reason(const wholefile::Failure& cause);
// A Save or Save As that failed: that it changed nothing on the disk, or what it left changed.
QString NotSaved(const stationsaver::SaveFailure& failure);
// What the user should know of a save that went through (no backup could be kept); "" for none.
QString SavedWithNotice(const QString& path, const wholefile::Failure& cause);
// A file that cannot be written, and why; `choosingAnother` when a Save As follows.
QString CannotWrite(const QString& path, const wholefile::Failure& cause, bool choosingAnother);
// Save As's question before it replaces a file the user did not choose by that very name.
QString ReplaceQuestion(const QString& path);
QString ReplaceCaption();
// The preferences file could not be written; the one on the disk is still the old one.
QString PreferencesNotSaved(const QString& path, const wholefile::Failure& cause);
// A damaged preferences file, kept as `keptAs`; or, with a cause, one that could not be kept.
QString PreferencesDamaged(const QString& path, const QString& keptAs);
QString PreferencesDamagedNotKept(const QString& path, const QString& keptAs, const wholefile::Failure& cause);
// A file that failed part-way through reading and was not opened.
QString NotReadWhole(const QString& path, const wholefile::Failure& cause);
}
