/*
 * Drives the hash window through its fields and checks how a typed UID becomes a 16-bit hash, how
 * both values change notation and how a chosen hash reaches the CAN frame builders. Text goes into
 * EditFieldUID, the result is read from EditFieldHash, and SetMyGlobalHash hands a hash to the
 * builders of the selected channel. The channel depends on gDevice and gEthernetProtocol in the
 * global settings, so the fixture sets these and makes the broadcast sockets before it opens the
 * window. A test that deletes the window has to fetch a new one into w.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "can/CANMaster13.h"
#include "channels/StationConnection.h"
#include "common/Settings.h"
#include "menus/MenuBarView.h"
#include "setup/SetupWindows.h"

using namespace setuptest;

namespace {

class HashCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        AppSettings& a = settings();
        a.gDevice = 13;
        a.gEthernetProtocol = 1;
        connection().ReserveBroadcastSocketsInRAM();
        w = WindowCalcCS2Hash::instance();
    }
    void TearDown() override { resetAll(); }
    QString hashFor(const QString& uidText)
    {
        // The hash is read right after setText, without running the event loop, so the window has
        // to recalculate while the text is being set.
        w->EditFieldUID->setText(uidText);
        return w->EditFieldHash->text();
    }

    // No network cards and no serial ports. As a member it is built before SetUp and destroyed
    // after TearDown, so both resets run inside it.
    MachineScope machine{{}, {}};
    WindowCalcCS2Hash* w = nullptr;
};

TEST_F(HashCalcTest, OpensWithTheActiveChannelsHash)
{
    EXPECT_EQ(w->EditFieldUID->text(), QStringLiteral("0x00000000"));
    EXPECT_EQ(w->EditFieldHash->text(), QStringLiteral("0x0300"));
    EXPECT_FALSE(w->PushButtonUseHash->isEnabled());
    EXPECT_TRUE(w->StaticTextActiveHash->text().isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("CS2 Hashcode"));
    w->AdjustToLanguage();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("CS2 Hash-Code"));
    EXPECT_EQ(w->GroupBoxUID->title(), QStringLiteral("Enter your UID (4 bytes)"));
}

TEST_F(HashCalcTest, HexUidsGiveTheWorkedHashes)
{
    // The expected values follow one rule: XOR the two 16-bit halves, swap the bytes of the
    // result, set bits 8 and 9 and clear bit 7. For 0x12345678, 0x1234 ^ 0x5678 = 0x444C, swapped
    // 0x4C44, and with 0x0300 set 0x4F44. 0x1234ABCD shows the cleared bit: 0xF9B9 becomes 0xFBB9,
    // then 0xFB39. Of 0x123456789A the low four bytes count, and unreadable text counts as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"0x00000000", "0x0300"}, {"0x12345678", "0x4F44"}, {"12345678", "0x4F44"},  {"12345678h", "0x4F44"},
        {"&H12345678", "0x4F44"}, {"0x61626364", "0x0702"}, {"0x1234ABCD", "0xFB39"}, {"0xFFFFFFFF", "0x0300"},
        {"0x123456789A", "0xCF4C"}, {"", "0x0300"},         {"zz", "0x0300"},
    };
    for (const auto& [uid, hash] : cases)
        EXPECT_EQ(hashFor(QLatin1String(uid)), QLatin1String(hash)) << uid;
    EXPECT_TRUE(w->PushButtonUseHash->isEnabled());
}

TEST_F(HashCalcTest, UidNotationsConvertIntoEachOther)
{
    w->RadioButtonUIDlongint->setChecked(true);
    // A negative number is taken as its 32-bit pattern, so -1 comes back as 0xFFFFFFFF and then as
    // the unsigned 4294967295.
    EXPECT_EQ(hashFor(QStringLiteral("-1")), QStringLiteral("0x0300"));
    w->RadioButtonUIDhex->setChecked(true);
    EXPECT_EQ(w->EditFieldUID->text(), QStringLiteral("0xFFFFFFFF"));
    w->RadioButtonUIDlongint->setChecked(true);
    EXPECT_EQ(w->EditFieldUID->text(), QStringLiteral("4294967295"));
    // Reading stops at the decimal point: 305419896 is 0x12345678, which gives the same hash as
    // the hex notation.
    EXPECT_EQ(hashFor(QStringLiteral("305419896.9e0 apples")), QStringLiteral("0x4F44"));

    w->RadioButtonUIDascii->setChecked(true);
    EXPECT_EQ(hashFor(QStringLiteral("abcd")), QStringLiteral("0x0702"));
    // Four characters fill the UID, so "ef" is dropped and the bytes stay 61 62 63 64.
    EXPECT_EQ(hashFor(QStringLiteral("abcdef")), QStringLiteral("0x0702"));
    w->RadioButtonUIDhex->setChecked(true);
    EXPECT_EQ(w->EditFieldUID->text(), QStringLiteral("0x61626364"));
}

TEST_F(HashCalcTest, HashNotationsShowAndReadTheSameValue)
{
    hashFor(QStringLiteral("0x12345678"));
    // Hex stands last because the window starts in hex, and checking a button that is already on
    // would change nothing. 0x4F44 is 20292, and its bytes 4F and 44 are the letters O and D.
    const std::pair<QRadioButton*, const char*> cases[] = {
        {w->RadioButtonHashBin, "0b0100111101000100"},
        {w->RadioButtonHashLongint, "20292"},
        {w->RadioButtonHashAscii, "OD"},
        {w->RadioButtonHashHex, "0x4F44"},
    };
    for (const auto& [button, text] : cases) {
        button->setChecked(true);
        EXPECT_EQ(w->EditFieldHash->text(), QLatin1String(text));
        EXPECT_EQ(w->GetHashValueFromEditField(), 0x4F44) << text;
    }
    // A typed hash is replaced by the last written one when the notation changes.
    w->EditFieldHash->setText(QStringLiteral("0x1111"));
    w->RadioButtonHashLongint->setChecked(true);
    EXPECT_EQ(w->EditFieldHash->text(), QStringLiteral("20292"));
}

TEST_F(HashCalcTest, AKeyInTheHashFieldEmptiesTheUid)
{
    hashFor(QStringLiteral("0x12345678"));
    // The UID typed before has enabled the button; a new window starts with it off, so the key
    // press below can be seen to turn it on.
    delete w;
    w = WindowCalcCS2Hash::instance();
    ASSERT_FALSE(w->PushButtonUseHash->isEnabled());
    QTest::keyClick(w->EditFieldHash, Qt::Key_5);
    EXPECT_TRUE(w->EditFieldUID->text().isEmpty());
    EXPECT_TRUE(w->pLastUID.isEmpty());
    EXPECT_TRUE(w->PushButtonUseHash->isEnabled());
    EXPECT_EQ(w->EditFieldHash->text(), QStringLiteral("0x03005"));
    // The key is appended to the text, but the last calculated hash stays as it was.
    EXPECT_EQ(w->pLastHash, 0x0300);
}

TEST_F(HashCalcTest, UsingAHashSetsTheNetworkBuildersUntilTheyConnectAgain)
{
    StationConnection& a = connection();
    w->EditFieldHash->setText(QStringLiteral("0x1234"));
    // click() does nothing on a disabled button, so it is switched on by hand.
    w->PushButtonUseHash->setEnabled(true);
    w->PushButtonUseHash->click();
    EXPECT_EQ(a.gBroadcastOutDevice->myCAN->GetMyHash(), 0x1234);
    EXPECT_EQ(a.gBroadcastInDevice->myCAN->GetMyHash(), 0x1234);
    // Bytes 2 and 3 of a built frame carry the hash, high byte first.
    EXPECT_EQ(a.gBroadcastOutDevice->myCAN->LokBefehl(0x4006, 1).mid(2, 2), QByteArray::fromHex("1234"));
    EXPECT_EQ(w->StaticTextActiveHash->text(), QStringLiteral("CS2-Hash = 0x1234"));
    EXPECT_GE(w->StaticTextActiveHash->width(), w->StaticTextActiveHash->sizeHint().width()) << "shown whole";
    EXPECT_TRUE(w->centralWidget()->rect().contains(w->StaticTextActiveHash->geometry()));
    // The hash goes to the builders and not into the settings, which is why Init() further down
    // brings back 0x0300.
    EXPECT_EQ(settings().gBroadcastCS2Hash, 0x0300);

    w->RadioButtonHashLongint->setChecked(true);
    // 70000 is 0x11170. The builders keep the low 16 bits, 0x1170, while the label shows the whole
    // number.
    w->EditFieldHash->setText(QStringLiteral("70000"));
    w->SetMyGlobalHash();
    EXPECT_EQ(a.gBroadcastOutDevice->myCAN->GetMyHash(), 0x1170);
    EXPECT_EQ(w->StaticTextActiveHash->text(), QStringLiteral("CS2-Hash = 0x11170"));

    // A new window shows the hash in force; settings() connection puts the setting back.
    delete w;
    w = WindowCalcCS2Hash::instance();
    EXPECT_EQ(w->EditFieldHash->text(), QStringLiteral("0x1170"));
    a.gBroadcastOutDevice->myCAN->Init();
    EXPECT_EQ(a.gBroadcastOutDevice->myCAN->GetMyHash(), 0x0300);

    // No protocol chosen: only the label changes.
    settings().gEthernetProtocol = -1;
    w->EditFieldHash->setText(QStringLiteral("0x2222"));
    w->SetMyGlobalHash();
    // Init() ran on the sending builder alone, so the receiving one still holds 0x1170 and would
    // show a change to 0x2222.
    EXPECT_EQ(a.gBroadcastInDevice->myCAN->GetMyHash(), 0x1170);
    EXPECT_EQ(w->StaticTextActiveHash->text(), QStringLiteral("CS2-Hash = 0x2222"));
}

TEST_F(HashCalcTest, WithoutABuilderTheHashIsTheDefault)
{
    AppSettings& a = settings();
    a.gDevice = 9;
    // With a builder this UID would give 0x4F44, so 0x0300 shows that the default was used.
    EXPECT_EQ(hashFor(QStringLiteral("0x12345678")), QStringLiteral("0x0300"));   // no port
    connection().ReserveSerialDeviceInRAM();
    a.gComPort = 0;
    EXPECT_EQ(hashFor(QStringLiteral("0x1234ABCD")), QStringLiteral("0xFB39"));
    a.gDevice = 15;
    EXPECT_EQ(hashFor(QStringLiteral("0x12345678")), QStringLiteral("0x0000"));
    a.gDevice = 13;
    a.gEthernetProtocol = 0;   // no TCP channel object
    EXPECT_EQ(hashFor(QStringLiteral("0x1234ABCD")), QStringLiteral("0x0300"));
}

TEST_F(HashCalcTest, TheMenuCommandShowsOneWindow)
{
    EXPECT_TRUE(setup::_CommunicateCS2Hash_Action());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(setup::_CommunicateCS2Hash_Action());
    // The second call has to reuse the window; another instance would leave w pointing at a window
    // the program no longer uses.
    EXPECT_EQ(WindowCalcCS2Hash::instance(), w);
    settings().gLanguage = 2;
    w->AdjustToLanguage();
    EXPECT_EQ(w->PushButtonUseHash->text(), QStringLiteral("Verwende diesen Hash beim Senden von Kommandos"));
    EXPECT_EQ(w->RadioButtonHashBin->text(), QStringLiteral("Bin\u00E4r"));
    settings().gLanguage = 3;
    w->AdjustToLanguage();
    EXPECT_EQ(w->RadioButtonHashBin->text(), QStringLiteral("Binary"));
    w->PushButtonCancel->click();
    // The window goes away some time after the click, so the test waits for existing() to become
    // null and does not touch w again.
    EXPECT_TRUE(testsupport::waitUntil([] { return WindowCalcCS2Hash::existing() == nullptr; }));
}

// The window shows the application's menu bar above its laid-out content; the bar's Close closes it.
TEST_F(HashCalcTest, TheWindowShowsTheMenuBarAndItsCloseClosesIt)
{
    ASSERT_TRUE(setup::_CommunicateCS2Hash_Action());
    auto* view = w->findChild<MenuBarView*>();
    ASSERT_TRUE(view);
    EXPECT_EQ(w->menuBar(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(w->centralWidget()->size(), QSize(608, 224));
    // The position is measured inside the central widget, so the height of the menu bar does not
    // enter into it.
    EXPECT_EQ(w->PushButtonUseHash->mapTo(w->centralWidget(), QPoint(0, 0)), QPoint(182, 163));
    EXPECT_GE(w->PushButtonUseHash->geometry().top(), 0);
    ASSERT_TRUE(view->topMenu(QStringLiteral("FileMenu")));
    view->bringUpToDate();
    QAction* close = view->actionFor(QStringLiteral("FileClose"));
    ASSERT_TRUE(close);
    ASSERT_TRUE(close->isEnabled());
    close->trigger();
    EXPECT_TRUE(testsupport::waitUntil([] { return WindowCalcCS2Hash::existing() == nullptr; }));
}
}
