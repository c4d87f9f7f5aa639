/*
 * Checks that one error message gives one beep and one recorded text, starting from a cleared
 * record.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/AppHelpers.h"

TEST(ErrorMsgBox, BeepsAndReachesTheHookInsteadOfAModalBox)
{
    testsupport::clearShown();
    helpers().ErrorMsgBox(QStringLiteral("sending failed - not connected"));
    EXPECT_EQ(testsupport::beeps(), 1);
    ASSERT_EQ(testsupport::shownMessages().size(), 1);
    EXPECT_EQ(testsupport::shownMessages().first(), QStringLiteral("sending failed - not connected"));
}
