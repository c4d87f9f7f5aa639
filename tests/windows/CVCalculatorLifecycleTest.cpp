/*
 * Checks how the calculator windows open, close and react to the menu. A template runs the same
 * sequence of opening, reopening, closing and opening again on three window classes; the other
 * tests send an activation event and menu commands to one open window. Windows, menus and the
 * language setting are shared by the whole process, so a test closes its window and puts back any
 * language it changed.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

#include "CVWindowTestSupport.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "shell/AppMenus.h"
#include "windows/calculators/WindowCV29.h"
#include "windows/calculators/WindowCVlongCalc.h"
#include "windows/calculators/WindowHexer.h"

namespace {

// Each calculator exists once: opening it again brings the same window back with its contents;
// Ctrl+W closes it for good and the next opening starts empty.
template <typename W>
void checkSingleInstanceAndCtrlW(QLineEdit* W::*field)
{
    W* first = W::ShowWindow();
    // A failed ASSERT returns from this template only, so the caller still goes on to the next
    // calculator.
    ASSERT_NE(first, nullptr);
    (first->*field)->setText(QStringLiteral("123"));
    EXPECT_EQ(W::ShowWindow(), first);
    EXPECT_EQ((first->*field)->text(), QStringLiteral("123"));
    EXPECT_TRUE(first->isVisible());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    QTest::keyClick(first, Qt::Key_W, Qt::ControlModifier);
    // Closing only schedules the deletion; without this flush Instance() could still return the
    // old window. From here on first points to a deleted object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(W::Instance(), nullptr);

    W* second = W::ShowWindow();
    EXPECT_TRUE((second->*field)->text().isEmpty());
    closeCalculator<W>();
}

TEST(CVCalculatorWindows, ExistOnceAndCloseWithCtrlW)
{
    {
        SCOPED_TRACE("long address");
        checkSingleInstanceAndCtrlW<WindowCVlongCalc>(&WindowCVlongCalc::EditField1);
    }
    {
        SCOPED_TRACE("CV29");
        checkSingleInstanceAndCtrlW<WindowCV29>(&WindowCV29::EditFieldCV29);
    }
    {
        SCOPED_TRACE("hex");
        checkSingleInstanceAndCtrlW<WindowHexer>(&WindowHexer::EditField1);
    }
}

TEST(CVCalculatorWindows, ActivationRelabelsTheWindowAndTheCloseItem)
{
    WindowHexer* w = WindowHexer::ShowWindow();
    {
        LanguageScope language(2);
        if (MenuItem* close = appMenus().FileClose())
            close->Text = QStringLiteral("Fenster schließen");
        // The event is sent straight to the window, so the result does not depend on the desktop
        // giving it focus. The text set on the close item just before must be overwritten by the
        // phrase for language 2.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activate);
        EXPECT_EQ(w->PushButton1->text(), QStringLiteral("Berechne Dec"));
        ASSERT_NE(appMenus().FileClose(), nullptr);
        EXPECT_EQ(appMenus().FileClose()->Text, phrases().LanguageStringClose());
    }
    closeCalculator<WindowHexer>();
}

TEST(CVCalculatorWindows, AnswerTheMenuCommandsAndTheLanguageSwitch)
{
    WindowCV29* w = WindowCV29::ShowWindow();
    // 41 is 32 + 8 + 1, so bits 0, 3 and 5 are set. Calculating before the language changes gives
    // the radio buttons a state that the switch must keep.
    w->EditFieldCV29->setText(QStringLiteral("41"));
    w->PushButtonCalc->click();

    const qint64 saved = settings().gLanguage;
    appMenuCommands().SetLanguage(2);
    EXPECT_EQ(w->GroupBox[0]->title(), QStringLiteral("Bit 0: Richtungsverhalten"));
    appMenuCommands().SetLanguage(6);
    EXPECT_EQ(w->GroupBox[0]->title(), QStringLiteral("Bit 0: dirección del movimiento del loco"));
    appMenuCommands().SetLanguage(saved);
    EXPECT_EQ(w->EditFieldCV29->text(), QStringLiteral("41"));
    EXPECT_TRUE(w->RadioButtonCV29[11]->isChecked());

    EXPECT_TRUE(menus::dispatch(w, QStringLiteral("FileClose")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowCV29::Instance(), nullptr);
}

}
