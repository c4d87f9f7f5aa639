#include <gtest/gtest.h>

#include "TestSupport.h"
#include "mfx/window/MfxLayout.h"

using mfx::layout::AdjustControlsToWindowSize;
using mfx::layout::element;
using mfx::layout::Rects;

namespace {

// The window's design as far as the pass reads it: the frame, and a few rows of several pages.
Rects design()
{
    Rects d;
    const auto add = [&d](const QString& name, int x, int y, int w, int h) { d.insert(name, QRect(x, y, w, h)); };
    add("PagePanelCV", 180, 0, 688, 2200);
    add("ListBoxMainLeft", 0, 120, 180, 540);
    add("ListBottomBack", 0, 660, 180, 25);
    add("ListBottomCharSizeDec", 0, 660, 31, 25);
    add("ListBottomCharSizeInc", 31, 660, 31, 25);
    add("ListBottomShowTaskmenu", 62, 660, 31, 25);
    add("HinweisTextDelayBetweenTwoCVReads", 200, 64, 643, 32);
    const struct {
        const char* canvas;
        const char* bar;
        int left;
        int height;
    } pages[] = {
        {"CanvasIdentifyRoots", "ScrollBarIdentifyRoots", 190, 1770}, {"CanvasRootInfo", "ScrollBarRootInfo", 190, 800},
        {"CanvasMotors", "ScrollBarMotors", 190, 2186},                {"CanvasTimer1", "ScrollBarTimer1", 190, 800},
        {"CanvasLegacyAnalog", "ScrollBarLegacyAnalog", 190, 905},     {"CanvasLegacyMMDCC", "ScrollBarLegacyMMDCC", 190, 905},
        {"CanvasSounds", "ScrollBarSounds", 190, 900},                 {"CanvasMisc", "ScrollBarMisc", 188, 1280},
        {"CanvasSpieleweltSim", "ScrollBarSpieleweltSim", 190, 1000},  {"CanvasSemaphoreKonfig", "ScrollBarSemaphoreKonfig", 190, 1487},
        {"CanvasSemaphoreServo", "ScrollBarSemaphoreServo", 190, 1010}, {"CanvasTelemetry", "ScrollBarTelemetry", 190, 1288},
        {"CanvasEnergy", "ScrollBarEnergy", 190, 1288},                {"CanvasSUSI", "ScrollBarSUSI", 190, 1288},
    };
    for (const auto& p : pages) {
        add(p.canvas, p.left, 10, p.left == 188 ? 662 : 660, p.height);
        add(p.bar, 852, 10, 16, p.height);
    }
    add("GroupBoxM4RootWhatToRead", 662, 13, 180, 388);
    add("CheckBoxLabelReadMotorElements", 690, 20, 140, 32);
    add("CheckBoxLabelClearValuesOnNewSearch", 690, 360, 140, 32);
    // Motor rows: a slider row, the PWM row and the gear row.
    for (int r : {2, 20, 24}) {
        add(element("GroupBoxMotor", r), 192, 10 + 50 * r, 656, 45);
        add(element("EditFieldMotorCV", r), 480, 20 + 50 * r, 60, 22);
        add(element("PushButtonMotorReadCV", r), 560, 20 + 50 * r, 120, 18);
        add(element("PushButtonMotorWriteCV", r), 690, 20 + 50 * r, 120, 18);
    }
    add(element("SliderMotorCV", 2), 200, 120, 240, 20);
    add("StaticTextExplainMotorCVAcc", 280, 140, 80, 14);
    add("StaticTextMotorCVPWM", 480, 1020, 40, 20);
    add(element("EditFieldMotorGearByte", 0), 405, 1220, 60, 22);
    add(element("EditFieldMotorGearByte", 1), 480, 1220, 60, 22);
    add("CheckBoxMotorGearByteLittleEndian", 405, 1244, 100, 20);
    add("ListboxCVSpeed", 529, 46, 327, 484);
    add("CanvasCVSpeed", 192, 46, 327, 484);
    add("CanvasHorizontalSliderCVSpeed", 522, 280, 10, 30);
    add("ListboxFuncBasic", 189, 76, 224, 454);
    add("ListboxFuncMapping16", 422, 76, 437, 454);
    add("ListboxFuncMapping64", 422, 76, 437, 454);
    add("ListboxOutputs", 189, 47, 670, 483);
    add(element("GroupBoxMisc", 6), 190, 400, 658, 120);
    add(element("PushButtonMiscReadCV", 7), 590, 420, 120, 18);
    add(element("PushButtonMiscWriteCV", 7), 720, 420, 120, 18);
    add(element("EditFieldMiscCV", 7), 510, 420, 60, 22);
    add(element("StaticTextOCinfo", 1), 300, 440, 300, 20);
    add(element("GroupBoxRootInfo", 2), 192, 200, 656, 80);
    add(element("PushButtonRootInfoReadCV", 2), 720, 210, 120, 18);
    add(element("PushButtonRootInfoWriteCV", 2), 720, 240, 120, 18);
    add(element("GroupBoxSUSI", 4), 192, 300, 656, 150);
    add(element("PushButtonSusiReadCV", 0), 560, 30, 120, 18);
    add(element("PushButtonSusiWriteCV", 0), 690, 30, 120, 18);
    add(element("EditFieldSusiCV", 0), 480, 30, 60, 22);
    add(element("PushButtonSusiReadCV", 4), 600, 310, 120, 18);
    add(element("PushButtonSusiWriteCV", 4), 600, 340, 120, 18);
    add(element("ListboxSusiCV", 4), 200, 310, 350, 130);
    add(element("GroupBoxSemaphoreServo", 1), 192, 100, 656, 300);
    add(element("CanvasCVServo", 0), 200, 120, 300, 250);
    add(element("ListboxCVServo", 0), 520, 120, 300, 250);
    add(element("CanvasHorizontalSliderCVServo", 0), 505, 200, 10, 30);
    return d;
}

int at(const Rects& r, const QString& name, char field)
{
    EXPECT_TRUE(r.contains(name)) << name.toStdString();
    const QRect q = r.value(name);
    switch (field) {
    case 'x': return q.x();
    case 'y': return q.y();
    case 'w': return q.width();
    default: return q.height();
    }
}

}

// The sizes the window opens with, and a few sizes around the value column's step.
TEST(MfxLayout, GeometryAtTheWindowSizesThatMatter)
{
    const Rects d = design();
    struct Case {
        int w, h;
        QString name;
        char field;
        int expected;
    } cases[] = {
        // The page panel and its canvases fill the window; the scroll bars stand at its right edge.
        {868, 530, "PagePanelCV", 'w', 688},
        {868, 530, "PagePanelCV", 'h', 530},
        {868, 530, "CanvasMotors", 'w', 660},
        {868, 530, "CanvasMisc", 'w', 662},
        {868, 530, "ScrollBarMotors", 'x', 852},
        {868, 530, "ScrollBarMisc", 'x', 852},
        {868, 530, "CanvasIdentifyRoots", 'h', 510},
        {868, 530, "CanvasLegacyMMDCC", 'h', 510},
        {868, 530, "CanvasSounds", 'h', 505},
        {868, 530, "ScrollBarSUSI", 'h', 505},
        {868, 530, "HinweisTextDelayBetweenTwoCVReads", 'w', 643},
        // The navigation list ends where the bottom bar begins.
        {868, 530, "ListBoxMainLeft", 'h', 385},
        {868, 530, "ListBottomBack", 'y', 506},
        {868, 530, "ListBottomShowTaskmenu", 'y', 506},
        {1000, 800, "ListBoxMainLeft", 'h', 655},
        {1000, 800, "ListBottomCharSizeInc", 'y', 776},
        // A value row at the design width: V = 240, of which the slider's explanation takes its
        // width and 10 pixels, standing before the field.
        {868, 530, element("SliderMotorCV", 2), 'w', 190},
        {868, 530, element("EditFieldMotorCV", 2), 'x', 480},
        {868, 530, element("PushButtonMotorReadCV", 2), 'x', 560},
        {868, 530, element("PushButtonMotorWriteCV", 2), 'x', 690},
        {868, 530, element("GroupBoxMotor", 2), 'w', 656},
        {868, 530, "StaticTextExplainMotorCVAcc", 'x', 394},
        // The step of the value column: a canvas 499 wide gives 90, one 500 wide 80.
        {707, 530, element("SliderMotorCV", 2), 'w', 40},
        {707, 530, element("EditFieldMotorCV", 2), 'x', 330},
        {708, 530, element("SliderMotorCV", 2), 'w', 30},
        {708, 530, "StaticTextExplainMotorCVAcc", 'x', 234},
        // The PWM label stands in for the edit field; the gear field's high byte leads.
        {1000, 530, "StaticTextMotorCVPWM", 'x', 612},
        {1000, 530, element("PushButtonMotorReadCV", 20), 'x', 672},
        {1000, 530, element("PushButtonMotorWriteCV", 20), 'x', 802},
        {1000, 530, element("EditFieldMotorGearByte", 1), 'x', 612},
        {1000, 530, element("EditFieldMotorGearByte", 0), 'x', 537},
        {1000, 530, "CheckBoxMotorGearByteLittleEndian", 'x', 537},
        {1000, 530, element("PushButtonMotorReadCV", 24), 'x', 692},
        // The what-to-read box only grows from a canvas width of 660 on.
        {868, 530, "GroupBoxM4RootWhatToRead", 'w', 180},
        {800, 530, "GroupBoxM4RootWhatToRead", 'w', 180},
        {908, 530, "GroupBoxM4RootWhatToRead", 'w', 220},
        {908, 530, "CheckBoxLabelClearValuesOnNewSearch", 'w', 180},
        // Speed table, mapping and outputs fill the page down to 30 pixels above the bottom.
        {868, 530, "ListboxCVSpeed", 'h', 454},
        {868, 530, "CanvasCVSpeed", 'h', 454},
        {868, 530, "CanvasHorizontalSliderCVSpeed", 'y', 270},
        {868, 530, "CanvasHorizontalSliderCVSpeed", 'x', 522},
        {868, 530, "ListboxFuncBasic", 'h', 424},
        {868, 530, "ListboxFuncMapping64", 'h', 424},
        {868, 530, "ListboxFuncMapping16", 'x', 422},
        {868, 530, "ListboxFuncMapping16", 'w', 437},
        {868, 530, "ListboxOutputs", 'h', 453},
        {1068, 530, "ListboxOutputs", 'w', 870},
        // Misc rows are right-aligned in their box.
        {1068, 530, element("PushButtonMiscReadCV", 7), 'x', 790},
        {1068, 530, element("PushButtonMiscWriteCV", 7), 'x', 920},
        {1068, 530, element("EditFieldMiscCV", 7), 'x', 710},
        {1068, 530, element("StaticTextOCinfo", 1), 'w', 500},
        // The symbol box's buttons stand one above the other.
        {1068, 530, element("PushButtonRootInfoReadCV", 2), 'x', 920},
        {1068, 530, element("PushButtonRootInfoWriteCV", 2), 'x', 920},
        // SUSI list rows take the first row's button column.
        {1068, 530, element("PushButtonSusiReadCV", 4), 'x', 760},
        {1068, 530, element("PushButtonSusiWriteCV", 4), 'x', 890},
        {1068, 530, element("ListboxSusiCV", 4), 'w', 550},
        // A servo curve ends 8 pixels before the middle of its box; its list follows the gap.
        {1068, 530, element("CanvasCVServo", 0), 'w', 412},
        {1068, 530, element("CanvasHorizontalSliderCVServo", 0), 'x', 615},
        {1068, 530, element("ListboxCVServo", 0), 'x', 628},
        {1068, 530, element("ListboxCVServo", 0), 'w', 412},
    };
    for (const Case& c : cases) {
        const Rects r = AdjustControlsToWindowSize(c.w, c.h, d);
        EXPECT_EQ(at(r, c.name, c.field), c.expected)
            << c.name.toStdString() << " " << c.field << " at " << c.w << " x " << c.h;
    }
}

TEST(MfxLayout, AValueRowKeepsItsDesignWhereThePassDoesNotReach)
{
    const Rects d = design();
    const Rects r = AdjustControlsToWindowSize(1000, 700, d);
    // Tops of the rows and the heights of the fields and buttons stay.
    EXPECT_EQ(r.value(element("EditFieldMotorCV", 2)).y(), d.value(element("EditFieldMotorCV", 2)).y());
    EXPECT_EQ(r.value(element("PushButtonMotorReadCV", 2)).height(), 18);
    // The gear row's own edit field is not moved, and nothing the design lacks is made up.
    EXPECT_FALSE(r.contains(element("EditFieldMotorCV", 24)));
    EXPECT_FALSE(r.contains(element("SliderMotorCV", 3)));
    // Small windows give zero and negative sizes, unclamped.
    const Rects tiny = AdjustControlsToWindowSize(180, 64, d);
    EXPECT_EQ(tiny.value(QStringLiteral("PagePanelCV")).width(), 0);
    EXPECT_LT(tiny.value(QStringLiteral("CanvasMotors")).width(), 0);
    // The pass depends on nothing but the size and the design.
    EXPECT_EQ(AdjustControlsToWindowSize(1000, 700, d), r);
}

// Captions of other languages can need wider buttons than designed. They grow towards the value
// column, which gives way, so a row still ends where it was designed to end; captions that fit
// change nothing.
TEST(MfxLayout, ButtonsWiderForTheirCaptionsKeepTheRowsEnd)
{
    const Rects d = design();
    const Rects plain = AdjustControlsToWindowSize(868, 530, d);
    const QString read = element("PushButtonMotorReadCV", 2);
    const QString write = element("PushButtonMotorWriteCV", 2);
    EXPECT_EQ(AdjustControlsToWindowSize(868, 530, d, {{read, 100}, {write, 120}}), plain);

    const Rects r = AdjustControlsToWindowSize(868, 530, d, {{read, 150}, {write, 140}});
    EXPECT_EQ(r.value(read).width(), 150);
    EXPECT_EQ(r.value(write).width(), 140);
    EXPECT_EQ(r.value(write).right(), plain.value(write).right());
    EXPECT_EQ(r.value(element("SliderMotorCV", 2)).width(), plain.value(element("SliderMotorCV", 2)).width() - 50);
    EXPECT_LT(r.value(element("EditFieldMotorCV", 2)).right(), r.value(read).left());

    // A right-aligned pair, and a pair sharing one place, grow to the left.
    const QString miscRead = element("PushButtonMiscReadCV", 7);
    const QString miscWrite = element("PushButtonMiscWriteCV", 7);
    const Rects misc = AdjustControlsToWindowSize(868, 530, d, {{miscRead, 160}});
    EXPECT_EQ(misc.value(miscRead).width(), 160);
    EXPECT_EQ(misc.value(miscWrite).left(), misc.value(miscRead).right() + 11);
    EXPECT_EQ(misc.value(miscRead).left(), plain.value(miscRead).left() - 40);
    EXPECT_LT(misc.value(element("EditFieldMiscCV", 7)).right(), misc.value(miscRead).left());
    const QString infoRead = element("PushButtonRootInfoReadCV", 2);
    const QString infoWrite = element("PushButtonRootInfoWriteCV", 2);
    const Rects info = AdjustControlsToWindowSize(868, 530, d, {{infoWrite, 150}});
    EXPECT_EQ(info.value(infoRead).width(), 150);
    EXPECT_EQ(info.value(infoWrite).width(), 150);
    EXPECT_EQ(info.value(infoWrite).left(), info.value(infoRead).left());
    EXPECT_EQ(info.value(infoRead).left(), plain.value(infoRead).left() - 30);
}

// Rows whose captions do not fit the designed line: check boxes share a group's width in equal
// columns, a long label pushes its rows' fields into the free room after them, the hints of the
// preferences page take two lines and what stands below them moves down.
TEST(MfxLayout, CaptionsThatOutgrowTheirLineTakeRoomFromTheGroup)
{
    Rects d = design();
    const auto add = [&d](const QString& name, int x, int y, int w, int h) { d.insert(name, QRect(x, y, w, h)); };
    add(element("GroupBoxSound", 9), 195, 500, 650, 76);
    add("StaticTextSoundCVMultiAnzahl", 205, 522, 50, 22);
    add("PopupMenuSoundCVMultiAnzahl", 255, 520, 52, 24);
    for (int i = 0; i < 3; ++i)
        add(element("CheckBoxSoundCVMultiBahnhof", i), 205 + 210 * i, 546, 206, 22);
    add(element("GroupBoxMisc", 2), 198, 100, 640, 148);
    add(element("CheckBoxMiscPorts1Bit", 0), 206, 148, 316, 22);
    add(element("CheckBoxMiscPorts1Bit", 1), 526, 148, 316, 22);
    add(element("EditFieldMiscCV", 3), 514, 300, 64, 24);
    for (int r = 6; r <= 9; ++r)
        add(element("StaticTextOCinfo", r - 6), 206, 400 + 32 * (r - 6), 308, 24);
    for (int r = 6; r <= 9; ++r) {
        add(element("PushButtonMiscReadCV", r), 590, 400 + 32 * (r - 6), 62, 24);
        add(element("PushButtonMiscWriteCV", r), 656, 400 + 32 * (r - 6), 62, 24);
        add(element("EditFieldMiscCV", r), 510, 400 + 32 * (r - 6), 64, 24);
    }
    add("HinweisTextLesenSchreiben", 200, 20, 643, 32);
    add("PopupMenuDelayBetweenTwoCVReads", 200, 98, 110, 24);
    add("HinweisTextTimeOutWriteCV", 200, 140, 643, 32);
    add("PopupMenuTimeOutWriteCV", 200, 174, 110, 24);

    const Rects plain = AdjustControlsToWindowSize(868, 530, d);
    // The groups take the canvas's width less 4: 656 and 658 pixels.
    const int third = (656 - 20) / 3;
    EXPECT_EQ(plain.value(element("CheckBoxSoundCVMultiBahnhof", 2)).x(), 205 + 2 * third);
    EXPECT_EQ(plain.value(element("CheckBoxSoundCVMultiBahnhof", 1)).width(), third - 4);
    EXPECT_EQ(plain.value(element("CheckBoxMiscPorts1Bit", 1)).x(), 206 + 321);
    EXPECT_EQ(plain.value(element("CheckBoxMiscPorts1Bit", 0)).width(), 317);
    EXPECT_EQ(plain.value("PopupMenuSoundCVMultiAnzahl").x(), 259);
    // Two lines for each hint: every control below moves down by what the hints above it grew.
    EXPECT_EQ(plain.value("HinweisTextLesenSchreiben").height(), 40);
    EXPECT_EQ(plain.value("HinweisTextDelayBetweenTwoCVReads").y(), 72);
    EXPECT_EQ(plain.value("PopupMenuDelayBetweenTwoCVReads").y(), 114);
    EXPECT_EQ(plain.value("HinweisTextTimeOutWriteCV").y(), 156);
    EXPECT_EQ(plain.value("PopupMenuTimeOutWriteCV").y(), 198);

    const QString count = "StaticTextSoundCVMultiAnzahl";
    const QString oc = element("StaticTextOCinfo", 2);
    const Rects r = AdjustControlsToWindowSize(868, 530, d, {{count, 73}, {oc, 330}});
    EXPECT_EQ(r.value(count).width(), 73);
    EXPECT_EQ(r.value("PopupMenuSoundCVMultiAnzahl").x(), 205 + 73 + 4);
    // The label needs more than it has; every threshold row's field moves by as much.
    const int shift = r.value(element("EditFieldMiscCV", 6)).x() - plain.value(element("EditFieldMiscCV", 6)).x();
    EXPECT_EQ(shift, 206 + 330 + 4 - plain.value(element("EditFieldMiscCV", 8)).x());
    EXPECT_EQ(r.value(element("EditFieldMiscCV", 9)).x() - plain.value(element("EditFieldMiscCV", 9)).x(), shift);
    EXPECT_GE(r.value(oc).width(), 330);
    EXPECT_LT(r.value(oc).right(), r.value(element("EditFieldMiscCV", 8)).left());
    // No further than the box leaves room: the buttons never run out of it.
    const Rects far = AdjustControlsToWindowSize(868, 530, d, {{oc, 600}});
    EXPECT_EQ(far.value(element("PushButtonMiscWriteCV", 9)).right() + 1, 190 + 658 - 8);
}

// The fuel page's mode row leaves its check box the room before buttons at the group's end; a
// fill gauge's percentage stands after its shortened slider, a long label before its slider moves
// it; the signal flags fill the value column and the turntable's two fields stand side by side.
TEST(MfxLayout, ValueControlsShareTheirLineWithoutOverlapping)
{
    Rects d = design();
    const auto add = [&d](const QString& name, int x, int y, int w, int h) { d.insert(name, QRect(x, y, w, h)); };
    add(element("GroupBoxSpieleweltSim", 0), 195, 15, 650, 52);
    add("CheckBoxSpieleweltSimMode", 205, 37, 300, 22);
    add(element("EditFieldSpieleweltSimCV", 0), 510, 35, 75, 24);
    add(element("PushButtonSpieleweltSimReadCV", 0), 690, 34, 74, 26);
    add(element("PushButtonSpieleweltSimWriteCV", 0), 767, 34, 74, 26);
    add(element("SliderSpieleweltSimCV", 1), 205, 75, 225, 22);
    add("StaticTextExplainFuelActualACV", 515, 75, 170, 22);
    add(element("EditFieldSpieleweltSimCV", 1), 435, 73, 75, 24);
    add(element("SliderSpieleweltSimCV", 7), 375, 175, 135, 22);
    add(element("EditFieldSemaphoreKonfigCV", 0), 480, 30, 64, 24);
    add(element("CheckBoxSemaphoreFlagsBit", 1), 208, 100, 240, 24);
    add("StaticTextExplainNotlaufGeschwindigkeitLeer", 205, 400, 165, 22);
    add(element("SliderSpieleweltSimCV", 16), 375, 400, 135, 22);
    add(element("EditFieldSpieleweltSimCV", 16), 510, 398, 75, 24);
    add(element("PushButtonSpieleweltSimReadCV", 16), 690, 397, 74, 26);
    add(element("PushButtonSpieleweltSimWriteCV", 16), 767, 397, 74, 26);
    for (int f : {21, 22})
        add(element("EditFieldSemaphoreKonfigCV", f), 480 - 74 * (22 - f), 1100, 64, 24);

    const Rects r = AdjustControlsToWindowSize(868, 530, d);
    const QRect write = r.value(element("PushButtonSpieleweltSimWriteCV", 0));
    EXPECT_EQ(write.right() + 1, 195 + 656 - 8);
    EXPECT_EQ(r.value("CheckBoxSpieleweltSimMode").right() + 1 + 4, r.value(element("EditFieldSpieleweltSimCV", 0)).left());
    // Every slider ends where the value column does, left of the fields.
    const int valueEnd = 190 + 15 + 240;
    EXPECT_EQ(r.value(element("SliderSpieleweltSimCV", 7)).right() + 1, valueEnd);
    EXPECT_EQ(r.value("StaticTextExplainFuelActualACV").right() + 1, valueEnd);
    EXPECT_EQ(r.value(element("SliderSpieleweltSimCV", 1)).right() + 1 + 4, r.value("StaticTextExplainFuelActualACV").left());
    EXPECT_LT(valueEnd, r.value(element("EditFieldSpieleweltSimCV", 1)).left());
    EXPECT_EQ(r.value(element("CheckBoxSemaphoreFlagsBit", 1)).width(), 240);
    // The turntable's two position bytes share a row in index order, the second in the fields' column.
    EXPECT_EQ(r.value(element("EditFieldSemaphoreKonfigCV", 21)).right() + 1 + 10, r.value(element("EditFieldSemaphoreKonfigCV", 22)).left());
    EXPECT_EQ(r.value(element("EditFieldSemaphoreKonfigCV", 22)).left(), r.value(element("EditFieldSemaphoreKonfigCV", 0)).left());
    // A label longer than the room before its slider pushes the slider, and the fields of the rows
    // with it, to the right.
    const QString empty = "StaticTextExplainNotlaufGeschwindigkeitLeer";
    const Rects longer = AdjustControlsToWindowSize(868, 530, d, {{empty, 280}});
    const QRect slider16 = longer.value(element("SliderSpieleweltSimCV", 16));
    EXPECT_EQ(longer.value(empty).width(), 280);
    EXPECT_GE(slider16.left(), longer.value(empty).right() + 6);
    EXPECT_GE(slider16.width(), 60);
    EXPECT_LT(slider16.right(), longer.value(element("EditFieldSpieleweltSimCV", 16)).left());
    EXPECT_EQ(longer.value(element("EditFieldSpieleweltSimCV", 1)).left() - r.value(element("EditFieldSpieleweltSimCV", 1)).left(),
              longer.value(element("EditFieldSpieleweltSimCV", 16)).left() - r.value(element("EditFieldSpieleweltSimCV", 16)).left());
    // Where the value column is too narrow for slider and percentage, the percentage keeps its
    // line's start rather than moving out of its group.
    const Rects narrow = AdjustControlsToWindowSize(707, 530, d);
    EXPECT_GE(narrow.value("StaticTextExplainFuelActualACV").x(), 205);
}
