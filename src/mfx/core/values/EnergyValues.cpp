/*
 * Holds the field texts of the energy rows and turns presses, clicks and received bytes into
 * changes of those texts or into read and write effects. The row number is the key: group, CV and
 * byte index are all derived from it, so the ranges in groupOf and the first rows in indexOf have
 * to agree. The check boxes have no state of their own; they are bits of the texts in rows 0 to 3,
 * and a write sends that same text.
 */
#include "mfx/core/values/EnergyValues.h"

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

int EnergyValues::groupOf(int row)
{
    if (row >= 0 && row <= 3)
        return 0;
    if (row >= 4 && row <= 6)
        return 1;
    if (row >= 7 && row <= 9)
        return 2;
    if (row == 10)
        return 3;
    if (row == 11 || row == 12)
        return 4;
    return -1;
}

qint64 EnergyValues::cvOf(int row) const
{
    switch (groupOf(row)) {
    case 0: return model.pEnergyConfigFlagsCV;
    case 1: return model.pEnergyWegeCV;
    case 2: return model.pEnergyZeitenCV;
    case 3: return model.pEnergyFaktorCV;
    case 4: return model.pEnergyWaitCV;
    default: return -1;
    }
}

qint64 EnergyValues::indexOf(int row)
{
    // The first row of each group. Indexes count from 1 within a group, so row 8 is 8 - 7 + 1 = 2.
    static const qint64 first[kGroups] = {0, 4, 7, 10, 11};
    const int g = groupOf(row);
    return g < 0 ? 0 : row - first[g] + 1;
}

bool EnergyValues::boxChecked(int box) const
{
    if (!boxExists(box))
        return false;
    // Box 17 is bit 1 of row 2 and is checked when that field holds 6 (binary 110).
    return ((LeadingNumber(field[size_t(box / 8)]) >> (box % 8)) & 1) == 1;
}

void EnergyValues::byteRead(qint64 cv, qint64 index, qint64 value)
{
    // The first group whose CV it is decides; an index the group lacks shows nothing.
    for (int g = 0; g < kGroups; ++g) {
        for (int row = 0; row < kRows; ++row) {
            // A negative CV means the group has no address, so it must not match a received byte.
            if (groupOf(row) != g || cvOf(row) < 0 || cvOf(row) != cv)
                continue;
            // Works because the rows of a group lie next to each other; the scan stops at the
            // first row of the next group.
            for (int r = row; r < kRows && groupOf(r) == g; ++r)
                if (indexOf(r) == index)
                    field[size_t(r)] = QString::number(value);
            return;
        }
    }
}

void EnergyValues::fieldEdited(int row, const QString& text)
{
    if (row >= 0 && row < kRows)
        field[size_t(row)] = text;
}

void EnergyValues::boxClicked(int box)
{
    if (!boxExists(box))
        return;
    const int row = box / 8;
    qint64 owned = 0;
    qint64 boxes = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const int b = 8 * row + bit;
        if (!boxExists(b))
            continue;
        owned |= qint64(1) << bit;
        // The comparison flips the clicked box and leaves the others: for the clicked one it
        // yields "not checked", for the rest "checked".
        if (boxChecked(b) != (b == box))
            boxes |= qint64(1) << bit;
    }
    // Bits that no box shows keep what the decoder sent.
    const qint64 old = ByteValue(LeadingNumber(field[size_t(row)])).value_or(0);
    // Row 0 has boxes for bits 0 to 3 only, so owned is 0x0F. With 241 (0xF1) in the field, a
    // click on box 1 gives boxes 0x03 and the new text "243" (0xF3).
    field[size_t(row)] = QString::number(MergeBits(old, owned, boxes));
}

Effects EnergyValues::readPressed(int row)
{
    const qint64 cv = cvOf(row);
    // This also catches a row outside 0 to 12, whose group is -1, before the row is used as an
    // array index.
    if (cv < 0)
        return {Effect::beep()};
    field[size_t(row)] = QStringLiteral("0");
    return {Effect::read(cv, indexOf(row), 1)};
}

Effects EnergyValues::writePressed(int row)
{
    const qint64 cv = cvOf(row);
    if (cv < 0)
        return {Effect::beep()};
    return WriteByteField(cv, indexOf(row), field[size_t(row)]);
}

bool EnergyValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::Energy)
        return false;
    // True says that the call was meant for this page, even when its arguments are too few or name
    // no group and nothing changes.
    if (call.args.size() < 2)
        return true;
    const qint64 group = call.args[0];
    if (group < 0 || group >= kGroups)
        return true;
    groupEnabled[size_t(group)] = call.enable;
    for (int row = 0; row < kRows; ++row)
        if (groupOf(row) == group)
            button[size_t(row)] = ButtonArm::set(call.args[1], indexOf(row), 1, call.enable);
    return true;
}

void EnergyValues::clear()
{
    // Going through arm keeps groupEnabled and the buttons in step.
    for (int g = 0; g < kGroups; ++g)
        arm({PanelOp::Energy, {g, -1, 0}, false});
    for (QString& f : field)
        f.clear();
}

QStringList EnergyValues::copyLines(const QString& flagsCaption, const std::array<QString, 9>& rowLabels) const
{
    QStringList lines;
    for (int row = 0; row < kRows; ++row) {
        if (!groupEnabled[size_t(groupOf(row))])
            continue;
        // Rows 0 to 3 share one caption and are numbered from 1; the labels start at row 4, hence
        // the offset.
        if (row < 4)
            lines << flagsCaption + QStringLiteral(" Byte #%1 = ").arg(row + 1) + field[size_t(row)];
        else
            lines << rowLabels[size_t(row - 4)] + QStringLiteral(" = ") + field[size_t(row)];
    }
    return lines;
}

}
