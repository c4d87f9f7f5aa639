#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>

#include "controls/FieldText.h"
#include "DrawnText.h"

namespace {

// A value put into a field shows from its first character; one too long for the field shows
// whole in the tooltip, before the field's own help tag.
TEST(FieldText, AValueShowsFromItsStartAndWholeInTheTooltipWhereItIsCut)
{
    struct Case {
        const char* text;
        const char* ownTip;
        bool cut;
    } cases[] = {
        {"4294967295", "", true},
        {"4294967295", "CV 112", true},
        {"255", "", false},
        {"255", "CV 112", false},
    };
    for (const Case& c : cases) {
        QLineEdit field;
        field.resize(44, 24);
        field.setToolTip(QLatin1String(c.ownTip));
        QSignalSpy edited(&field, &QLineEdit::textEdited);
        controls::showFieldText(&field, QLatin1String(c.text));
        EXPECT_EQ(field.text(), QLatin1String(c.text));
        EXPECT_EQ(fieldShowingFault(&field).toStdString(), "") << c.text;
        EXPECT_EQ(controls::fieldCutsText(&field), c.cut) << c.text;
        const QString expectedTip = c.cut ? QLatin1String(c.text) + (*c.ownTip ? QStringLiteral("\n") + QLatin1String(c.ownTip) : QString())
                                          : QLatin1String(c.ownTip);
        EXPECT_EQ(shownToolTip(&field), expectedTip) << c.text << " / " << c.ownTip;
        EXPECT_EQ(edited.count(), 0);
        // At the width the function gives, the whole text fits.
        field.resize(controls::fieldWidthShowing(&field, field.text()), 24);
        EXPECT_EQ(fieldShowingFault(&field, false).toStdString(), "") << c.text;
    }
}

}   // namespace
