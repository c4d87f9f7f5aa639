/*
 * Lays out the group boxes of the miscellaneous page and ties their controls to the shared values
 * member v. An edit or click goes into v first, and render() then copies v back to the controls;
 * router bytes enter through take(), after which the base class renders. Reads and writes also
 * leave the panel as effects through act(), while the decoder reset goes straight to the host's
 * transfer. build() has to run before the first render(), because it fills the widget pointers
 * that render() and flagBox() use.
 */
#include "mfx/areas/MiscPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/CVReadWritePushButton.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxTransfer.h"
#include "pictures/PictureStore.h"

using mfx::MiscValues;

namespace {

// Gives array elements their object names, so row 3 of the read buttons becomes
// "PushButtonMiscReadCV(3)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

template <class W>
W* named(W* w, const QString& name, int x, int y, int width, int height)
{
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    return w;
}

// Indexed by box number, in step with GroupBoxMisc and the heights in build(). The text holds
// umlauts, so it is converted with fromUtf8.
const char* const kBoxCaptions[10] = {"Persistence", "Preserve", "Ports v1", "Ports v2", "Ports v3", "Ports v4",
                                      "OC_Schwellen", "Überstromschwelle", "Fehlerinformation", "Decoder Reset"};

// The first index is the ports version, shown in rows 2 to 5, and the second is the flag bit. An
// empty caption keeps its place so that the later captions stay on their bits; the check box is
// still created, without text.
const char* const kPortCaptions[4][7] = {
    {"Motor", "Licht", "Gleis", "Aux 3 logik", "Aux 4 logik", "Aux 5 push/pull", "Aux 6 push/pull"},
    {"Motor", "Licht", "Gleis", "SUSI logik", "SUSI dir. invers", "Aux 5/6 push/pull", ""},
    {"", "", "", "SUSI logik", "SUSI Rtg invers", "", ""},
    {"Motor", "Licht", "Gleis", "", "", "Aux 5 push/pull", "Aux 6 push/pull"}};

const char* const kOCLabels[4] = {"Motorstromschwelle analog", "Motorstromschwelle digital", "Motorstromschwelle AUX",
                                  "Funktionsstromschwelle"};

}   // namespace

MiscPanel::MiscPanel(MfxAreaHost& host, QWidget* parent) : MfxValuesPanel(host, parent, host.core().model)
{
    setObjectName(QStringLiteral("MiscPanel"));
    build();
    render();
}

void MiscPanel::build()
{
    // Box heights: the rows of a box plus the lines of its flag boxes.
    // The ports boxes stand in two columns: three of their captions side by side are wider than
    // the box in most languages.
    const int heights[10] = {128, 80, 148, 148, 148, 148, 150, 60, 104, 74};
    // Stacks the boxes with a gap of 8: box 0 starts at 10, box 1 at 10 + 128 + 8 = 146, and the
    // last one ends at 1270, inside the 1280 of pageGeometry(). A changed height moves every box
    // below it and may need a taller page.
    int y = 10;
    for (int b = 0; b < 10; ++b) {
        GroupBoxMisc[size_t(b)] = named(new QGroupBox(QString::fromUtf8(kBoxCaptions[b]), this), indexed("GroupBoxMisc", b),
                                        10, y, 640, heights[b]);
        y += heights[b] + 8;
    }
    // Row 8, for example, stands at y = 22 + 32 * 2 = 86 with its buttons from x = 330, to the
    // right of its label; a row outside 6 to 9 starts at x = 8, y = 22.
    for (int row = 0; row < MiscValues::kRows; ++row) {
        QGroupBox* box = GroupBoxMisc[size_t(MiscValues::boxOfRow(row))];
        // Box 6 holds four rows, each behind its label.
        const int rowY = row >= 6 && row <= 9 ? 22 + 32 * (row - 6) : 22;
        const int x = row >= 6 && row <= 9 ? 330 : 8;
        if (row >= 6 && row <= 9)
            StaticTextOCinfo[size_t(row - 6)] = named(new QLabel(QString::fromUtf8(kOCLabels[row - 6]), box),
                                                      indexed("StaticTextOCinfo", row - 6), 8, rowY, 308, 24);
        auto* read = named(new CVReadPushButton(box), indexed("PushButtonMiscReadCV", row), x, rowY, 62, 24);
        // Rows 0 to 7 take the motor buttons' words when the window is relabelled; 8 to 11
        // keep these in every language.
        read->setText(QStringLiteral("Read CV"));
        auto* write = named(new CVWritePushButton(box), indexed("PushButtonMiscWriteCV", row), x + 66, rowY, 62, 24);
        write->setText(QStringLiteral("Write CV"));
        auto* field = named(new QLineEdit(box), indexed("EditFieldMiscCV", row), x + 134, rowY, 64, 24);
        PushButtonMiscReadCV[size_t(row)] = read;
        PushButtonMiscWriteCV[size_t(row)] = write;
        EditFieldMiscCV[size_t(row)] = field;
        // The check comes before readPressed(), because a refused read must leave typed values
        // standing. The write press below has no such check.
        connect(read, &QPushButton::clicked, this, [this, row] {
            if (readMayGo())
                act(v.readPressed(row));
        });
        connect(write, &QPushButton::clicked, this, [this, row] { act(v.writePressed(row)); });
        // textEdited reports typing only, not text set by code, so the render() here cannot call
        // the handler again.
        connect(field, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            v.fieldEdited(row, text);
            render();
        });
    }
    // Makes the check box of one flag inside the box its row belongs to. The handler passes only
    // row and bit, not the checked state; the flag in v decides, and render() puts the box in line
    // with it.
    auto makeFlag = [this](int row, int bit, const QString& caption, const QString& name, int x, int y, int width) {
        auto* box = named(new QCheckBox(caption, GroupBoxMisc[size_t(MiscValues::boxOfRow(row))]), name, x, y, width, 22);
        connect(box, &QCheckBox::clicked, this, [this, row, bit] {
            v.flagClicked(row, bit);
            render();
        });
        return box;
    };
    const char* const persistence[3] = {"save function states", "save speed", "accelerate with ABV"};
    for (int j = 0; j < 3; ++j)
        CheckBoxMiscPersistenceBit[size_t(j)] = makeFlag(0, j, QLatin1String(persistence[j]),
                                                         indexed("CheckBoxMiscPersistenceBit", j), 8, 50 + 24 * j, 620);
    CheckBoxMiscPreserveDirection = makeFlag(1, 0, QStringLiteral("preserve direction"),
                                             QStringLiteral("CheckBoxMiscPreserveDirection"), 8, 50, 620);
    const char* const portNames[4] = {"CheckBoxMiscPorts1Bit", "CheckBoxMiscPorts2Bit", "CheckBoxMiscPorts3Bit",
                                      "CheckBoxMiscPorts4Bit"};
    std::array<QCheckBox*, 7>* ports[4] = {&CheckBoxMiscPorts1Bit, &CheckBoxMiscPorts2Bit, &CheckBoxMiscPorts3Bit,
                                          &CheckBoxMiscPorts4Bit};
    // Inside this loop v is the ports version and hides the values member. Flags fill two columns
    // from left to right: j = 5 lands at x = 328, y = 96, and j = 6 at x = 8, y = 120.
    for (int v = 0; v < 4; ++v)
        for (int j = 0; j < 7; ++j)
            (*ports[v])[size_t(j)] = makeFlag(2 + v, j, QString::fromUtf8(kPortCaptions[v][j]), indexed(portNames[v], j),
                                              8 + 320 * (j % 2), 48 + 24 * (j / 2), 316);
    const char* const errors[3] = {"Übertemperatur", "Überstrom", ""};
    for (int j = 0; j < 3; ++j)
        CheckBoxMiscErrorInfoBit[size_t(j)] = makeFlag(11, j, QString::fromUtf8(errors[j]),
                                                       indexed("CheckBoxMiscErrorInfoBit", j), 8, 50 + 24 * j, 620);
    // An explicitly hidden child stays hidden when its parent is shown. The box still exists, so
    // flagBox() can hand it out for bit 2.
    CheckBoxMiscErrorInfoBit[2]->hide();

    QGroupBox* reset = GroupBoxMisc[9];
    // The reset button is a child of the cover label, so moving the pointer from the cover onto
    // the button sends the cover no Leave event and the button stays reachable.
    CanvasCoveringDecoderReset = named(new QLabel(reset), QStringLiteral("CanvasCoveringDecoderReset"), 8, 28, 60, 30);
    CanvasCoveringDecoderReset->installEventFilter(this);
    PushButtonM4DecoderReset = named(new QPushButton(QStringLiteral("Reset"), CanvasCoveringDecoderReset),
                                     QStringLiteral("PushButtonM4DecoderReset"), 6, 4, 48, 22);
    PushButtonM4DecoderReset->setStyleSheet(QStringLiteral("color: white; background-color: #c00000;"));
    // window() is asked at the press, when the panel has been placed, and not during build(), when
    // it may still have no parent.
    connect(PushButtonM4DecoderReset, &QPushButton::clicked, this, [this] {
        this->host.transfer().questionParent = window();
        this->host.transfer().PushButtonM4DecoderReset_Action();
    });
    setCover(false);
}

// Picture and button change together: the button can be pressed only while the cover is shown
// open.
void MiscPanel::setCover(bool open)
{
    CanvasCoveringDecoderReset->setPixmap(
        PictureStore::picture(open ? QStringLiteral("redbuttoncoverstage2") : QStringLiteral("redbuttoncoverstage1")));
    PushButtonM4DecoderReset->setVisible(open);
}

// Opens the cover while the pointer is over it and closes it when the pointer leaves. The events
// are only observed here and go on to the base class.
bool MiscPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CanvasCoveringDecoderReset) {
        if (event->type() == QEvent::Enter)
            setCover(true);
        else if (event->type() == QEvent::Leave)
            setCover(false);
    }
    return MfxAreaPanel::eventFilter(watched, event);
}

// The bounds check comes first because the arrays below are indexed unchecked. flagCount(row) must
// therefore not exceed their lengths: 3 for rows 0 and 11, 7 for rows 2 to 5. Rows 6 to 10 have no
// check boxes and give nullptr.
QCheckBox* MiscPanel::flagBox(int row, int bit) const
{
    if (bit < 0 || bit >= MiscValues::flagCount(row))
        return nullptr;
    switch (row) {
    case 0: return CheckBoxMiscPersistenceBit[size_t(bit)];
    case 1: return CheckBoxMiscPreserveDirection;
    case 2: return CheckBoxMiscPorts1Bit[size_t(bit)];
    case 3: return CheckBoxMiscPorts2Bit[size_t(bit)];
    case 4: return CheckBoxMiscPorts3Bit[size_t(bit)];
    case 5: return CheckBoxMiscPorts4Bit[size_t(bit)];
    case 11: return CheckBoxMiscErrorInfoBit[size_t(bit)];
    default: return nullptr;
    }
}

// Copies the whole of v to the controls, whatever changed. Read and write button of a row share
// one arming, and the flag loop uses the same flagCount(row) limit as flagBox().
void MiscPanel::render()
{
    for (int b = 0; b < MiscValues::kBoxes; ++b)
        GroupBoxMisc[size_t(b)]->setEnabled(v.boxEnabled[size_t(b)]);
    for (int row = 0; row < MiscValues::kRows; ++row) {
        const MiscValues::ButtonArm& a = v.arms[size_t(row)];
        PushButtonMiscReadCV[size_t(row)]->SetToM4CV(a.cv, a.start, a.count, a.on);
        PushButtonMiscWriteCV[size_t(row)]->SetToM4CV(a.cv, a.start, a.count, a.on);
        showValue(EditFieldMiscCV[size_t(row)], v.field[size_t(row)]);
        for (int bit = 0; bit < MiscValues::flagCount(row); ++bit)
            showValue(flagBox(row, bit), v.flags[size_t(row)][size_t(bit)]);
    }
    for (int j = 0; j < 4; ++j)
        StaticTextOCinfo[size_t(j)]->setEnabled(v.ocLabelEnabled[size_t(j)]);
}

// The target alone decides whether the byte belongs here. Returning true makes areaValue() in the
// base class render, so no render() is needed.
bool MiscPanel::take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Misc)
        return false;
    v.SetMFXMiscValue(cv, index, value);
    return true;
}

// Titles and labels are taken from the widgets, so the copied lines carry the captions as they
// currently read on screen.
QStringList MiscPanel::copyLines() const
{
    QStringList boxes, labels;
    for (QGroupBox* b : GroupBoxMisc)
        boxes << b->title();
    for (QLabel* l : StaticTextOCinfo)
        labels << l->text();
    return mfx::MiscCopyLines(v, boxes, labels);
}
