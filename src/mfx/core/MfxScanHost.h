#pragma once
#include <QString>
#include <QtGlobal>

#include "mfx/core/MfxPanelCall.h"

// What the group directory scan step needs from the window around it: the requests, the
// structure-read steps that come before and after it, the busy indicator, the read selection and
// the panels. The window (or a test's fake) implements it.
namespace mfx {

// The check boxes of "what to read".
enum class ReadSelection {
    ReadMotorElements,
    ReadLegacyElements,
    ReadMiscElements,
    ReadSoundElements,
    ReadFuncMapElements,
    ReadOutputConfigElements,
    ReadSpieleweltSim,
    ReadSemaphoreKonfig,
    ReadTelemetrieInfos,
    ReadBasicM4LocoValues,
};

// The check box that selects block index k; the function-set and inputs blocks go with the
// mapping, the servo with the signal, energy and SUSI with the telemetry. ReadBasicM4LocoValues
// for an index outside 0 to 13, which selects no block.
ReadSelection ReadSelectionForBlock(qint64 k);

class MfxScanHost {
public:
    virtual ~MfxScanHost() = default;

    // True while a structure read runs; the step clears it when the scan ends.
    virtual bool thisReadingIsPending() const = 0;
    virtual void setThisReadingIsPending(bool pending) = 0;

    virtual bool isTicked(ReadSelection box) const = 0;

    // Asks the decoder for one byte at (cv, index); with index 0 and addRow it first adds the
    // CV's row to the list the CV belongs to. Returns false when no request went out (no
    // connection, a CV or address the builder refuses); one dropped because the user cancelled
    // counts as handled and returns true.
    virtual bool MakeSingleCVMFXRequest(qint64 cv, qint64 index, bool addRow) = 0;

    // Names the root rows and goes on with the group offsets.
    virtual void CheckM4ValidElements() = 0;
    // Fills block k's entry of the block table and requests its first CV; true when the block
    // is present with a count above 0 and its scan has begun.
    virtual bool CheckM4ValidBlockGroupEntries(qint64 k) = 0;
    // The function-mapping set-up (kind 0, after the function-set block) and the input read
    // (kind 1, after the inputs block). These keep processing events while they wait; false means
    // the window went away meanwhile, and the caller must touch nothing of it any more.
    virtual bool CheckM4ValidFuncStructure(qint64 kind) = 0;
    // Hides the busy indicator, disables Cancel and clears the cancel flag.
    virtual void DisableChasingArrowAndCancelButton() = 0;
    // Reads the basic values one after another, waiting between them; false as above.
    virtual bool ReadBasicM4LocoValues() = 0;

    // Binds and enables what `call` names on its area panel.
    virtual void ArmPanel(const PanelCall& call) = 0;
    // The word for volume in the user-interface language, the sound block's name for its volume.
    virtual QString LanguageStringVolume() const = 0;
    // The scan had to stop because the request for (cv, 0) could not be sent; the scan is already
    // ended (indicator hidden, reading no longer pending): this only tells the user.
    virtual void ScanStoppedAt(qint64 cv) = 0;
};

}
