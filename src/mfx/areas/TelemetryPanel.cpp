/*
 * Shows the decoder's counters as rows of a group box, a value field and a read and a write
 * button, with a unit label where the value is a duration. The widgets hold no state of their own:
 * edits, button presses and arriving bytes go into the values object v, and render() then copies v
 * back to the widgets. Row r is the same index in v, in the captions and in the widget arrays, so
 * the three must keep the same order.
 */
#include "mfx/areas/TelemetryPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/SmallAreaControls.h"
#include "mfx/core/MfxStructureRead.h"

using namespace mfxareas;

namespace {
// Distance from one row's top to the next. Boxes are 6 shorter, so row 0 starts at y 5, row 1 at
// 63 and row 2 at 121, with a gap of 6 between them.
constexpr int kPitch = 58;
}

TelemetryPanel::TelemetryPanel(MfxAreaHost& host, QWidget* parent) : MfxValuesPanel(host, parent, host.core().model)
{
    const char* const captions[kRows] = {"Betriebsdauer", "Fahrdauer", "Wegstrecke", "Empfangsfehler"};
    for (int r = 0; r < kRows; ++r) {
        QGroupBox* box = groupBox(this, "GroupBoxTelemetry", r, QString::fromLatin1(captions[r]), QRect(5, 5 + r * kPitch, 650, kPitch - 6));
        GroupBoxTelemetry[size_t(r)] = box;
        QLineEdit* f = field(box, "EditFieldTelemetryCV", r, QRect(10, 20, 150, 24));
        EditFieldTelemetryCV[size_t(r)] = f;
        // r is captured by value because the loop variable is gone by the time the signal fires.
        connect(f, &QLineEdit::textEdited, this, [this, r](const QString& text) {
            v.fieldEdited(r, text);
            render();
        });
        // Only rows 0 and 1 are durations in seconds; the label array has just these two elements,
        // so the test also bounds the index.
        if (r < 2)
            StaticTextExplainTelemetryFahrdauer[size_t(r)] =
                label(box, elementName("StaticTextExplainTelemetryFahrdauer", r), QStringLiteral("[sec.]"), QRect(168, 22, 80, 22));
        CVReadPushButton* rb = readButton(box, "PushButtonTelemetryReadCV", r, QRect(443, 19, 98, 26));
        PushButtonTelemetryReadCV[size_t(r)] = rb;
        connect(rb, &QPushButton::clicked, this, [this, r] {
            // Asked before readPressed, so a refused read leaves v as it was.
            if (readMayGo())
                act(v.readPressed(r));
        });
        CVWritePushButton* wb = writeButton(box, "PushButtonTelemetryWriteCV", r, QRect(546, 19, 98, 26));
        PushButtonTelemetryWriteCV[size_t(r)] = wb;
        connect(wb, &QPushButton::clicked, this, [this, r] { act(v.writePressed(r)); });
    }
    // Must follow the loop: render() uses the widgets of every row, and the arrays hold null
    // pointers until the loop has filled them.
    render();
}

QRect TelemetryPanel::pageGeometry() const
{
    return QRect(0, 0, 660, 5 + kRows * kPitch);
}

void TelemetryPanel::render()
{
    for (int r = 0; r < kRows; ++r) {
        const size_t i = size_t(r);
        GroupBoxTelemetry[i]->setEnabled(v.button[i].enabled);
        showArm(PushButtonTelemetryReadCV[i], PushButtonTelemetryWriteCV[i], v.button[i]);
        showValue(EditFieldTelemetryCV[i], v.field[i]);
    }
}

// Answers false for a value meant for another area and leaves v alone. The byte is only stored
// here; this method does not redraw.
bool TelemetryPanel::take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Telemetry)
        return false;
    v.byteRead(cv, index, value);
    return true;
}

// Rows whose button state is disabled are left out, so an unavailable counter gives no line. The
// text comes from the field as displayed, including an edit in progress.
QStringList TelemetryPanel::copyLines() const
{
    QStringList lines;
    for (int r = 0; r < kRows; ++r)
        if (v.button[size_t(r)].enabled)
            lines << GroupBoxTelemetry[size_t(r)]->title() + QStringLiteral(" = ") + EditFieldTelemetryCV[size_t(r)]->text();
    return lines;
}
