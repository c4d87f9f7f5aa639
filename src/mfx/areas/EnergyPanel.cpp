/*
 * Builds a page of grouped rows, each with a value field, a read and a write button, and in group
 * 0 a set of switches for the bits of the row's byte. The state lives in `v`: edits, clicks and
 * bytes arriving through take() change it, and render() copies it to the controls, never the other
 * way round. Positions are a separate matter: the constructor places everything for a default
 * width, and arrange() recomputes it whenever fonts, captions, fields or the canvas change. Rows
 * and switches share one numbering, switch = 8 * row + bit, which ties the control arrays to `v`.
 */
#include "mfx/areas/EnergyPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "common/FitToText.h"
#include "controls/CVReadWritePushButton.h"
#include "mfx/areas/SmallAreaControls.h"
#include "mfx/core/MfxStructureRead.h"

using namespace mfxareas;
using mfx::EnergyValues;

namespace {

// Pixel heights of a row. Rows from kFirstWrapped on have captions that may wrap and start out
// with the taller one.
constexpr int kLine = 26;
constexpr int kWrappedLine = 44;
constexpr int kFirstWrapped = 10;

// Splits the switch number into row and bit: 9 is row 1, bit 1, "AUX16 puffern"; 26 is row 3, bit
// 2, "AUX1 puffern". Row 0 has just four captions, so its bits above 3 must not be asked for; the
// constructor checks boxExists() first.
QString boxCaption(int box)
{
    const int row = box / 8;
    const int bit = box % 8;
    static const char* const first[4] = {"Motor puffern", "Sound puffern", "Analogsound puffern", "SUSI-Bus puffern"};
    switch (row) {
    case 0: return QString::fromLatin1(first[bit]);
    case 1: return QStringLiteral("AUX%1 puffern").arg(15 + bit);
    case 2: return QStringLiteral("AUX%1 puffern").arg(7 + bit);
    default:
        if (bit == 0)
            return QStringLiteral("LV puffern");
        if (bit == 1)
            return QStringLiteral("LH puffern");
        return QStringLiteral("AUX%1 puffern").arg(bit - 1);
    }
}

}

EnergyPanel::EnergyPanel(MfxAreaHost& host, QWidget* parent) : MfxValuesPanel(host, parent, host.core().model)
{
    const char* const groupCaptions[EnergyValues::kGroups] = {
        "Spannungspuffer Konfiguration", "Spannungspuffer Wege", "Spannungspuffer Zeiten",
        "Spannungspuffer Motorenergiefaktor", "Spannungspuffer Warten (Spur G)",
    };
    // Used at row - 4: the first four rows belong to group 0, whose switches carry the captions
    // instead. Row 10 therefore takes entry 6, the first charging threshold.
    const QString rowCaptions[9] = {
        QStringLiteral("\u00dcberbr\u00fcckungsweg [cm]"), QStringLiteral("Anhalteweg [cm]"), QStringLiteral("Motorenergie anpassen"),
        QStringLiteral("\u00dcberbr\u00fcckungszeit Ausg\u00e4nge [0,05s]"), QStringLiteral("\u00dcberbr\u00fcckungszeit Sound [0,05s]"),
        QStringLiteral("\u00dcberbr\u00fcckungszeit SUSI-Bus [0,05s]"), QStringLiteral("Spannungspuffer Ladeschwelle [0,1V]"),
        QStringLiteral("Konfiguration 3 / Wait beachten"), QStringLiteral("Spannungspuffer Wait Ladeschwelle [0,1V]"),
    };
    const char* const labelNames[9] = {"StaticTextEnergyWegeCV", "StaticTextEnergyWegeCV", "StaticTextEnergyWegeCV",
                                       "StaticTextEnergyZeitenCV", "StaticTextEnergyZeitenCV", "StaticTextEnergyZeitenCV",
                                       "StaticTextEnergyFaktorCV", "StaticTextEnergyWartenCV", "StaticTextEnergyWartenCV"};
    // The number within each label name, counted afresh per name: row 7 becomes member 0 of
    // StaticTextEnergyZeitenCV.
    const int labelIndex[9] = {0, 1, 2, 0, 1, 2, 0, 0, 1};

    int y = 5;
    for (int g = 0; g < EnergyValues::kGroups; ++g) {
        // Group 0: per byte a line with field and buttons and one or two lines of switches. The
        // thresholds' captions are long in every language: they take two lines.
        int lines = 0;
        for (int row = 0; row < kRows; ++row)
            if (EnergyValues::groupOf(row) == g)
                lines += g == 0 ? (row < 2 ? 2 : 3) : 1;
        int extra = 0;
        for (int row = kFirstWrapped; row < kRows; ++row)
            extra += EnergyValues::groupOf(row) == g ? kWrappedLine - kLine : 0;
        // With rows 0 to 3 in group 0, the lines are 2 + 2 + 3 + 3 = 10, which gives 24 + 260 + 4
        // = 288 pixels. Each wrapping row in a later group adds 18 more.
        const int boxHeight = 24 + lines * kLine + extra + 4;
        QGroupBox* box = groupBox(this, "GroupBoxEnergy", g, QString::fromLatin1(groupCaptions[g]), QRect(5, y, 650, boxHeight));
        GroupBoxEnergy[size_t(g)] = box;
        y += boxHeight + 6;
        int top = 20;
        for (int row = 0; row < kRows; ++row) {
            if (EnergyValues::groupOf(row) != g)
                continue;
            const size_t i = size_t(row);
            const int fieldLeft = g == 0 ? 10 : 330;
            if (g == 0) {
                rowLabel[i] = nullptr;
            } else {
                const bool wraps = row >= kFirstWrapped;
                rowLabel[i] = label(box, elementName(labelNames[row - 4], labelIndex[row - 4]), rowCaptions[row - 4],
                                    QRect(10, top + 2, 260, wraps ? kWrappedLine - 4 : 22));
                rowLabel[i]->setWordWrap(wraps);
                // The filter reports font changes, after which the caption may need more lines.
                rowLabel[i]->installEventFilter(this);
            }
            QLineEdit* f = field(box, "EditFieldEnergyCV", row, QRect(fieldLeft, top, 70, 24));
            EditFieldEnergyCV[i] = f;
            f->installEventFilter(this);
            // textEdited fires for the user's typing and not for setText(), so a text set by the
            // program does not come back here as an edit.
            connect(f, &QLineEdit::textEdited, this, [this, row](const QString& text) {
                v.fieldEdited(row, text);
                render();
            });
            const int buttonLeft = g == 0 ? 90 : 410;
            CVReadPushButton* rb = readButton(box, "PushButtonEnergyReadCV", row, QRect(buttonLeft, top - 1, 112, 26));
            PushButtonEnergyReadCV[i] = rb;
            connect(rb, &QPushButton::clicked, this, [this, row] {
                if (readMayGo())
                    act(v.readPressed(row));
            });
            CVWritePushButton* wb = writeButton(box, "PushButtonEnergyWriteCV", row, QRect(buttonLeft + 118, top - 1, 112, 26));
            PushButtonEnergyWriteCV[i] = wb;
            connect(wb, &QPushButton::clicked, this, [this, row] { act(v.writePressed(row)); });
            top += row >= kFirstWrapped ? kWrappedLine : kLine;
            if (g != 0)
                continue;
            int placed = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int k = 8 * row + bit;
                // Numbers without a switch leave no gap on screen, because `placed` counts just
                // the existing ones; their array slots stay empty, and the loops over the array
                // test for that.
                if (!EnergyValues::boxExists(k))
                    continue;
                auto* c = new QCheckBox(boxCaption(k), box);
                c->setObjectName(elementName("CheckBoxBufferEnergyCV", k));
                c->setGeometry(30 + (placed % 4) * 152, top + (placed / 4) * kLine, 150, 22);
                CheckBoxBufferEnergyCV[size_t(k)] = c;
                c->installEventFilter(this);
                ++boxCount;
                // The click is the user's; the byte is rebuilt from the boxes, not toggled twice.
                connect(c, &QCheckBox::clicked, this, [this, k] {
                    v.boxClicked(k);
                    render();
                });
                ++placed;
            }
            // Rounds up to whole lines: five switches take (5 + 3) / 4 = 2 lines.
            top += ((placed + 3) / 4) * kLine;
        }
    }
    // Room for the switches one a line and a third line for each long caption, the most they can
    // need.
    height = y + (boxCount - (boxCount + 3) / 4) * kLine + (kRows - kFirstWrapped) * kLine;
    // Must come last, since render() touches the controls of every row and group.
    render();
}

QRect EnergyPanel::pageGeometry() const
{
    return QRect(0, 0, 660, height);
}

// The argument is not needed: new captions can change any width, so the whole page is laid out
// again.
void EnergyPanel::relabel(qint64)
{
    arrange();
}

void EnergyPanel::resizeEvent(QResizeEvent* event)
{
    MfxAreaPanel::resizeEvent(event);
    arrange();
}

// Every change of parent puts the filter on the new one. A former parent may still report its
// events, but eventFilter() compares with the current parent and ignores its resizing.
bool EnergyPanel::event(QEvent* event)
{
    // The groups take the width of the canvas the panel stands on, which may be narrower than the
    // panel.
    if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return MfxAreaPanel::event(event);
}

bool EnergyPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Captions in a new text size need other room; fields moved by the window's layout leave the
    // labels before them another width; a canvas of another width gives the groups another width.
    const QEvent::Type type = event->type();
    if ((type == QEvent::FontChange && watched != parentWidget()) || (type == QEvent::Move && qobject_cast<QLineEdit*>(watched)) ||
        (type == QEvent::Resize && watched == parentWidget()))
        arrange();
    return MfxAreaPanel::eventFilter(watched, event);
}

// The switches stand in as many columns as their longest caption leaves room for, at most four; a
// label ends before its row's field and takes the lines its caption needs. Each group grows by the
// lines that takes and the groups below it move down.
void EnergyPanel::arrange()
{
    // Nothing to lay out until the last group box exists; resize and filter events can arrive
    // while the constructor is still building.
    if (arranging || !GroupBoxEnergy[EnergyValues::kGroups - 1])
        return;
    // Moving the fields below sends Move events that eventFilter() answers with another arrange();
    // the flag stops that recursion.
    arranging = true;
    // Leaves 5 pixels on either side of the groups. Without a parent, the panel's own width
    // serves.
    const int groupWidth = (parentWidget() ? parentWidget()->width() : width()) - 10;
    int need = 0;
    for (QCheckBox* c : CheckBoxBufferEnergyCV)
        if (c)
            need = std::max(need, fittext::neededWidth(c));
    constexpr int kBoxLeft = 30;
    const int room = groupWidth - kBoxLeft - 10;
    // A group width of 650 leaves 610 for the switches. A longest caption of 140 gives 610 / 146 =
    // 4 columns of 152 pixels, one of 200 gives 610 / 206 = 2 columns of 305. If not even one
    // fits, the clamp still leaves one column.
    const int columns = std::clamp(room / std::max(1, need + 6), 1, 4);
    const int column = room / columns;
    int y = 5;
    for (int g = 0; g < EnergyValues::kGroups; ++g) {
        int top = 20;
        for (int row = 0; row < kRows; ++row) {
            if (EnergyValues::groupOf(row) != g)
                continue;
            const size_t i = size_t(row);
            int line = kLine;
            if (QLabel* l = rowLabel[i]) {
                // Measured from the field's present position, which the window's layout may have
                // changed: with the field at 330 and the label at 10, the label gets 314 pixels.
                const int w = EditFieldEnergyCV[i]->x() - 6 - l->x();
                const int h = l->wordWrap() ? std::max(22, l->heightForWidth(w)) : 22;
                l->setGeometry(l->x(), top + 2, w, h);
                // A one-line label of 22 keeps the normal 26; a wrapped one of 40 makes the row 44
                // high and pushes down everything below it.
                line = std::max(kLine, h + 4);
            }
            EditFieldEnergyCV[i]->move(EditFieldEnergyCV[i]->x(), top);
            PushButtonEnergyReadCV[i]->move(PushButtonEnergyReadCV[i]->x(), top - 1);
            PushButtonEnergyWriteCV[i]->move(PushButtonEnergyWriteCV[i]->x(), top - 1);
            top += line;
            int placed = 0;
            // The test on `g` belongs in the condition: rows of later groups have no switches, and
            // 8 * row + bit would run past theirs.
            for (int bit = 0; bit < 8 && g == 0; ++bit) {
                if (QCheckBox* c = CheckBoxBufferEnergyCV[size_t(8 * row + bit)]) {
                    c->setGeometry(kBoxLeft + (placed % columns) * column, top + (placed / columns) * kLine, column - 4, c->height());
                    ++placed;
                }
            }
            // Rounds up for the current number of columns: five switches in two columns take three
            // lines, and a row without switches adds nothing.
            top += ((placed + columns - 1) / columns) * kLine;
        }
        QGroupBox* box = GroupBoxEnergy[size_t(g)];
        box->setGeometry(5, y, groupWidth, top + 8);
        y += box->height() + 6;
    }
    arranging = false;
}

// Shows `v` and decides nothing itself, so change `v` first and call this afterwards. It leaves
// positions alone.
void EnergyPanel::render()
{
    for (int g = 0; g < EnergyValues::kGroups; ++g)
        GroupBoxEnergy[size_t(g)]->setEnabled(v.groupEnabled[size_t(g)]);
    for (int row = 0; row < kRows; ++row) {
        const size_t i = size_t(row);
        showArm(PushButtonEnergyReadCV[i], PushButtonEnergyWriteCV[i], v.button[i]);
        showValue(EditFieldEnergyCV[i], v.field[i]);
    }
    for (int k = 0; k < EnergyValues::kBoxes; ++k) {
        if (QCheckBox* c = CheckBoxBufferEnergyCV[size_t(k)]) {
            showValue(c, v.boxChecked(k));
            c->setEnabled(v.groupEnabled[0]);
        }
    }
}

// Bytes for another target are refused with false and change nothing. An accepted byte goes into
// `v`; the controls show it at the next render().
bool EnergyPanel::take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Energy)
        return false;
    v.byteRead(cv, index, value);
    return true;
}

// Reads the captions from the labels on screen, so the copied lines carry the wording shown now.
// It starts at row 4 because the rows before it have no label.
QStringList EnergyPanel::copyLines() const
{
    std::array<QString, 9> labels;
    for (int row = 4; row < kRows; ++row)
        labels[size_t(row - 4)] = rowLabel[size_t(row)]->text();
    return v.copyLines(GroupBoxEnergy[0]->title(), labels);
}
