// Why a file could not be written or read, as the user reads it: each reason the program knows
// in the user's words, and any other as the system's own, by its number and words.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cerrno>

#include "TestSupport.h"
#include "common/FileFailures.h"
#include "common/Settings.h"
#include "platform/WholeFile.h"

namespace {

// The expected texts are compared in languages 2 and 3. The destructor puts language 0 back
// however the test is left, so tests that run later in the same process don't inherit Italian.
struct LanguageBack {
    ~LanguageBack() { settings().gLanguage = 0; }
};

// Gets a genuine failure out of Replace instead of building one by hand. The folder exists and the
// callback that should write the content returns false, so the refusal comes from the fill and not
// from the disk. The failure is returned by value, as the folder is removed on return.
wholefile::Failure failedFill()
{
    QTemporaryDir dir;
    wholefile::Failure why;
    EXPECT_FALSE(wholefile::Replace(dir.filePath(QStringLiteral("x.cs2")), [](QIODevice&) { return false; }, QString(), &why));
    return why;
}

} // namespace

TEST(FileReasons, EachKnownReasonIsAPhraseAndAnyOtherTheSystemsOwn)
{
    LanguageBack back;
    // The system's words for an error depend on the platform and its locale, so they are fetched
    // at run time and put in for %1 below. The number 121 is written out, as Linux numbers
    // EREMOTEIO.
    const QString remote = qt_error_string(EREMOTEIO);
    const struct {
        const char* what;
        // Causes come from an errno, from a text alone, or with the reason given outright. A text
        // is traced back to its error where it can be: the words for ELOOP give the known phrase
        // and those for EREMOTEIO give 121 again, while "No file engine available" belongs to no
        // errno and is shown without a number.
        wholefile::Failure cause;
        const char *german, *italian;
    } cases[] = {
        {"EIO", wholefile::FailureOfErrno(EIO), "das Gerät konnte nicht lesen oder schreiben",
         "il dispositivo non è riuscito a leggere o scrivere"},
        {"EFBIG", wholefile::FailureOfErrno(EFBIG), "die Datei ist zu groß für das Dateisystem des Datenträgers",
         "il file è troppo grande per il file system del disco"},
        {"EBUSY", wholefile::FailureOfErrno(EBUSY), "die Datei wird vom System oder einem anderen Programm benutzt",
         "il file è in uso dal sistema o da un altro programma"},
        {"ETXTBSY", wholefile::FailureOfErrno(ETXTBSY), "die Datei wird vom System oder einem anderen Programm benutzt",
         "il file è in uso dal sistema o da un altro programma"},
        {"ELOOP as Qt words it", wholefile::FailureOfText(qt_error_string(ELOOP)),
         "der Name führt über zu viele symbolische Verknüpfungen", "il nome passa attraverso troppi collegamenti simbolici"},
        {"EMFILE", wholefile::FailureOfErrno(EMFILE), "im Moment sind zu viele Dateien geöffnet",
         "al momento ci sono troppi file aperti"},
        {"ENFILE", wholefile::FailureOfErrno(ENFILE), "im Moment sind zu viele Dateien geöffnet",
         "al momento ci sono troppi file aperti"},
        {"read-only", wholefile::Failure(wholefile::Reason::ReadOnlyFile, qt_error_string(EACCES), {}, EACCES),
         "die Datei ist schreibgeschützt", "il file è di sola lettura"},
        {"a failed fill", failedFill(), "das Programm konnte den neuen Inhalt nicht zusammenstellen",
         "il programma non è riuscito a comporre il nuovo contenuto"},
        {"a reading that failed", wholefile::Failure(wholefile::Reason::ReadFailed, qt_error_string(EIO), {}, EIO),
         "das Gerät konnte nicht lesen oder schreiben", "il dispositivo non è riuscito a leggere o scrivere"},
        {"unknown", wholefile::FailureOfErrno(EREMOTEIO), "ein Fehler des Systems (121) (%1)",
         "un errore del sistema (121) (%1)"},
        {"unknown as Qt words it", wholefile::FailureOfText(remote), "ein Fehler des Systems (121) (%1)",
         "un errore del sistema (121) (%1)"},
        {"Qt's own words", wholefile::FailureOfText(QStringLiteral("No file engine available")), "ein Fehler des Systems (No file engine available)",
         "un errore del sistema (No file engine available)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same failure is worded in German and then in Italian. The language therefore has to
        // be read when Reason is called; a text fixed when the failure was made would fail one of
        // the two comparisons.
        settings().gLanguage = 2;
        // Rows without %1 pass through the replacement unchanged, so known phrases and system
        // errors share one comparison.
        EXPECT_EQ(filefailures::Reason(c.cause), QString::fromUtf8(c.german).replace(QLatin1String("%1"), remote));
        settings().gLanguage = 3;
        EXPECT_EQ(filefailures::Reason(c.cause), QString::fromUtf8(c.italian).replace(QLatin1String("%1"), remote));
    }
    // A failed fill is no failing device: no errno stands behind it.
    EXPECT_EQ(failedFill().reason, wholefile::Reason::FillFailed);
    EXPECT_EQ(failedFill().error, 0);
}
