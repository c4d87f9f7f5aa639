/*
 * Walks through the decoder's CVs one reply at a time and records the group found at each.
 * AddRowForCV() creates the row for a CV, SetMFXZeroIndex() later fills it with the type byte, and
 * the next CV is then requested until the range ends. After a block the next ticked kind is
 * started, and after the last one the read is closed. The host's pending flag is tested before
 * each step onward, so a cancelled read stops at the next reply.
 */
#include "mfx/core/MfxGroupScan.h"

#include "mfx/core/MfxGroupTables.h"

namespace mfx {

// Gives -1 for the root range, 0 to 13 for a block and -2 for neither. The root is tested first
// and then the lowest kind, which decides the matter if ranges overlap.
qint64 MfxGroupScan::ListOfCV(qint64 cv) const
{
    if (mModel.IsInRootRange(cv))
        return -1;
    for (qint64 k = 0; k < kBlockKinds; ++k)
        if (mModel.IsInBlockRange(k, cv))
            return k;
    return -2;
}

qint64 MfxGroupScan::AddRowForCV(qint64 cv)
{
    const qint64 list = ListOfCV(cv);
    if (list == -1) {
        MfxDirectoryList& rows = mLists.ListboxM4RootElements;
        // The tag in column 0 is the key by which SetMFXZeroIndex() finds the row again.
        rows.SetCellTag(rows.AddRow(QStringLiteral("CV %1").arg(cv)), 0, cv);
    } else if (list >= 0) {
        MfxDirectoryList& rows = mLists.ListboxM4Directory[size_t(list)];
        // CV 300 appears as "CV 300 (12Ch)".
        const QString text = QStringLiteral("CV %1 (%2h)").arg(cv).arg(QString::number(cv, 16).toUpper());
        rows.SetCellTag(rows.AddRow(text), 0, cv);
    }
    return list;
}

// A missing row only skips the recording; the scan still goes on, as otherwise one lost row would
// leave the read hanging. A CV in no range is ignored altogether.
void MfxGroupScan::SetMFXZeroIndex(qint64 cv, qint64 value)
{
    const qint64 list = ListOfCV(cv);
    if (list == -2)
        return;

    if (list == -1) {
        MfxDirectoryList& rows = mLists.ListboxM4RootElements;
        const int row = rows.FindRowByCV(cv);
        if (row >= 0) {
            rows.SetCellText(row, 1, TypeByteText(value));
            rows.SetCellTag(row, 1, value);
            // A name the model does not know gives a null pointer; the type byte is then shown in
            // the row but no property is set.
            if (qint64* property = mModel.areaProperty(RootGroupProperty(value)))
                *property = cv;
            rows.Redraw();
        }
        continueRoot(cv);
        return;
    }

    MfxDirectoryList& rows = mLists.ListboxM4Directory[size_t(list)];
    const int row = rows.FindRowByCV(cv);
    if (row >= 0) {
        writeBlockRow(list, row, cv, value);
        rows.Redraw();
    }
    continueBlock(list, cv);
}

void MfxGroupScan::writeBlockRow(qint64 k, int row, qint64 cv, qint64 value)
{
    MfxDirectoryList& rows = mLists.ListboxM4Directory[size_t(k)];
    rows.SetCellText(row, 1, TypeByteText(value));
    rows.SetCellTag(row, 1, value);

    // The lookup gets the model as it was before this group is recorded, so the property and the
    // sensor counter must be changed after it.
    const GroupEntry e = LookupGroup(k, value, cv, row, mModel);
    if (!e.known) {
        rows.SetCellText(row, 2, QStringLiteral("unknown"));
        rows.SetCellText(row, 3, QString());
        // Tag -1 marks an unknown size, and no property is written and no panel armed for such a
        // group.
        rows.SetCellTag(row, 3, -1);
        return;
    }
    rows.SetCellText(row, 2, e.nameIsVolumePhrase ? mHost.LanguageStringVolume() : e.name);
    rows.SetCellText(row, 3, e.sizeText);
    rows.SetCellTag(row, 3, e.byteCount);
    // The property first: the panels read it back while they are armed.
    if (!e.property.isEmpty()) {
        qint64* property = mModel.areaProperty(e.property);
        Q_ASSERT(property);
        if (property)
            *property = e.propertyValue;
    }
    if (e.advanceSensorCounter)
        ++mModel.pOffsetSensorCVCounter;
    for (const PanelCall& call : e.calls)
        mHost.ArmPanel(call);
}

void MfxGroupScan::continueRoot(qint64 cv)
{
    if (!mHost.thisReadingIsPending())
        return;
    if (cv < mModel.pRootBlockStartCV + mModel.pRootBlockCount && cv < kMaxCV) {
        requestNextOrStop(cv);
        return;
    }
    mHost.DisableChasingArrowAndCancelButton();
    mHost.CheckM4ValidElements();
}

// For a block with start 100 and count 5, the reply for 104 requests 105, and the reply for 105
// goes on to the next block.
void MfxGroupScan::continueBlock(qint64 k, qint64 cv)
{
    if (!mHost.thisReadingIsPending())
        return;
    // A block the decoder places past the last CV ends at that CV.
    if (!mModel.IsBeyondBlockRange(k, cv) && cv < kMaxCV) {
        requestNextOrStop(cv);
        return;
    }
    // Runs once the block is complete and before another is started, with 0 for the function set
    // and 1 for the inputs.
    if ((k == kBlockFuncSet || k == kBlockInputs) && mHost.isTicked(ReadSelection::ReadFuncMapElements)) {
        if (!mHost.CheckM4ValidFuncStructure(k == kBlockFuncSet ? 0 : 1))
            return;  // the window went away during the set-up's waits
        // Cancel pressed while the set-up waited ends the read here.
        if (!mHost.thisReadingIsPending())
            return;
    }
    qint64 later[kBlockKinds];
    int n = 0;
    // After kind 4 the candidates are 5 to 13. After kind 13 there are none, so startFirstOf()
    // goes straight to the end of the scan.
    for (qint64 j = k + 1; j < kBlockKinds; ++j)
        later[n++] = j;
    startFirstOf(later, n);
}

void MfxGroupScan::StartBlockScans()
{
    // Kinds 5 and 6 are not among the first candidates; continueBlock() offers them when a block
    // of lower index has ended.
    static const qint64 order[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13};
    startFirstOf(order, int(std::size(order)));
}

void MfxGroupScan::startFirstOf(const qint64* order, int n)
{
    for (int i = 0; i < n; ++i) {
        const qint64 j = order[i];
        // The tick is tested first, so an unticked kind is never set up. If the set-up answers
        // false, the next kind is tried; on true the search ends and the replies carry the scan
        // on.
        if (mHost.isTicked(ReadSelectionForBlock(j)) && mHost.CheckM4ValidBlockGroupEntries(j))
            return;
    }
    endOfScan();
}

void MfxGroupScan::endOfScan()
{
    mHost.DisableChasingArrowAndCancelButton();
    if (mHost.isTicked(ReadSelection::ReadBasicM4LocoValues) && !mHost.ReadBasicM4LocoValues())
        return;  // the window went away during the reads
    // Cleared last, so the read still counts as pending while the basic values are fetched.
    mHost.setThisReadingIsPending(false);
}

// Both callers have checked that cv is below kMaxCV, so cv + 1 is at most 1023.
void MfxGroupScan::requestNextOrStop(qint64 cv)
{
    if (mHost.MakeSingleCVMFXRequest(cv + 1, 0, true))
        return;
    // Nothing will answer a request that never went out: end the read instead of waiting.
    mHost.DisableChasingArrowAndCancelButton();
    mHost.setThisReadingIsPending(false);
    mHost.ScanStoppedAt(cv + 1);
}

}
