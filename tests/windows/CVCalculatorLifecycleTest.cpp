#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CVWindowTestSupport.h"
#include "windows/WindowCV29.h"
#include "windows/WindowCVlongCalc.h"
#include "windows/WindowHexer.h"

namespace {

// Each calculator exists once: opening it again brings the same window back with its contents;
// Ctrl+W closes it for good and the next opening starts empty.
template <typename W>
void checkSingleInstanceAndCtrlW(QLineEdit* W::*field)
{
    W* first = W::ShowWindow();
    ASSERT_NE(first, nullptr);
    (first->*field)->setText(QStringLiteral("123"));
    EXPECT_EQ(W::ShowWindow(), first);
    EXPECT_EQ((first->*field)->text(), QStringLiteral("123"));
    EXPECT_TRUE(first->isVisible());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    QTest::keyClick(first, Qt::Key_W, Qt::ControlModifier);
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

TEST(CVCalculatorWindows, ActivationRelabelsInTheCurrentLanguage)
{
    WindowHexer* w = WindowHexer::ShowWindow();
    {
        LanguageScope language(2);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activate);
        EXPECT_EQ(w->PushButton1->text(), QStringLiteral("Berechne Dec"));
    }
    closeCalculator<WindowHexer>();
}

}
