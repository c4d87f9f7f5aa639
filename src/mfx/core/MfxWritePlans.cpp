#include "mfx/core/MfxWritePlans.h"

#include <QRegularExpression>
#include <cmath>

#include "base/BaseSettings.h"
#include "mfx/core/MfxLink.h"
#include "mfx/core/MfxStructureRead.h"

namespace mfx {

int WritePlan::byteCount() const
{
    int n = 0;
    for (const RowWrite& r : rows)
        n += r.bytes.size();
    return n;
}

CellValue ReadCellValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return {CellValue::Kind::NotANumber, 0};
    const double d = std::trunc(m.captured(0).toDouble());
    // Beyond any byte either way; the exact size does not matter once it is refused.
    const qint64 v = d > 1e15 ? qint64(1e15) : d < -1e15 ? qint64(-1e15) : qint64(d);
    return {CellValue::Kind::Number, v};
}

DecoderFamily FamilyForDecoderType(qint64 listIndex)
{
    switch (listIndex) {
    case 2: return {0, 1};
    case 3: return {11, 1};
    case 4: return {1, 4};
    case 5:
    case 6: return {12, 4};
    case 7: return {24, 4};
    case 8: return {2, 4};
    default: return {23, 4};
    }
}

namespace {

// The checks that hold for every plan: nothing goes out unless every byte fits its frame.
void checkBytes(WritePlan& p)
{
    for (const RowWrite& r : p.rows) {
        for (const ByteWrite& b : r.bytes) {
            if (!writeTargetFits(b.cv, b.index)) {
                p.refusal = WritePlan::Refusal::TargetOutOfRange;
                p.badCV = b.cv;
                p.badIndex = b.index;
                return;
            }
            if (b.value < 0 || b.value > 255) {
                p.refusal = WritePlan::Refusal::ValueOutOfRange;
                p.badValue = b.value;
                return;
            }
        }
    }
}

// A speed step's or support point's byte: empty and negative texts pass the row over, text
// that is not a number is named and passed over too (never written as 0).
void addValueRow(WritePlan& p, int list, int row, qint64 cv, qint64 index, const ValueRow& r, const QString& label)
{
    const CellValue v = ReadCellValue(r.text);
    if (v.kind == CellValue::Kind::NotANumber) {
        p.skippedCells << label;
        return;
    }
    if (v.kind == CellValue::Kind::Empty || v.value < 0)
        return;
    p.rows.append(RowWrite{list, row, {ByteWrite{cv, index, v.value}}, false});
}

bool anySelected(const QVector<ValueRow>& rows)
{
    for (const ValueRow& r : rows)
        if (r.selected)
            return true;
    return false;
}

// The value columns (counted from "Modus") of byte positions 1.. of an output group's row.
QVector<int> outputColumns(qint64 type)
{
    switch (type) {
    case 16: return {0, 1, 2};
    case 17: return {0, 3};
    case 18: return {4, 5};
    case 21: return {1};
    default: return {};
    }
}
const char* const kOutputHeadings[6] = {"Modus", "Dimmer", "Blink", "Parameter", "Snd-Type", "Volume"};

void addBasic(WritePlan& p, const QVector<BasicEntry>& basic)
{
    for (int e = 0; e < basic.size(); ++e) {
        const BasicEntry& b = basic[e];
        if (!b.selected || b.cv <= 0)
            continue;
        if (!b.read) {
            p.unreadRows << QStringLiteral("CV %1").arg(b.cv);
            continue;
        }
        RowWrite w{kListBasic, e, {}, true};
        for (int n = 0; n < 3; ++n)
            if (b.bytes[size_t(n)] >= 0)
                w.bytes.append({b.cv, n + 1, b.bytes[size_t(n)]});
        p.rows.append(w);
    }
}
}

WritePlan PlanSpeedTable(qint64 cv, const QVector<ValueRow>& rows)
{
    WritePlan p;
    QVector<int> selected;
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].selected)
            selected << r;
    const int last = int(rows.size()) - 1;
    if (selected.isEmpty()) {
        p.refusal = WritePlan::Refusal::NoEntrySelected;
        return p;
    }
    if ((selected.size() == 1 && (selected[0] == 0 || selected[0] == last)) ||
        (selected.size() == 2 && selected[0] == 0 && selected[1] == last)) {
        p.refusal = WritePlan::Refusal::InvalidLineSelected;
        return p;
    }
    // Steps 1 and 28 are fixed: only the rows between them are written, step r + 1 to index r + 2.
    for (int r = 1; r < last; ++r)
        if (rows[r].selected)
            addValueRow(p, kListSpeed, r, cv, r + 2, rows[r], QStringLiteral("%1").arg(r + 1));
    checkBytes(p);
    return p;
}

WritePlan PlanServo(qint64 cv, const QVector<ValueRow>& rows)
{
    WritePlan p;
    if (!anySelected(rows)) {
        p.refusal = WritePlan::Refusal::NoEntrySelected;
        return p;
    }
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].selected)
            addValueRow(p, kListServo, r, cv, r + 1, rows[r], QStringLiteral("%1").arg(r + 1));
    checkBytes(p);
    return p;
}

WritePlan PlanOutputs(const QVector<OutputsRow>& rows)
{
    WritePlan p;
    bool any = false;
    for (const OutputsRow& r : rows)
        any = any || r.selected;
    if (!any) {
        p.refusal = WritePlan::Refusal::NoEntrySelected;
        return p;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const OutputsRow& r = rows[i];
        if (!r.selected || r.cv <= 0)
            continue;
        // Only the positions the row shows: a group may have more bytes than the list holds
        // values for, and those bytes are left as the decoder has them.
        const QVector<int> columns = outputColumns(r.type);
        const qint64 n = std::min<qint64>(r.byteCount, columns.size());
        RowWrite w{kListOutputs, i, {}, false};
        for (qint64 k = 1; k <= n; ++k) {
            const int c = columns[int(k - 1)];
            const CellValue v = ReadCellValue(r.cells[size_t(c)]);
            if (v.kind == CellValue::Kind::NotANumber) {
                p.skippedCells << QStringLiteral("CV %1 %2").arg(r.cv).arg(QLatin1String(kOutputHeadings[c]));
                w.complete = false;
            }
            if (v.kind != CellValue::Kind::Number || v.value < 0)
                continue;
            w.bytes.append({r.cv, k, v.value});
        }
        p.rows.append(w);
    }
    checkBytes(p);
    return p;
}

WritePlan PlanMapping16(const QVector<MappingRow>& rows, const QVector<BasicEntry>& basic, int lastByte)
{
    WritePlan p;
    bool any = false;
    for (const MappingRow& r : rows)
        any = any || r.selected;
    for (const BasicEntry& b : basic)
        any = any || b.selected;
    if (!any) {
        p.refusal = WritePlan::Refusal::NoEntrySelected;
        return p;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const MappingRow& r = rows[i];
        if (!r.selected || r.cv <= 0)
            continue;
        if (!r.read) {
            p.unreadRows << QStringLiteral("CV %1").arg(r.cv);
            continue;
        }
        RowWrite w{kListMapping16, i, {}, true};
        for (int b = 1; b <= lastByte && b <= 4; ++b)
            if (r.bytes[size_t(b - 1)] >= 0)
                w.bytes.append({r.cv, b, r.bytes[size_t(b - 1)]});
        p.rows.append(w);
    }
    addBasic(p, basic);
    checkBytes(p);
    return p;
}

WritePlan PlanMapping64(const QVector<Mapping64Row>& rows, const QVector<BasicEntry>& basic)
{
    WritePlan p;
    bool any = false;
    for (const Mapping64Row& r : rows)
        any = any || r.selected;
    for (const BasicEntry& b : basic)
        any = any || b.selected;
    if (!any) {
        p.refusal = WritePlan::Refusal::NoEntrySelected;
        return p;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const Mapping64Row& r = rows[i];
        if (!r.selected || r.cv <= 0)
            continue;
        if (!r.read) {
            p.unreadRows << QStringLiteral("CV %1 idx %2").arg(r.cv).arg(r.firstIndex);
            continue;
        }
        RowWrite w{kListMapping64, i, {}, true};
        for (int n = 1; n <= 3; ++n) {
            const CellValue v = ReadCellValue(r.cells[size_t(n - 1)]);
            qint64 value = v.value;
            if (v.kind == CellValue::Kind::NotANumber) {
                p.skippedCells << QStringLiteral("CV %1 idx %2").arg(r.cv).arg(r.firstIndex + n - 1);
                w.complete = false;
                continue;
            }
            // An empty cell stands for "none": 255 for the trigger and the effect, 0 between.
            if (v.kind == CellValue::Kind::Empty)
                value = n == 2 ? 0 : 255;
            w.bytes.append({r.cv, r.firstIndex + n - 1, value});
        }
        p.rows.append(w);
    }
    // Basic entries bear no uploading mark in this list's write.
    const int first = p.rows.size();
    addBasic(p, basic);
    for (int i = first; i < p.rows.size(); ++i)
        p.rows[i].uploadingMark = false;
    checkBytes(p);
    return p;
}

// --- the writers -------------------------------------------------------------------------------------------

MfxWritePlans::MfxWritePlans(MfxStructureRead& c, MfxTransfer& t) : core(c), transfer(t) {}

void MfxWritePlans::notify(int list, int row)
{
    const std::function<void(int, int)>& changed = list == kListOutputs ? outputsRowsChanged : mappingRowsChanged;
    if (list != kListSpeed && list != kListServo && changed)
        changed(list, row);
}

namespace {

// What a write leaves out and the user is to be told of: the rows not read, else the cells
// skipped, else the note the write ends with.
std::optional<StatusText> leftOutNote(const WritePlan& plan, const std::optional<StatusText>& endNote, qint64 language)
{
    if (!plan.unreadRows.isEmpty())
        return RowsNotReadStatus(language, plan.unreadRows);
    if (!plan.skippedCells.isEmpty())
        return CellsSkippedStatus(language, plan.skippedCells);
    return endNote;
}

}

void MfxWritePlans::run(bool areaPresent, const std::function<WritePlan()>& makePlan, const std::optional<StatusText>& endNote)
{
    // Everything the write needs is taken at the press: the decoder in the field, the rows and
    // their values as the lists hold them now. A write that waits its turn sends exactly that.
    const qint64 language = baseSettings().gLanguage;
    if (!areaPresent) {
        transfer.refuse(NoListToWriteStatus(language));
        return;
    }
    const qint64 address = core.GetLocalID();
    const WritePlan plan = makePlan();
    switch (plan.refusal) {
    case WritePlan::Refusal::NoEntrySelected:
        transfer.refuse(NoEntrySelectedStatus(language));
        return;
    case WritePlan::Refusal::InvalidLineSelected:
        transfer.refuse(InvalidLineSelectedStatus(language));
        return;
    default:
        break;
    }
    if (!isMfxAddress(address))
        return;
    if (plan.refusal == WritePlan::Refusal::ValueOutOfRange) {
        transfer.refuse(ValueOutOfRangeStatus(language, plan.badValue));
        return;
    }
    if (plan.refusal == WritePlan::Refusal::TargetOutOfRange) {
        transfer.refuse(TargetOutOfRangeStatus(language, plan.badCV, plan.badIndex));
        return;
    }
    if (plan.byteCount() == 0) {
        // The rows left out are all there was: the user is told which, or that none held a value.
        transfer.refuse(leftOutNote(plan, endNote, language).value_or(NothingInRowsStatus(language)));
        return;
    }
    transfer.submitWrite(address, [this, address, plan, endNote, language] {
        if (!transfer.RunRows(address, plan.rows, [this](const RowWrite& r) { rowStarts(r); },
                              [this](const RowWrite& r, bool ok) { rowDone(r, ok); }))
            return false;
        // The rows left out are what the user must still see once the bytes' answers have gone by.
        if (const std::optional<StatusText> note = leftOutNote(plan, endNote, language))
            transfer.ShowStatus(*note);
        return true;
    });
}

MfxWritePlans::RowMarks MfxWritePlans::marksOf(const RowWrite& r)
{
    // The lists can be rebuilt while a write waits its turn or runs: a row that is gone, or
    // whose place another row's CV has taken, is left alone.
    const qint64 cv = r.bytes.isEmpty() ? -1 : r.bytes.first().cv;
    auto same = [&](const auto& rows) { return r.row >= 0 && r.row < rows.size() && (cv < 0 || rows[r.row].cv == cv); };
    switch (r.list) {
    case kListOutputs:
        if (same(outputsRows))
            return {nullptr, &outputsRows[r.row].changed};
        break;
    case kListMapping16:
        if (same(mapping16Rows))
            return {&mapping16Rows[r.row].uploading, &mapping16Rows[r.row].changed};
        break;
    case kListBasic:
        if (same(basicEntries))
            return {&basicEntries[r.row].uploading, &basicEntries[r.row].changed};
        break;
    case kListMapping64:
        if (same(mapping64Rows))
            return {&mapping64Rows[r.row].uploading, &mapping64Rows[r.row].changed};
        break;
    default:
        break;
    }
    return {};
}

void MfxWritePlans::takeRowNow(int list, int row)
{
    const std::function<void(int, int)>& now = list == kListOutputs ? outputsRowNow : mappingRowNow;
    if (list != kListSpeed && list != kListServo && now)
        now(list, row);
}

bool MfxWritePlans::rowStillHolds(const RowWrite& r) const
{
    // The row planned alone, as the press would plan it now.
    WritePlan now;
    switch (r.list) {
    case kListOutputs: {
        OutputsRow row = outputsRows[r.row];
        row.selected = true;
        now = PlanOutputs({row});
        break;
    }
    case kListMapping16: {
        MappingRow row = mapping16Rows[r.row];
        row.selected = true;
        now = PlanMapping16({row}, {}, FamilyForDecoderType(decoderTypeIndex).lastByte);
        break;
    }
    case kListBasic: {
        BasicEntry entry = basicEntries[r.row];
        entry.selected = true;
        now = PlanMapping16({}, {entry}, 0);
        break;
    }
    case kListMapping64: {
        Mapping64Row row = mapping64Rows[r.row];
        row.selected = true;
        now = PlanMapping64({row}, {});
        break;
    }
    default:
        return true;
    }
    return now.rows.size() == 1 && now.rows.first().bytes == r.bytes && now.rows.first().complete == r.complete;
}

void MfxWritePlans::rowStarts(const RowWrite& r)
{
    if (!r.uploadingMark)
        return;
    takeRowNow(r.list, r.row);
    if (bool* uploading = marksOf(r).uploading)
        *uploading = true;
    notify(r.list, r.row);
}

void MfxWritePlans::rowDone(const RowWrite& r, bool confirmed)
{
    // The changed mark goes only when the decoder confirmed every byte of the row and the row
    // still shows what went out. A row edited since the press, or refilled by a read answer
    // meanwhile, shows something the decoder does not hold: it keeps (or gets) its mark, so
    // that it neither looks confirmed nor is left out of the next write.
    takeRowNow(r.list, r.row);
    const RowMarks m = marksOf(r);
    if (m.uploading)
        *m.uploading = false;
    if (m.changed) {
        if (!rowStillHolds(r))
            *m.changed = true;
        else if (confirmed && r.complete)
            *m.changed = false;
    }
    notify(r.list, r.row);
}

void MfxWritePlans::SendAllSpeedTableMFXValues()
{
    const qint64 cv = core.model.pMotorSpeedTableCV;
    run(cv >= 1, [&] { return PlanSpeedTable(cv, speedRows); });
}

void MfxWritePlans::SendAllServoListMFXValues(qint64 servo)
{
    if (servo < 0 || servo > 1)
        return;
    const qint64 cv = core.model.pSemaphoreServoServoCV[size_t(servo)];
    run(cv >= 1, [&] { return PlanServo(cv, servoRows[size_t(servo)]); });
}

void MfxWritePlans::SendAllChangedOutputsMFXValues()
{
    for (OutputsRow& r : outputsRows)
        r.selected = r.changed;
    notify(kListOutputs);
    SendAllSelectedOutputsMFXValues();
}

void MfxWritePlans::SendAllSelectedOutputsMFXValues()
{
    run(core.model.GetBlockStartCV(7) >= 1, [&] { return PlanOutputs(outputsRows); });
}

void MfxWritePlans::SendAllChangedMappingMFXValues()
{
    for (BasicEntry& b : basicEntries)
        b.selected = b.changed;
    if (core.model.GetBlockVersion(4) == 2) {
        for (Mapping64Row& r : mapping64Rows)
            r.selected = r.changed;
        notify(kListMapping64);
        SendAllSelectedMapping64MFXValues();
        return;
    }
    for (MappingRow& r : mapping16Rows)
        r.selected = r.changed;
    notify(kListMapping16);
    SendAllSelectedMapping16MFXValues();
}

void MfxWritePlans::SendAllSelectedMapping16MFXValues()
{
    const DecoderFamily family = FamilyForDecoderType(decoderTypeIndex);
    // Only a version-1 block gives the 16-line rows their CVs; for another layout the selected
    // lines cannot be written, and the user is told so instead of seeing nothing happen.
    const qint64 version = core.model.GetBlockVersion(4);
    std::optional<StatusText> note;
    bool lineSelected = false;
    for (const MappingRow& r : mapping16Rows)
        lineSelected = lineSelected || r.selected;
    if (lineSelected && version != 1 && version != 2)
        note = NothingToWriteStatus(baseSettings().gLanguage, version);
    run(core.model.GetBlockStartCV(4) >= 1, [&] { return PlanMapping16(mapping16Rows, basicEntries, family.lastByte); },
        note);
}

void MfxWritePlans::SendAllSelectedMapping64MFXValues()
{
    run(core.model.GetBlockStartCV(4) >= 1, [&] { return PlanMapping64(mapping64Rows, basicEntries); });
}

}
