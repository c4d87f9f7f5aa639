/*
 * Keeps the miscellaneous bytes of a decoder as text fields, one per row, with check boxes for the
 * bits of some rows. Decoder bytes, typed text and clicks go through setField, which calls decode,
 * so the boxes follow the text. The model's CVs decide where a byte belongs, both for
 * SetMFXMiscValue and, through address, for the read and write buttons; arms and boxEnabled only
 * record what EnableGroupBoxMisc was told.
 */
#include "mfx/core/values/MiscValues.h"

#include "mfx/core/MfxValueText.h"
#include "mfx/core/values/AreaWrites.h"

namespace mfx {

// The boxes cover the bits from 0 upwards. Rows 6 to 10 have none and are plain numbers.
int MiscValues::flagCount(int row)
{
    switch (row) {
    case 0: return 3;
    case 1: return 1;
    case 2:
    case 3:
    case 4:
    case 5: return 7;
    case 11: return 3;
    default: return 0;
    }
}

int MiscValues::boxOfRow(int row)
{
    if (row < 0 || row >= kRows)
        return -1;
    if (row <= 5)
        return row;
    if (row <= 9)
        return 6;
    return row == 10 ? 7 : 8;
}

MiscValues::MiscValues(const MfxBlockModel& model) : m(model) {}

// Rows 6 to 9 share one CV and differ by index: row 8 is index 3. SetMFXMiscValue does the reverse
// with 5 + index, so the two have to change together.
MiscValues::Address MiscValues::address(int row) const
{
    switch (row) {
    case 0: return {m.pMiscPersistenceCV, 1};
    case 1: return {m.pMiscPreserveCV, 1};
    case 2: return {m.pMiscPorts1CV, 1};
    case 3: return {m.pMiscPorts2CV, 1};
    case 4: return {m.pMiscPorts3CV, 1};
    case 5: return {m.pMiscPorts4CV, 1};
    case 6:
    case 7:
    case 8:
    case 9: return {m.pMiscOCinfoCV, row - 5};
    case 10: return {m.pMiscOCTresholdCV, 1};
    case 11: return {m.pMiscPortsOCErrorInfoCV, 1};
    default: return {};
    }
}

bool MiscValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::Misc || call.args.size() < 4)
        return false;
    EnableGroupBoxMisc(call.args[0], call.args[1], call.args[2], call.args[3], call.enable);
    return true;
}

void MiscValues::EnableGroupBoxMisc(qint64 box, qint64 cv, qint64 start, qint64 count, bool enable)
{
    if (box < 0 || box >= kBoxes)
        return;
    boxEnabled[size_t(box)] = enable;
    auto armButton = [&](int button, qint64 index) {
        arms[size_t(button)] = enable ? ButtonArm{cv, index, count, true} : ButtonArm{};
    };
    if (box <= 5) {
        armButton(int(box), start);
    } else if (box == 6) {
        // Box 6 holds four rows, so one call arms the buttons 6 to 9 at consecutive indexes from
        // start.
        for (int j = 0; j < 4; ++j) {
            armButton(6 + j, start + j);
            ocLabelEnabled[size_t(j)] = enable;
        }
    } else {
        armButton(box == 7 ? 10 : 11, start);
    }
}

// Emptying the fields through setField also decodes them again, so the check boxes do not keep the
// last decoder's bits.
void MiscValues::clear()
{
    for (int box = 0; box < kBoxes; ++box)
        EnableGroupBoxMisc(box, -1, 1, 0, false);
    for (int row = 0; row < kRows; ++row)
        setField(row, QString());
}

void MiscValues::SetMFXMiscValue(qint64 cv, qint64 index, qint64 value)
{
    // The groups in the order the page lists them; the first one at this CV takes the byte.
    const qint64 oneByte[] = {m.pMiscPersistenceCV, m.pMiscPreserveCV, m.pMiscPorts1CV, m.pMiscPorts2CV,
                              m.pMiscPorts3CV, m.pMiscPorts4CV};
    // A matching CV ends the search even when the index is not 1, so the byte is dropped rather
    // than offered to a later group.
    for (int row = 0; row < 6; ++row) {
        if (oneByte[row] == cv) {
            if (index == 1)
                setField(row, QString::number(value));
            return;
        }
    }
    if (m.pMiscOCinfoCV == cv) {
        if (index >= 1 && index <= 4)
            setField(5 + int(index), QString::number(value));
        return;
    }
    if (m.pMiscOCTresholdCV == cv) {
        if (index == 1)
            setField(10, QString::number(value));
        return;
    }
    if (m.pMiscPortsOCErrorInfoCV == cv && index == 1)
        setField(11, QString::number(value));
}

void MiscValues::fieldEdited(int row, const QString& text) { setField(row, text); }

// An unchanged text returns before decode, as the boxes already reflect it.
void MiscValues::setField(int row, const QString& text)
{
    if (row < 0 || row >= kRows || field[size_t(row)] == text)
        return;
    field[size_t(row)] = text;
    decode(row);
}

void MiscValues::decode(int row)
{
    const quint64 v = quint64(LeadingNumber(field[size_t(row)]));
    for (int j = 0; j < flagCount(row); ++j)
        flags[size_t(row)][size_t(j)] = (v >> j) & 1;
}

// Toggles the box, then merges all boxes of the row into the number. In row 2 the boxes own bits 0
// to 6, a mask of 127: with 200 in the field, ticking bit 0 gives boxes 73, and bit 7 is kept, so
// the field becomes 201.
void MiscValues::flagClicked(int row, int bit)
{
    if (row < 0 || row >= kRows || bit < 0 || bit >= flagCount(row))
        return;
    bool& box = flags[size_t(row)][size_t(bit)];
    box = !box;
    qint64 owned = 0, boxes = 0;
    for (int j = 0; j < flagCount(row); ++j) {
        owned |= qint64(1) << j;
        if (flags[size_t(row)][size_t(j)])
            boxes |= qint64(1) << j;
    }
    // Bits without a box (bit 7 of the ports, the upper bits of the others) are the decoder's:
    // they go back as they came.
    setField(row, QString::number(MergeBits(LeadingNumber(field[size_t(row)]), owned, boxes)));
}

// The field goes to 0 before the read, clearing the row's check boxes too. Without a CV it stays
// untouched and only a beep is returned.
Effects MiscValues::readPressed(int row)
{
    const Address a = address(row);
    if (a.cv < 0)
        return {Effect::beep()};
    setField(row, QStringLiteral("0"));
    return {Effect::read(a.cv, a.index, 1)};
}

Effects MiscValues::writePressed(int row) const
{
    const Address a = address(row);
    if (a.cv < 0)
        return {Effect::beep()};
    return WriteByteField(a.cv, a.index, field[size_t(row)]);
}

// Boxes that are not enabled give no line. Box 6 uses the four labels in place of its caption, and
// boxes 7 and 8 read rows 10 and 11, since box 6 takes up four rows.
QStringList MiscCopyLines(const MiscValues& v, const QStringList& boxCaptions, const QStringList& ocLabels)
{
    QStringList lines;
    auto line = [&](int box, int row) {
        if (v.boxEnabled[size_t(box)])
            lines << boxCaptions.value(box) + QStringLiteral(" = ") + v.field[size_t(row)];
    };
    for (int box = 0; box <= 5; ++box)
        line(box, box);
    if (v.boxEnabled[6])
        for (int j = 0; j < 4; ++j)
            lines << ocLabels.value(j) + QStringLiteral(" = ") + v.field[size_t(6 + j)];
    line(7, 10);
    line(8, 11);
    return lines;
}

}
