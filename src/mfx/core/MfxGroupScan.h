#pragma once
#include <QtGlobal>
#include <array>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxDirectoryList.h"
#include "mfx/core/MfxScanHost.h"

// The group directory scan: each reply with the type byte at index 0 of a CV names and sizes the
// group in its list, records where the group lies and arms its panel, then asks for the next CV,
// moves on to the next selected block or ends the structure read. No timer: every reply drives
// the next request.
namespace mfx {

// The lists the scan writes: the root elements and one directory per block index.
struct MfxScanLists {
    MfxDirectoryList ListboxM4RootElements;
    std::array<MfxDirectoryList, kBlockKinds> ListboxM4Directory;
};

class MfxGroupScan {
public:
    MfxGroupScan(MfxBlockModel& model, MfxScanLists& lists, MfxScanHost& host)
        : mModel(model), mLists(lists), mHost(host)
    {
    }

    // One step, for the type byte `value` read at index 0 of `cv`. Taken whether or not a
    // structure read runs; only while one runs does it request anything.
    void SetMFXZeroIndex(qint64 cv, qint64 value);

    // After the last block description: starts the first ticked block that is present, in the
    // order 0 to 4, then 7 to 13 (the function-set and inputs blocks follow the mapping block),
    // or ends the structure read when none starts.
    void StartBlockScans();

    // Which list a CV's row belongs in: -1 for the root elements, the block index, or -2 when the
    // CV lies in no range. The lowest block index wins where ranges overlap.
    qint64 ListOfCV(qint64 cv) const;

    // The row a request for index 0 of `cv` adds before it goes out, so that the reply finds it:
    // "CV 5" in the root elements, "CV 300 (12Ch)" in a block's directory, the CV as the tag of
    // column 0. Returns the list as ListOfCV does; a CV in no range adds nothing.
    qint64 AddRowForCV(qint64 cv);

private:
    void writeBlockRow(qint64 k, int row, qint64 cv, qint64 value);
    void continueRoot(qint64 cv);
    void continueBlock(qint64 k, qint64 cv);
    // Tries the ticked blocks of `order` in turn; ends the scan when none starts.
    void startFirstOf(const qint64* order, int n);
    void endOfScan();
    void requestNextOrStop(qint64 cv);

    MfxBlockModel& mModel;
    MfxScanLists& mLists;
    MfxScanHost& mHost;
};

}
