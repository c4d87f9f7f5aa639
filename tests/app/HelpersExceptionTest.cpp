/*
 * Checks how a caught exception is turned into the message the user reads, and how a window's
 * title shows unsaved changes. ExceptionReportText puts together the place, the kind of exception
 * and a request to save and restart; HandleException shows such a text and beeps. Both the request
 * and the title marker depend on settings().gLanguage, which the tests set before they compare
 * texts.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>

#include "TestSupport.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"

TEST(HandleException, NamesPlaceAndKindAndBeeps)
{
    settings().gLanguage = 0;
    const std::runtime_error plain("socket closed");
    // A system_error carries a number of its own, which the report has to show; the plain
    // runtime_error above has none and is reported with 0.
    const std::system_error withCode(std::make_error_code(std::errc::connection_refused), "connect");
    const std::out_of_range named("index");
    struct Case {
        // Null selects the overload that takes only the place, for when nothing is known about
        // what was thrown.
        const std::exception* e;
        const char* expected;
    } cases[] = {
        {&plain, "GetFileFromURLCS2: runtime exception socket closed Error Code: 0 - please save "
                 "data and quit/restart this program!"},
        {&named, "GetFileFromURLCS2: OutOfBoundsException - please save data and quit/restart this "
                 "program!"},
        {nullptr, "GetFileFromURLCS2: unknown exception - please save data and quit/restart this "
                  "program!"},
    };
    for (const Case& c : cases) {
        // Messages and beeps add up until they are cleared, and the checks below expect exactly
        // one of each per round.
        testsupport::clearShown();
        if (c.e)
            helpers().HandleException(c.e, QStringLiteral("GetFileFromURLCS2"));
        else
            helpers().HandleException(QStringLiteral("GetFileFromURLCS2"));
        ASSERT_EQ(testsupport::shownMessages().size(), 1);
        EXPECT_EQ(testsupport::shownMessages().first(), QString::fromUtf8(c.expected));
        EXPECT_EQ(testsupport::beeps(), 1);
    }
    const QString coded = helpers().ExceptionReportText(&withCode, QStringLiteral("x"));
    // The number behind connection_refused differs between platforms, so it is taken from
    // std::errc. Only the last word of the library's message is compared, since the wording before
    // it may differ too.
    EXPECT_TRUE(coded.contains(QStringLiteral("refused Error Code: %1").arg(int(std::errc::connection_refused))))
        << coded.toStdString();
}

namespace outside_v2_1 {
// An error of a library the program does not know, in a namespace with a version in it.
struct failure : std::exception {
    const char* what() const noexcept override { return "device busy"; }
};
}

// A known kind reads as the program's own name, never as a library's type with its namespaces;
// any other kind is reported with its message.
TEST(HandleException, NamesKnownKindsInItsOwnWords)
{
    settings().gLanguage = 0;
    const struct {
        // Most rows let a library call fail, so the exception has the type that real code would
        // meet. The three JSON rows fail in parsing, in conversion and in indexing. The last of
        // these throws nlohmann's own out_of_range, which does not derive from std::out_of_range
        // and so must read JSONException, not OutOfBoundsException.
        std::function<void()> raise;
        const char* kind;
    } cases[] = {
        {[] { [[maybe_unused]] const auto j = nlohmann::ordered_json::parse("<!doctype html><p>maintenance</p>"); },
         "JSONException"},
        {[] { [[maybe_unused]] const auto s = nlohmann::json::parse("[1]").at(0).get<std::string>(); }, "JSONException"},
        {[] { [[maybe_unused]] const auto v = nlohmann::json::parse("[1]").at(5); }, "JSONException"},
        {[] { throw std::bad_alloc(); }, "OutOfMemoryException"},
        {[] { [[maybe_unused]] const auto c = std::string("ab").at(7); }, "OutOfBoundsException"},
        {[] { [[maybe_unused]] const int n = std::stoi("x"); }, "InvalidArgumentException"},
        {[] { throw std::bad_cast(); }, "TypeMismatchException"},
        {[] { throw outside_v2_1::failure(); }, "runtime exception device busy Error Code: 0"},
    };
    for (const auto& c : cases) {
        // Stays empty when nothing is thrown, so a row that no longer raises its exception fails
        // the comparison instead of passing unnoticed.
        QString text;
        try {
            c.raise();
        } catch (const std::exception& e) {
            // The exception is caught by reference and passed on by address, which keeps its real
            // type. A copy as std::exception would lose the type, and with it the kind to be
            // named.
            text = helpers().ExceptionReportText(&e, QStringLiteral("WindowsUDPSetup.GetIconPathsFromCS3"));
        }
        EXPECT_EQ(text, QStringLiteral("WindowsUDPSetup.GetIconPathsFromCS3: %1 - please save data and quit/restart this program!")
                            .arg(QLatin1String(c.kind)));
    }
}

TEST(HandleException, SpeaksFrenchGermanItalianAndFallsBackToEnglish)
{
    // Language 4 stands for those without a sentence of their own: it gets the English one.
    const struct {
        qint64 language;
        const char* tail;
    } cases[] = {
        {1, " - veuillez sauvegarder vos données et quitter/redémarrer ce programme !"},
        {2, " - bitte Daten sichern und dieses Programm beenden/neu starten!"},
        {3, " - si prega di salvare i dati e chiudere/riavviare questo programma!"},
        {4, " - please save data and quit/restart this program!"},
    };
    for (const auto& c : cases) {
        settings().gLanguage = c.language;
        // Without an exception the middle of the text is the wording for an unknown kind, so only
        // the place in front and the translated end are compared.
        const QString text = helpers().ExceptionReportText(nullptr, QStringLiteral("zlibCompress"));
        EXPECT_TRUE(text.startsWith(QStringLiteral("zlibCompress: "))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.tail))) << text.toStdString();
    }
}

TEST(SetWindowModified, AddsAndRemovesTheTitleMarkerOnce)
{
    settings().gLanguage = 0;
    QWidget w;
    w.setWindowTitle(QStringLiteral("lokomotive.cs2"));
    helpers().SetWindowModified(&w, true);
    // Marking an already marked window must not add a second dot, or removing the marker once
    // would leave one behind.
    helpers().SetWindowModified(&w, true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("lokomotive.cs2 \u00b7"));
    EXPECT_TRUE(w.isWindowModified());
    helpers().SetWindowModified(&w, false);
    // The blank before the dot goes with it, so the title is exactly the file name again.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("lokomotive.cs2"));
    EXPECT_FALSE(w.isWindowModified());

    // In language 11 the title stays as it is and only Qt's modified flag is set. Code that needs
    // to know about unsaved changes therefore can't rely on the title.
    settings().gLanguage = 11;
    helpers().SetWindowModified(&w, true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("lokomotive.cs2"));
    EXPECT_TRUE(w.isWindowModified());
}
