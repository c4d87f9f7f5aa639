/*
 * Checks that the energy page arranges itself anew when its captions change length. The test sets
 * texts on the real window's controls, calls relabel and compares places before and after. After
 * each change a shared check goes over the switches, groups and row labels for cut or overlapping
 * ones.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>
#include <set>

#include "common/FitToText.h"
#include "mfx/areas/EnergyPanel.h"
#include "mfx/window/WindowMfxProgramming.h"

namespace {

class EnergyPageArrange : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = mfx::NewMfxProgrammingWindow();
        w->showPage(mfx::Page::Energy);
        energy = w->area<EnergyPanel>();
        ASSERT_NE(energy, nullptr);
    }
    void TearDown() override
    {
        if (w)
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<QCheckBox*> boxes() const
    {
        std::vector<QCheckBox*> out;
        // Slots of the array may be null and are left out.
        for (QCheckBox* c : energy->CheckBoxBufferEnergyCV)
            if (c)
                out.push_back(c);
        return out;
    }
    int columns() const
    {
        // Switches of one column share their left edge, so the number of different x values is the
        // number of columns.
        std::set<int> lefts;
        for (QCheckBox* c : boxes())
            lefts.insert(c->x());
        return int(lefts.size());
    }
    // Every switch shows its caption whole, no two overlap, and every group ends before the next.
    void expectNothingCutOrOverlapping() const
    {
        const std::vector<QCheckBox*> all = boxes();
        for (QCheckBox* c : all) {
            EXPECT_GE(c->width(), fittext::neededWidth(c)) << c->objectName().toStdString();
            EXPECT_LE(c->geometry().right(), energy->GroupBoxEnergy[0]->width());
            for (QCheckBox* o : all)
                EXPECT_TRUE(c == o || !c->geometry().intersects(o->geometry())) << c->objectName().toStdString();
        }
        for (size_t g = 1; g < energy->GroupBoxEnergy.size(); ++g)
            EXPECT_GT(energy->GroupBoxEnergy[g]->y(), energy->GroupBoxEnergy[g - 1]->geometry().bottom());
        // Stops one row early because the body also reads the label of row + 1.
        for (int row = 4; row < EnergyPanel::kRows - 1; ++row) {
            QLabel* label = energy->rowLabel[size_t(row)];
            EXPECT_LT(label->geometry().right(), energy->EditFieldEnergyCV[size_t(row)]->x());
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            }
            // Places are relative to the parent, so two labels can be compared only within the
            // same group.
            if (energy->rowLabel[size_t(row + 1)]->parentWidget() == label->parentWidget()) {
                EXPECT_LE(label->geometry().bottom(), energy->rowLabel[size_t(row + 1)]->y());
            }
        }
    }

    QPointer<WindowMfxProgramming> w;
    EnergyPanel* energy = nullptr;
};

}

TEST_F(EnergyPageArrange, SwitchesTakeFewerColumnsForLongCaptionsAndTheGroupsBelowMoveDown)
{
    const int columnsBefore = columns();
    const int below = energy->GroupBoxEnergy[1]->y();
    const std::vector<QCheckBox*> all = boxes();
    all[2]->setText(QStringLiteral("A caption far too long for a quarter of the group"));
    // The new text takes effect on the layout here, so measuring has to wait for this call, which
    // must also leave the caption just set in place.
    energy->relabel(0);
    EXPECT_LT(columns(), columnsBefore);
    EXPECT_GT(energy->GroupBoxEnergy[1]->y(), below);
    expectNothingCutOrOverlapping();

    // A long threshold caption takes a further line and pushes the rows below it down.
    QLabel* threshold = energy->rowLabel[11];
    // Measured only now, since the long switch caption may already have moved the rows.
    const int next = energy->rowLabel[12]->y();
    threshold->setText(threshold->text().repeated(4));
    energy->relabel(0);
    EXPECT_GT(energy->rowLabel[12]->y(), next);
    expectNothingCutOrOverlapping();

    // Short captions give the columns back.
    for (QCheckBox* c : all)
        c->setText(QStringLiteral("AUX"));
    energy->relabel(0);
    // The threshold caption is still four times its length here, so the columns must come back
    // from the switches' own captions alone.
    EXPECT_EQ(columns(), 4);
    expectNothingCutOrOverlapping();
}
