#include <dlfcn.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/AppPhrases.h"
#include "platform/ZlibModule.h"

namespace {
// Every test leaves the real library in place for the next one.
struct ZlibModuleTest : ::testing::Test {
    void SetUp() override { testsupport::clearShown(); }
    void TearDown() override { zlibModule::setLibraryName(QStringLiteral("libz.so.1")); }
};
}

TEST_F(ZlibModuleTest, CompressAndUncompressRoundTripWithoutMessages)
{
    ASSERT_TRUE(zlibModule::isAvailable());
    EXPECT_FALSE(zlibModule::Version().isEmpty());

    QByteArray data;
    for (int i = 0; i < 5000; ++i)
        data.append("[lokomotive]\n lok\n .name=BR 86\n");
    const QByteArray packed = zlibModule::zlibCompress(data);
    EXPECT_EQ(zlibModule::pLastErrorCode, 0);
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_EQ(quint8(packed.at(0)), 0x78);   // zlib stream header

    // An exact size, size 0 (8 x input), and a far too small buffer that has to be doubled.
    for (qint64 size : {qint64(data.size()), qint64(0), qint64(16)}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(zlibModule::zlibUncompress(packed, size), data);
        EXPECT_EQ(zlibModule::pLastErrorCode, 0);
    }
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
}

TEST_F(ZlibModuleTest, EmptyInputStillCompresses)
{
    const QByteArray packed = zlibModule::zlibCompress(QByteArray());
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_EQ(zlibModule::zlibUncompress(packed, 0), QByteArray());
    EXPECT_EQ(zlibModule::pLastErrorCode, 0);
}

TEST_F(ZlibModuleTest, BrokenDataGivesEmptyResultAndTheCodeWithoutMessage)
{
    const QByteArray packed = zlibModule::zlibCompress(QByteArray(1000, 'x'));
    struct Case {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"garbage", QByteArray("not zlib at all")},
        {"cut short", packed.left(packed.size() / 2)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(zlibModule::zlibUncompress(c.data, 0).isEmpty());
        EXPECT_NE(zlibModule::pLastErrorCode, 0);
    }
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
}

// A library that keeps saying "buffer too small" for a cut or garbled stream is not asked for
// more room than any true stream of that input could need, and one that says how far it got is
// not asked again when it left room over.
TEST_F(ZlibModuleTest, ABufferErrorOfACutStreamDoesNotGrowTheBufferFurther)
{
    zlibModule::setLibraryName(QStringLiteral(TAVREL_STUB_ZLIB));
    ASSERT_TRUE(zlibModule::isAvailable());
    void* stub = dlopen(TAVREL_STUB_ZLIB, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(stub);
    auto reset = reinterpret_cast<void (*)(bool)>(dlsym(stub, "stubzlibReset"));
    auto largest = reinterpret_cast<unsigned long (*)()>(dlsym(stub, "stubzlibLargestRequest"));
    auto calls = reinterpret_cast<int (*)()>(dlsym(stub, "stubzlibCalls"));
    ASSERT_TRUE(reset && largest && calls);

    const QByteArray cut(100, 'z');
    for (qint64 declared : {qint64(0), qint64(2000)}) {
        SCOPED_TRACE(declared);
        reset(false);
        EXPECT_TRUE(zlibModule::zlibUncompress(cut, declared).isEmpty());
        EXPECT_EQ(zlibModule::pLastErrorCode, -5);
        EXPECT_LE(largest(), 100ul * 1032 + 64);
        EXPECT_GE(largest(), 100ul * 1032);   // it did grow as far as a true stream might need

        reset(true);
        EXPECT_TRUE(zlibModule::zlibUncompress(cut, declared).isEmpty());
        EXPECT_EQ(calls(), 1);
    }
    dlclose(stub);
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());
}

TEST_F(ZlibModuleTest, MissingLibraryIsReportedPerFunctionAndGivesEmptyResults)
{
    zlibModule::setLibraryName(QStringLiteral("libz-not-installed.so.9"));
    EXPECT_FALSE(zlibModule::isAvailable());
    EXPECT_TRUE(testsupport::shownMessages().isEmpty());   // the probe is silent

    EXPECT_EQ(zlibModule::Version(), QString());
    EXPECT_EQ(zlibModule::zlibCompress("abc"), QByteArray());
    EXPECT_EQ(zlibModule::zlibUncompress("abc", 0), QByteArray());

    const QStringList shown = testsupport::shownMessages();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(testsupport::beeps(), 3);
    const char* functions[] = {"zlibVersion", "zlibCompress", "zlibUncompress"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(shown[i].startsWith(
            QStringLiteral("An exception of class FunctionNotFoundException has occured. Exception "
                           "Message: Could not load %1 from libz-not-installed.so.9  -  ")
                .arg(QLatin1String(functions[i]))))
            << shown[i].toStdString();
        EXPECT_TRUE(shown[i].endsWith(phrases().LanguageStringRequiresZLIB()));
    }
    EXPECT_FALSE(phrases().LanguageStringRequiresZLIB().isEmpty());

    zlibModule::setLibraryName(QStringLiteral("libz.so.1"));
    EXPECT_TRUE(zlibModule::isAvailable());
}
