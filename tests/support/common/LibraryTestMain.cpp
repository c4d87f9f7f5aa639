#include <QCoreApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "TestCommon.h"
#include "base/BaseSettings.h"

namespace {

// After every test the settings are as the test found them, so no test leans on another's.
class SettingsRestorer : public ::testing::EmptyTestEventListener {
public:
    explicit SettingsRestorer(BaseSettings& store) : store_(store) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override { saved_ = store_; }
    void OnTestEnd(const ::testing::TestInfo&) override { store_ = saved_; }

    BaseSettings& store_;
    BaseSettings saved_;
};
}

// The test programs of the lower libraries (the wire level, the station-file format, the mfx
// decoder logic) start with no more than those libraries have in the program: an event loop
// without windows and a settings store of their own. Linking no application object, they fail to
// build as soon as a library reaches above itself.
int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    testsupport::failOnCaptionWarnings();
    QCoreApplication application(argc, argv);
    BaseSettings store;
    setBaseSettingsStore(&store);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettingsRestorer(store));
    const int rc = RUN_ALL_TESTS();
    setBaseSettingsStore(nullptr);
    return rc;
}
