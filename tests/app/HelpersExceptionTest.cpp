#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>
#include <system_error>

#include "TestSupport.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"

TEST(HandleException, NamesPlaceAndKindAndBeeps)
{
    settings().gLanguage = 0;
    const std::runtime_error plain("socket closed");
    const std::system_error withCode(std::make_error_code(std::errc::connection_refused), "connect");
    const std::out_of_range named("index");
    struct Case {
        const std::exception* e;
        const char* expected;
    } cases[] = {
        {&plain, "GetFileFromURLCS2: runtime exception socket closed  Error Code: 0 - please save "
                 "data and quit/restart this program!"},
        {&named, "GetFileFromURLCS2: std::out_of_range - please save data and quit/restart this "
                 "program!"},
        {nullptr, "GetFileFromURLCS2: unknown exception - please save data and quit/restart this "
                  "program!"},
    };
    for (const Case& c : cases) {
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
    EXPECT_TRUE(coded.contains(QStringLiteral("  Error Code: %1").arg(int(std::errc::connection_refused))))
        << coded.toStdString();
}

TEST(HandleException, SpeaksFrenchGermanItalianAndFallsBackToEnglish)
{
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
    helpers().SetWindowModified(&w, true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("lokomotive.cs2 \u00b7"));
    EXPECT_TRUE(w.isWindowModified());
    helpers().SetWindowModified(&w, false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("lokomotive.cs2"));
    EXPECT_FALSE(w.isWindowModified());

    settings().gLanguage = 11;
    helpers().SetWindowModified(&w, true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("lokomotive.cs2"));
    EXPECT_TRUE(w.isWindowModified());
}
