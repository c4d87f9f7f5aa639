/*
 * Holds the texts of three single-byte fields and three module lists and turns button presses into
 * read and write effects. Groups 0 to 2 index field directly, groups 3 to 5 index cells after
 * subtracting kFields, hence the repeated split on group < kFields. A read resets its target
 * before the answer arrives byte by byte through byteRead. A module write checks its writable
 * cells one after the other before it returns a write effect.
 */
#include "mfx/core/values/SusiValues.h"

#include "base/BaseSettings.h"
#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

qint64 SusiValues::cvOf(int group) const
{
    switch (group) {
    case 0: return model.pSusiTeilnehmerNrCV;
    case 1: return model.pSusiCV1020CV;
    case 2: return model.pSusiCV1021CV;
    // Groups 3, 4 and 5 use entries 1, 2 and 3 of pSusiSlaveCV.
    case 3: case 4: case 5: return model.pSusiSlaveCV[size_t(group - 2)];
    default: return -1;
    }
}

QString SusiValues::rowLabel(int group, int row)
{
    // Each module spans 40 numbers: group 4, row 5 gives 900 + 40 + 5, so "CV #945".
    return QStringLiteral("CV #%1").arg(900 + 40 * (group - 3) + row);
}

void SusiValues::byteRead(qint64 cv, qint64 index, qint64 value)
{
    for (int group = 0; group < kGroups; ++group) {
        if (cvOf(group) < 0 || cvOf(group) != cv)
            continue;
        // The single fields ignore the index. In a module list index 1 fills row 0 and index 40
        // fills row 39; an index outside that range is dropped.
        if (group < kFields)
            field[size_t(group)] = QString::number(value);
        else if (index >= 1 && index <= kModuleRows)
            cells[size_t(group - kFields)][size_t(index - 1)] = QString::number(value);
        return;
    }
}

void SusiValues::fieldEdited(int group, const QString& text)
{
    if (group >= 0 && group < kFields)
        field[size_t(group)] = text;
}

void SusiValues::cellEdited(int group, int row, const QString& text)
{
    if (group >= kFields && group < kGroups && row >= 0 && row < kModuleRows)
        cells[size_t(group - kFields)][size_t(row)] = text;
}

Effects SusiValues::readPressed(int group)
{
    const qint64 cv = cvOf(group);
    if (cv < 0)
        return {Effect::beep()};
    if (group < kFields) {
        field[size_t(group)] = QStringLiteral("0");
        return {Effect::read(cv, 1, 1)};
    }
    // Cells are emptied, not set to 0, so a writable row whose answer never comes stays empty and
    // makes writePressed refuse the block.
    for (QString& c : cells[size_t(group - kFields)])
        c.clear();
    return {Effect::read(cv, 1, kModuleRows)};
}

Effects SusiValues::writePressed(int group)
{
    const qint64 cv = cvOf(group);
    // The participant number is the bus's to give; its write button is hidden.
    if (cv < 0 || group == 0)
        return {Effect::beep()};
    if (group < kFields)
        return WriteByteField(cv, 1, field[size_t(group)]);
    // One empty or impossible cell refuses the whole block: writing 0 or a wrapped value over
    // the module's setting would change what the user never meant to touch.
    QByteArray hex;
    const auto& column = cells[size_t(group - kFields)];
    for (int row = kFirstWritableRow; row < kModuleRows; ++row) {
        const QString& cell = column[size_t(row)];
        if (!HasLeadingNumber(cell)) {
            const qint64 language = baseSettings().gLanguage;
            return {Effect::showStatus(RefusalStatus(language, phrase("SusiEmptyCell", language).arg(rowLabel(group, row))))};
        }
        const qint64 number = LeadingNumber(cell);
        // Each cell takes exactly one byte of the block. Leaving here drops the hex gathered so
        // far, so nothing is written.
        if (!ByteValue(number))
            return {RefuseValue(number)};
        hex += BigEndianHex(quint64(number), 1);
    }
    // Rows 2 to 39 go out as one write of 38 bytes starting at index 3.
    return {Effect::writeMulti(cv, kFirstWritableRow + 1, kModuleRows - kFirstWritableRow, hex)};
}

bool SusiValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::Susi)
        return false;
    // A short call or an unknown group arms nothing, yet still counts as handled.
    if (call.args.size() >= 3 && call.args[0] >= 0 && call.args[0] < kGroups)
        button[size_t(call.args[0])] = ButtonArm::set(call.args[1], 1, call.args[2], call.enable);
    return true;
}

void SusiValues::clear()
{
    for (int group = 0; group < kGroups; ++group)
        button[size_t(group)] = ButtonArm{};
    for (QString& f : field)
        f.clear();
    for (auto& column : cells)
        for (QString& c : column)
            c.clear();
}

}
