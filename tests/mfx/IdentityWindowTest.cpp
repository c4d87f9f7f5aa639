#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "MotorIdentityWindowFixture.h"
#include "controls/ListBoxExt.h"
#include "controls/PopupMenu.h"
#include "mfx/areas/IdentityPanel.h"

namespace {

TEST_F(DecoderWindow, IdentityPageShowsTheReadAndWritesTheEdits)
{
    IdentityPanel* p = w->area<IdentityPanel>();
    ASSERT_TRUE(p);
    w->showPage(mfx::Page::Info);
    settle();
    // The identification read brought the name and the symbol.
    EXPECT_EQ(p->EditFieldRootInfo[0]->text(), QStringLiteral("BR 86"));
    EXPECT_TRUE(p->CheckBoxRootTargetMS1->isChecked());
    EXPECT_EQ(p->EditFieldRootTargetMS1->text(), QStringLiteral("7"));
    EXPECT_FALSE(p->CanvasRootTargetMS1->pixmap().isNull()) << "the steam symbol";
    EXPECT_TRUE(p->RadioButtonTargetESU[1]->isChecked());
    EXPECT_EQ(p->PopupMenuTargetManufacturer->currentIndex(), 1);
    EXPECT_EQ(p->ExplanationFieldRootTargetCS2->text(), QStringLiteral("258"));
    EXPECT_TRUE(p->GroupBoxRootInfo[0]->isEnabled());
    EXPECT_TRUE(p->GroupBoxRootInfo[3]->isEnabled());
    // The window's own pointers lead to the page's version list.
    EXPECT_EQ(w->ListboxM4VersionStrings, p->ListboxM4VersionStrings);
    EXPECT_EQ(w->PushButtonM4ScanVersion, p->PushButtonM4ScanVersion);

    // The user's name is read on demand.
    p->PushButtonRootInfoReadCV[1]->click();
    ASSERT_TRUE(idle());
    settle();
    EXPECT_EQ(p->EditFieldRootInfo[1]->text(), QStringLiteral("Tavrel test"));

    // A new name with a character of two bytes, and a new manufacturer.
    QLineEdit* name = p->EditFieldRootInfo[0];
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("K"));
    name->insert(QStringLiteral("\u00f6f 2"));
    EXPECT_EQ(w->core().rootInfoName, QStringLiteral("K\u00f6f 2"));
    p->PushButtonRootInfoWriteCV[0]->click();
    EXPECT_EQ(decoder.bytes(9).mid(1, 16), QByteArray("K\xC3\xB6" "f 2").append(QByteArray(10, '\0')));

    p->PopupMenuTargetManufacturer->setCurrentIndex(4);
    emit p->PopupMenuTargetManufacturer->activated(4);
    EXPECT_EQ(p->EditFieldRootTargetCS2[0]->text(), QStringLiteral("162"));
    p->PushButtonRootInfoWriteCV[2]->click();
    // The MS1 flag is written as the box shows it: 0 or 1.
    EXPECT_EQ(decoder.bytes(7).mid(1, 8).toHex(), QByteArray::fromHex("01072000a2000102").toHex());
    EXPECT_EQ(beeps, 0);

    // Reading the symbol again empties it first, then fills it from the decoder.
    p->PushButtonRootInfoReadCV[2]->click();
    EXPECT_TRUE(p->EditFieldRootTargetCS2[0]->text().isEmpty());
    ASSERT_TRUE(idle());
    settle();
    EXPECT_EQ(p->EditFieldRootTargetCS2[0]->text(), QStringLiteral("162"));
    EXPECT_EQ(p->PopupMenuTargetManufacturer->currentIndex(), 4);

    // The MS1 type popup opens the symbol menu with pictures, never its own list.
    MenuRunner::Scoped menu([](const PopupMenu& m, const QPoint&) { return m.Count() == 3 ? 2 : -1; });
    QTest::mouseClick(p->PopupMenuTargetMS1Type, Qt::LeftButton);
    EXPECT_EQ(menu.Calls(), 1);
    EXPECT_EQ(p->EditFieldRootTargetMS1->text(), QStringLiteral("11"));
    EXPECT_EQ(w->core().target.ms1Symbol, QStringLiteral("11"));
}

}
