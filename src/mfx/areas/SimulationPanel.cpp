/*
 * Lays out the simulation page from numbered elements: SimulationValues tells which box an element
 * belongs to and whether it has a slider or a percentage, and the constructor builds its widgets
 * accordingly. The arrays are indexed by element number, so one index reaches all widgets of a
 * value, and a slot stays null where an element lacks that widget. User input goes to
 * SimulationValues, and render() then redraws the page from it; routed values come in through
 * take(). The loop over the boxes has to run first, because the labels, the check box and the
 * popup built later are placed inside those boxes.
 */
#include "mfx/areas/SimulationPanel.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "common/AppPhrases.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/FieldText.h"
#include "mfx/areas/SmallAreaControls.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxStructureRead.h"

using namespace mfxareas;
using mfx::SimulationValues;

namespace {

// The buttons are 26 pixels high, so this pitch leaves 2 pixels between those of neighbouring
// rows.
constexpr int kRowPitch = 28;

// Indexed by box number. The constructor also reaches boxes 0, 6 and 11 by fixed number, so the
// order must not change on its own.
const char* const kBoxCaptions[SimulationValues::kBoxes] = {
    "Mode", "Current fuel", "Total capacity of fuel", "Fuel consumption factor", "Fuel consumption interval",
    "Resource reserves", "Reserve speed on low resources", "Total time of operation", "Total distance", "Load", "Gear",
    "Type of cab",
};

// Asked only for elements with a percentage. The default stands for element 15, so a further
// percentage element needs a case of its own or it would share that name.
const char* percentName(int e)
{
    switch (e) {
    case 1: return "StaticTextExplainFuelActualACV";
    case 2: return "StaticTextExplainFuelActualBCV";
    case 3: return "StaticTextExplainFuelActualCCV";
    case 13: return "StaticTextExplainNotlaufschwelleACV";
    case 14: return "StaticTextExplainNotlaufschwelleBCV";
    default: return "StaticTextExplainNotlaufschwelleCCV";
    }
}

// The elements of a box, hidden ones included.
QList<int> elementsOf(int box)
{
    // Ascending element numbers, which also gives the order of the rows from top to bottom.
    QList<int> out;
    for (int e = 0; e < SimulationValues::kElements; ++e)
        if (SimulationValues::boxOf(e) == box)
            out << e;
    return out;
}

// These elements get their full set of widgets, so render() can treat them like the others, but
// they are made invisible and take up no row.
bool hidden(int e) { return e == 12 || e == 18; }

}

// Resources repeat in threes along the element numbers: 1 and 13 leave remainder 1, 2 and 14
// remainder 2, 3 and 15 remainder 0. The phrases are fetched at each call, so the result follows
// the current language.
QString SimulationPanel::resourceName(int e)
{
    auto& a = phrases();
    switch (e % 3) {
    case 1: return a.LanguageStringWater() + QStringLiteral(" / ") + a.LanguageStringDiesel();
    case 2: return a.LanguageStringKohle() + QStringLiteral(" / ") + mfx::phrase("LanguageTextOil");
    default: return a.LanguageStringSand();
    }
}

SimulationPanel::SimulationPanel(MfxAreaHost& host, QWidget* parent) : MfxValuesPanel(host, parent, host.core().model)
{
    int y = 5;
    for (int b = 0; b < SimulationValues::kBoxes; ++b) {
        const QList<int> elements = elementsOf(b);
        int visible = 0;
        for (int e : elements)
            visible += hidden(e) ? 0 : 1;
        // Hidden elements add no height: a box with two visible rows and a hidden one is 24 + 2 *
        // 28 = 80 pixels high.
        const int boxHeight = 24 + visible * kRowPitch;
        QGroupBox* box = groupBox(this, "GroupBoxSpieleweltSim", b, QString::fromLatin1(kBoxCaptions[b]), QRect(5, y, 650, boxHeight));
        GroupBoxSpieleweltSim[size_t(b)] = box;
        y += boxHeight + 6;
        int row = 0;
        for (int e : elements) {
            const size_t i = size_t(e);
            // Only a visible element advances the row counter; a hidden one is placed on the first
            // row without moving those after it.
            const int top = 20 + (hidden(e) ? 0 : row++) * kRowPitch;
            const bool gauge = SimulationValues::hasPercentage(e);
            // Hidden elements get a slider in any case, because the loop that hides their widgets
            // below dereferences it without a test.
            if (SimulationValues::hasSlider(e) || hidden(e)) {
                QSlider* s = slider(box, "SliderSpieleweltSimCV", e, 255, gauge ? QRect(10, top + 2, 225, 22) : QRect(180, top + 2, 135, 22));
                SliderSpieleweltSimCV[i] = s;
                // valueChanged is also emitted when code changes the value. Code that sets this
                // slider without blocking its signals therefore goes through sliderMoved() and
                // another render().
                connect(s, &QSlider::valueChanged, this, [this, e](int value) {
                    v.sliderMoved(e, value);
                    render();
                });
            }
            QLineEdit* f = field(box, "EditFieldSpieleweltSimCV", e, gauge ? QRect(240, top, 75, 24) : QRect(320, top, 75, 24));
            EditFieldSpieleweltSimCV[i] = f;
            connect(f, &QLineEdit::textEdited, this, [this, e](const QString& text) {
                v.fieldEdited(e, text);
                render();
            });
            CVReadPushButton* r = readButton(box, "PushButtonSpieleweltSimReadCV", e, QRect(495, top - 1, 74, 26));
            PushButtonSpieleweltSimReadCV[i] = r;
            connect(r, &QPushButton::clicked, this, [this, e] {
                if (readMayGo())
                    act(v.readPressed(e));
            });
            CVWritePushButton* w = writeButton(box, "PushButtonSpieleweltSimWriteCV", e, QRect(572, top - 1, 74, 26));
            PushButtonSpieleweltSimWriteCV[i] = w;
            connect(w, &QPushButton::clicked, this, [this, e] { act(v.writePressed(e)); });
            if (gauge)
                percentLabel[i] = label(box, QString::fromLatin1(percentName(e)), QStringLiteral("0 %"), QRect(320, top + 2, 170, 22));
            if (hidden(e)) {
                for (QWidget* wdg : {static_cast<QWidget*>(SliderSpieleweltSimCV[i]), static_cast<QWidget*>(f),
                                     static_cast<QWidget*>(r), static_cast<QWidget*>(w)})
                    wdg->setVisible(false);
            }
        }
    }
    // The page height, with the gap of 6 pixels after the last box included. Within this class the
    // name hides QWidget::height().
    height = y;
    // The counters of time and distance take four bytes: their fields show the largest number whole,
    // and the other rows' fields are as wide, so that every row's buttons stand in one column. The
    // mode row's field stands apart, at its group's end.
    constexpr int kAir = 6;   // that the last digit does not touch the frame
    // The width of 75 pixels given in the loop remains the lower limit, should the font need less
    // for ten digits.
    const int wide = std::max(EditFieldSpieleweltSimCV[19]->width(),
                              controls::fieldWidthShowing(EditFieldSpieleweltSimCV[19], QStringLiteral("4294967295")) + kAir);
    for (int e = 1; e < kElements; ++e)
        EditFieldSpieleweltSimCV[size_t(e)]->resize(wide, EditFieldSpieleweltSimCV[size_t(e)]->height());

    // Finds the box through boxOf(), so the label lands beside its element, and files it under the
    // element number for render().
    auto rowText = [this](int e, const QString& name, const QString& caption, const QRect& r) {
        rowLabel[size_t(e)] = label(GroupBoxSpieleweltSim[size_t(SimulationValues::boxOf(e))], name, caption, r);
    };
    // In the order of the resources: water or diesel, coal or oil, sand. They label elements 4, 5
    // and 6, whose remainders by 3 are 1, 2 and 0 as in resourceName().
    const QString units[3] = {QStringLiteral("[l]"), QStringLiteral("[kg] / [l]"), QStringLiteral("[kg]")};
    const char* const abc[3] = {"A", "B", "C"};
    for (int k = 0; k < 3; ++k) {
        rowText(4 + k, QStringLiteral("StaticTextExplainFuelCapacity%1CV").arg(QLatin1String(abc[k])), units[k],
                QRect(10, 22 + k * kRowPitch, 200, 22));
        // Created without text; render() fills in the resource names for elements 7 to 11.
        rowText(7 + k, QStringLiteral("StaticTextExplainFuelFactor%1CV").arg(QLatin1String(abc[k])), QString(),
                QRect(10, 22 + k * kRowPitch, 165, 22));
    }
    // The third interval row stands for nothing the decoder has; it is there but hidden.
    for (int k = 0; k < 3; ++k)
        rowText(10 + k, QStringLiteral("StaticTextExplainFuelIntervall%1CV").arg(QLatin1String(abc[k])), QString(),
                QRect(10, 22 + std::min(k, 1) * kRowPitch, 165, 22));
    rowLabel[12]->setVisible(false);
    rowText(19, QStringLiteral("StaticTextSpieleweltSimFahrdauerUnit"), QStringLiteral("[sec.]"), QRect(10, 22, 60, 22));
    StaticTextExplainNotlaufGeschwindigkeitLeer = label(GroupBoxSpieleweltSim[6], QStringLiteral("StaticTextExplainNotlaufGeschwindigkeitLeer"),
                                                        QStringLiteral("wenn Vorr\u00e4te leer sind"), QRect(10, 22, 165, 22));
    StaticTextExplainNotlaufGeschwindigkeitReserve = label(GroupBoxSpieleweltSim[6], QStringLiteral("StaticTextExplainNotlaufGeschwindigkeitReserve"),
                                                           QStringLiteral("wenn auf Reserve"), QRect(10, 22 + kRowPitch, 165, 22));

    CheckBoxSpieleweltSimMode = new QCheckBox(QStringLiteral("Spielewelt active"), GroupBoxSpieleweltSim[0]);
    CheckBoxSpieleweltSimMode->setObjectName(QStringLiteral("CheckBoxSpieleweltSimMode"));
    CheckBoxSpieleweltSimMode->setGeometry(10, 22, 300, 22);
    // clicked is not emitted by setChecked(), so showing a new state in render() does not count as
    // a click.
    connect(CheckBoxSpieleweltSimMode, &QCheckBox::clicked, this, [this](bool checked) {
        v.modeClicked(checked);
        render();
    });
    PopupMenuSpieleweltFahrpulttyp = new QComboBox(GroupBoxSpieleweltSim[11]);
    PopupMenuSpieleweltFahrpulttyp->setObjectName(QStringLiteral("PopupMenuSpieleweltFahrpulttyp"));
    PopupMenuSpieleweltFahrpulttyp->setGeometry(10, 20, 300, 24);
    PopupMenuSpieleweltFahrpulttyp->addItems(SimulationValues::CabTypeRows());
    PopupMenuSpieleweltFahrpulttyp->setCurrentIndex(-1);
    connect(PopupMenuSpieleweltFahrpulttyp, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        v.cabChosen(row);
        render();
    });
    // Has to come last, since it dereferences the row labels, the check box and the popup created
    // above.
    render();
}

QRect SimulationPanel::pageGeometry() const
{
    return QRect(0, 0, 660, height);
}

void SimulationPanel::render()
{
    for (int b = 0; b < SimulationValues::kBoxes; ++b)
        GroupBoxSpieleweltSim[size_t(b)]->setEnabled(v.boxEnabled[size_t(b)]);
    for (int e = 0; e < kElements; ++e) {
        const size_t i = size_t(e);
        showArm(PushButtonSpieleweltSimReadCV[i], PushButtonSpieleweltSimWriteCV[i], v.button[i]);
        showValue(EditFieldSpieleweltSimCV[i], v.field[i]);
        // Elements without a slider have a null slot, as do those without a percentage label
        // below. The tooltip repeats the field's text.
        if (QSlider* s = SliderSpieleweltSimCV[i]) {
            showValue(s, v.slider[i]);
            s->setToolTip(v.field[i]);
        }
        // The percentage is worked out from the slider's value, not from the field's text, and the
        // resource name is rebuilt along with it.
        if (QLabel* l = percentLabel[i])
            l->setText(resourceName(e) + QStringLiteral(":  ") + mfx::BytePercentText(v.slider[i]) + QStringLiteral(" %"));
    }
    // Elements 7, 8 and 9 map to resources 1, 2 and 3, and elements 10 and 11 to 1 and 2 again.
    // Element 12 is left out because its label is hidden.
    for (int e : {7, 8, 9, 10, 11})
        rowLabel[size_t(e)]->setText(resourceName(e == 10 ? 1 : e == 11 ? 2 : e - 6));
    showValue(CheckBoxSpieleweltSimMode, v.modeChecked);
    showValue(PopupMenuSpieleweltFahrpulttyp, v.cabRow);
}

// Stores the byte and returns true only for this page's target; the widgets are not redrawn here.
bool SimulationPanel::take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Simulation)
        return false;
    v.byteRead(cv, index, value);
    return true;
}

// render() builds all the resource names anew from the current phrases, so a redraw is enough.
// Unit labels and box captions are fixed texts and stay as they are.
void SimulationPanel::relabel(qint64)
{
    render();
}

// Gathers only the words: captions from the widgets, resource names singly from the phrases
// instead of the joined pairs on the labels. The lines are then put together by SimulationValues.
QStringList SimulationPanel::copyLines() const
{
    auto& a = phrases();
    mfx::SimulationCopyWords w;
    for (int b = 0; b < SimulationValues::kBoxes; ++b)
        w.groupCaption[size_t(b)] = GroupBoxSpieleweltSim[size_t(b)]->title();
    w.modeBoxCaption = CheckBoxSpieleweltSimMode->text();
    w.water = a.LanguageStringWater();
    w.diesel = a.LanguageStringDiesel();
    w.coal = a.LanguageStringKohle();
    w.oil = mfx::phrase("LanguageTextOil");
    w.sand = a.LanguageStringSand();
    w.speedEmptyLabel = StaticTextExplainNotlaufGeschwindigkeitLeer->text();
    w.speedReserveLabel = StaticTextExplainNotlaufGeschwindigkeitReserve->text();
    return v.copyLines(w);
}
