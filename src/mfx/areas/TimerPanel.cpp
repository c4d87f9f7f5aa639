/*
 * Builds and runs rows in which a slider and a text field edit the same value, next to a label and
 * a read and a write button. User input and decoder bytes change the values object first, and
 * render() then brings slider, field, label and buttons into line with it. The general panel knows
 * nothing of the particular area: TimerPanel only supplies the values object, the element names,
 * the captions and the position.
 */
#include "mfx/areas/TimerPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/SmallAreaControls.h"
#include "mfx/core/MfxStructureRead.h"

using namespace mfxareas;

namespace {
constexpr int kPitch = 58;
}

// values must not be null, since the constructor asks it for the row count at once. That count
// decides how many rows are built, and the widget vectors are filled in row order so that index r
// means the same row everywhere.
SliderRowsPanel::SliderRowsPanel(MfxAreaHost& host, std::unique_ptr<mfx::SliderRowsValues> values, const Names& n,
                                 const QStringList& captions, int top, QWidget* parent)
    : MfxAreaPanel(host, parent), v(std::move(values)), top(top)
{
    for (int r = 0; r < v->rows(); ++r) {
        // value(r) gives an empty caption when the list is shorter than the number of rows, where
        // operator[] would be out of range.
        QGroupBox* box = groupBox(this, n.group, r, captions.value(r), QRect(5, 5 + r * kPitch, 650, kPitch - 6));
        groups.push_back(box);
        QSlider* s = slider(box, n.slider, r, 255, QRect(10, 22, 260, 22));
        sliders.push_back(s);
        // The slider and the field each report to v and then redraw the whole panel, which is how
        // moving one updates the other.
        connect(s, &QSlider::valueChanged, this, [this, r](int value) {
            v->sliderMoved(r, value);
            render();
        });
        QLineEdit* f = field(box, n.field, r, QRect(278, 20, 55, 24));
        fields.push_back(f);
        connect(f, &QLineEdit::textEdited, this, [this, r](const QString& text) {
            v->fieldEdited(r, text);
            render();
        });
        labels.push_back(label(box, elementName(n.label, r), v->label[size_t(r)], QRect(340, 22, 95, 22)));
        CVReadPushButton* rb = readButton(box, n.read, r, QRect(443, 19, 98, 26));
        readButtons.push_back(rb);
        connect(rb, &QPushButton::clicked, this, [this, r] {
            // The check comes first so that a refused read never reaches readPressed.
            if (readMayGo())
                act(v->readPressed(r));
        });
        CVWritePushButton* wb = writeButton(box, n.write, r, QRect(546, 19, 98, 26));
        writeButtons.push_back(wb);
        connect(wb, &QPushButton::clicked, this, [this, r] { act(v->writePressed(r)); });
    }
    // Only now do all vectors have an element for each row, which render() relies on.
    render();
}

// top shifts the panel down, so that several of these can stand on one page. Four rows need a
// height of 5 + 4 * 58 = 237.
QRect SliderRowsPanel::pageGeometry() const
{
    return QRect(0, top, 660, 5 + v->rows() * kPitch);
}

void SliderRowsPanel::render()
{
    for (int r = 0; r < v->rows(); ++r) {
        const size_t i = size_t(r);
        groups[i]->setEnabled(v->button[i].enabled);
        showArm(readButtons[i], writeButtons[i], v->button[i]);
        showValue(fields[i], v->field[i]);
        showValue(sliders[i], v->slider[i]);
        // The tooltip repeats the field's text, so the exact number can be read at the slider too.
        sliders[i]->setToolTip(v->field[i]);
        labels[i]->setText(v->label[i]);
    }
}

// Hands render() over as a callback, because showAndRun belongs to the base class and cannot know
// this panel's widgets.
void SliderRowsPanel::act(const mfx::Effects& effects)
{
    showAndRun(effects, [this] { render(); });
}

// The values object decides from target and cv whether the byte belongs to it. If not, nothing is
// redrawn and false goes back to the caller.
bool SliderRowsPanel::areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (!v->byteRead(target, cv, index, value))
        return false;
    render();
    return true;
}

bool SliderRowsPanel::arm(const mfx::PanelCall& call)
{
    if (!v->arm(call))
        return false;
    render();
    return true;
}

// Empties v before drawing; in the other order the old values would stay on screen.
void SliderRowsPanel::clear()
{
    v->clear();
    render();
}

// Uses the box titles as captions and skips disabled rows, so only available values are copied.
QStringList SliderRowsPanel::copyLines() const
{
    QStringList lines;
    for (int r = 0; r < v->rows(); ++r)
        if (v->button[size_t(r)].enabled)
            lines << groups[size_t(r)]->title() + QStringLiteral(" = ") + fields[size_t(r)]->text();
    return lines;
}

// The names are matched to the members of Names purely by position: group, slider, field, label,
// read, write. The panel sits at the top of its page, offset 0.
TimerPanel::TimerPanel(MfxAreaHost& host, QWidget* parent)
    : SliderRowsPanel(host, std::make_unique<mfx::TimerValues>(host.core().model),
                      {"GroupBoxTimer", "SliderTimerCV", "EditFieldTimerCV", "StaticTextExplainTimerCV",
                       "PushButtonTimerReadCV", "PushButtonTimerWriteCV"},
                      {QStringLiteral("Timer 1 (mSD3)"), QStringLiteral("Timer 2 (mSD3)"), QStringLiteral("Timer 3 (mSD3)"),
                       QStringLiteral("Timer 4 (mSD3)")},
                      0, parent)
{
}
