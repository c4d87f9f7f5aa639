#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

#include <memory>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxGroupScan.h"
#include "mfx/core/MfxListRows.h"
#include "mfx/core/MfxReplyRouter.h"
#include "platform/StepQueue.h"

class QTimer;

// The read side of the mfx programming window without its widgets: the decoder address field,
// the read requests and the transfer state (busy indicator, Cancel), the reply router, the
// identification read that walks the decoder's root and block structure, the structure and
// version lists, the timed sequences and the root information values. The window shows this
// state and turns the user's actions into calls; tests drive it through a fake link on the test
// clock. Methods carry the names the window's design gives them.
namespace mfx {

class MfxLink;

// Where the values of the area panels go. The panels come later; until then a value is only
// counted, and the setters' effect on the busy state is kept here.
class MfxAreaSink {
public:
    virtual ~MfxAreaSink() = default;
    // A received byte for an area's panel (Motor, Sound, Outputs, ...); `step` is the speed step
    // or the outputs line where the target has one.
    virtual void areaValue(RouteTarget, qint64 /*cv*/, qint64 /*index*/, qint64 /*value*/, qint64 /*step*/) {}
    // Empties every panel for a new decoder (the identification read's clearing list).
    virtual void clearPanels() {}
    // The short way reads only the blocks it knows the place of: the telemetry, energy and SUSI
    // pages and the mapping grids keep what an earlier read put there.
    virtual void clearPanelsForShortWay() {}
    // Binds and enables the boxes the scan found a group for.
    virtual void armPanel(const PanelCall&) {}
};

// One function line of the mapping lists, as the mapping grids will show it.
struct MfxMappingLine {
    QString name;
    qint64 infoCV = -1;      // the line's "Info" group: icon bytes at indexes 1 to 3
    qint64 offset = 0;
};
// One three-byte line of the 64-line mapping list.
struct MfxMapping64Line {
    qint64 remaining = 0;    // bytes of the group from this line on
    qint64 cv = -1;          // the "Mapping" group
    qint64 index = 1;        // the line's first byte
};

class MfxStructureRead : public QObject {
    Q_OBJECT
public:
    explicit MfxStructureRead(MfxLink& link, QObject* parent = nullptr);
    ~MfxStructureRead() override;

    MfxBlockModel model;
    MfxAreaSink* areas = nullptr;
    std::function<void()> beep;
    // The station warning before a read over the network; `signal` for an accessory decoder.
    std::function<void(bool signal)> stationWarning;

    // --- window life ------------------------------------------------------------------------------
    // Whether a request is being handed to the link: on a paced line it waits there for the line,
    // with events running, and everything that asked it is on the stack below. Whoever owns the
    // read side lets it go only once `sendsOver` has been called, which happens once, when the
    // last such request has been handed over.
    bool sendUnderWay() const { return pSendsUnderWay > 0; }
    std::function<void()> sendsOver;
    void InitWindow();
    void DetectDeviceConnected();
    qint64 thisDeviceConnected = 0;

    // --- address entry ----------------------------------------------------------------------------
    QString addressText;                 // EditValueMainAddr
    bool SolveAddressEditFieldEntry();
    qint64 GetLocalID();
    void SetLocalID(qint64 address);
    bool EditValueMainAddr_Return() { return SolveAddressEditFieldEntry(); }
    // The decoder the window works on, which answers are matched by: the field's address as it
    // stood when the user last pressed something while the window was idle (-1 after a
    // refusal), or the address of the write now running. While the window is at work, what
    // the user types reaches only what he presses after. Reading it changes nothing.
    qint64 AnswerAddress() const { return pWorkingAddress; }
    // A read pressed now asks the decoder in the field. While the window is at work on another
    // decoder, the read is refused and the status line says why: its answers and those of the
    // work under way would carry no mark of which decoder they are for. Every read button of the
    // window comes here first: a press it lets go is the start of a new transfer, which a Cancel
    // of something before it does not swallow.
    bool TakeAddressForRead();
    bool TakeAddressForRead(qint64 address);
    // A write's turn has come: its decoder's answers are the window's from now on.
    void WorkOn(qint64 address);
    // Something of a decoder is under way: a read in several steps, a request waiting for its
    // answer, a write running or waiting its turn.
    bool atWork() const;
    // A timed read sequence runs (its pauses let the user act).
    bool sequenceRunning() const { return pSequencesRunning > 0; }
    // The last request sent still has answers to come, within the answer time-out: a sequence
    // ends with its last request, not with that request's answers. Milliseconds left, 0 when none.
    qint64 answersDueMs() const { return pAnswersDue.remainingTime(); }
    // The window leaves the screen while its writes still go out: every read stops as at a
    // close, and no further request goes out until the window is shown again.
    void StopReadsForClose();
    void ReadsMayGoOn() { pReadsStopped = false; }
    // Counts the stops asked for (Cancel, a lost connection, the window leaving the screen): a
    // step that sees it move while it waited has been overtaken by one of them.
    quint64 stopsAsked() const { return pStopsAsked; }

    // --- status line and transfer state -----------------------------------------------------------
    QString statusText;                  // HinweisTextSchreibErfolg
    bool statusIsError = false;
    bool busyVisible = false;            // ChasingArrows1
    bool cancelEnabled = false;          // PushButtonM4Cancel
    bool thisUsercancelOccured = false;
    bool thisReadingIsPending = false;
    void EnableChasingArrowAndCancelButton();
    void DisableChasingArrowAndCancelButton();
    void ShowErrorDeviceNotSupported();
    void ResponseToNoValidMfxAddress();
    void ResponseToUserCancellation();
    void ResponseToTimeout(qint64 address, qint64 cv, qint64 index, bool isWrite);
    void PushButtonM4Cancel_Action()
    {
        ResponseToUserCancellation();
        emit cancelPressed();
    }
    // The connection the reads and writes go through is gone: what still waits for an answer
    // will never get one, so it ends now and the status line says why.
    void ResponseToConnectionLost();
    // The wait of a loop that looks at the cancel flag afterwards (the pauses of the timed reads,
    // the write waits): a lost connection stops such a loop through that flag. It ends early
    // once `done` holds. False when the owner or this went away meanwhile.
    bool waitInLoop(const QObject* owner, qint64 ticks, const std::function<bool()>& done = nullptr);

    // --- requests -----------------------------------------------------------------------------------
    qint64 pLastGetCVCalltype = -1;
    qint64 pLastGetCVVehicleID = -1;
    qint64 pLastGetCVnumber = -1;
    qint64 pLastGetCVindex = 0;
    qint64 pLastGetCVlength = 1;
    void InitPrivateLastGetCV();
    // True when a frame went out.
    bool GetMfxCV(qint64 callType, qint64 vehicleID, qint64 cv, qint64 index, qint64 length);
    void BevelButtonRepeatGetCV_Action();
    // False when nothing went out for a reason other than a pending Cancel.
    bool MakeSingleCVMFXRequest(qint64 cv, qint64 index, bool addRow);
    bool MakeMultipleCVMfxRequest(qint64 cv, qint64 index, qint64 count);
    bool MakeBlockbeschreibungMfxRequest(qint64 cv);
    void MakeAllSpeedTableMFXRequest();
    void MakeAllServoListMFXRequest(qint64 servo);
    void MakeEnableSemaphoreMFXRequest();
    // Writes one byte and waits for its answer or the write time-out; false when it did not
    // go out or was not confirmed.
    bool SendSingleCVMFXValue(qint64 cv, qint64 index, qint64 value);

    // --- answers ------------------------------------------------------------------------------------
    // An answer that drives the structure read is kept, and the read takes its step from the
    // event loop; every other value goes to its place at once.
    void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value);
    // Steps of a read that an answer brought and that have not run yet.
    bool readStepsWaiting() const { return pReadSteps.waiting(); }
    // An answer without its value: the decoder could not be read there.
    void ResponseToCVReadFailed(qint64 cv, qint64 index);
    void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok);

    // --- identification read -------------------------------------------------------------------------
    enum ReadBox {
        kReadMotor, kReadLegacy, kReadMisc, kReadSound, kReadFuncMap, kReadOutputs, kReadSimulation,
        kReadTelemetry, kReadSemaphore, kReadBasicValues, kClearValuesOnNewSearch, kReadBoxCount
    };
    std::array<bool, kReadBoxCount> readBox{{true, true, true, true, true, true, true, true, false, true, true}};
    int readLocoOrSignal = 0;            // RadioButtonM4RootReadLocoOrSignal: 0 loco, 1 signal
    int prefixByteRow = 4;               // PopupMenuPrefixByte, 4 = "no changes"
    void PushButtonM4RootBlockbeschreibung_Action();
    // Read starts an identification read only while none runs, so two reads never mix: a read
    // started in the pause of another's timed sequence would have the old one send on after it.
    // Writes waiting their turn keep it disabled too: a read started between two of them would
    // go before those pressed earlier.
    bool readButtonEnabled() const { return !thisReadingIsPending && !transferRunning && !writesWaiting; }
    // A write waits for its answer: no read may start inside that wait.
    bool transferRunning = false;
    // A write of several bytes runs until its last byte is answered: Cancel stops the bytes
    // still to go, also in the pause after an answer, when no byte is outstanding.
    bool writeCancellable = false;
    // Writes the user pressed while another ran wait their turn: Cancel drops them.
    bool writesWaiting = false;
    // Cancel stays usable for as long as a read or such a write runs, also while no request is
    // outstanding.
    bool cancelUsable() const { return cancelEnabled || thisReadingIsPending || writeCancellable || writesWaiting; }
    // The busy indicator as the window shows it: a running identification read is busy also
    // between two of its requests (the pauses of its timed reads, the step after a block was set
    // up), and so is a write between two of its bytes or with writes still to go, so that none
    // looks like it stopped.
    bool busyShown() const { return busyVisible || thisReadingIsPending || writeCancellable || writesWaiting; }
    void SetAreasToReadToDecoderType(qint64 decoderType);
    bool ReadBoxTicked(qint64 blockType) const;
    void PushButtonM4ShortWayMotor_Action();

    void SetMFXRootBlockbeschreibung(qint64 index, qint64 value);
    void SetMFXGroupOffsets(qint64 index, qint64 value);
    void SetMFXAnyBlockbeschreibung(qint64 index, qint64 value);
    void SetMFXZeroIndex(qint64 cv, qint64 value);
    void CheckM4ValidBlockbeschreibung();
    void CheckM4ValidElements();
    void CheckM4ValidGroupOffsets();
    qint64 GetLastValidEntryM4RootGroupOffsets() const;
    bool CheckM4ValidBlockGroupEntries(qint64 blockType);
    void CheckM4ValidFirmwareGroupEntries();
    // The firmware box's Read: a press is a new read, which a Cancel of something earlier must
    // not swallow.
    void PushButtonM4ScanVersion_Action();
    void CheckM4ValidCmdAnalogInfoGroupEntries();

    // --- structure and version lists ---------------------------------------------------------------------
    MfxListRows ListboxM4RootBlockbeschreibung{2};
    MfxScanLists lists;
    MfxDirectoryList& ListboxM4RootElements = lists.ListboxM4RootElements;
    std::array<MfxDirectoryList, kBlockKinds>& ListboxM4Directory = lists.ListboxM4Directory;
    MfxListRows ListboxM4RootGroupOffsets{4};
    MfxListRows ListboxM4VersionStrings{15};
    void InitListBoxM4RootBlockbeschreibung();
    void InitListBoxM4RootElements(qint64 count, qint64 firstCV);
    void InitListBoxM4RootGroupOffsets();
    void InitListBoxM4VersionStrings();
    void ReInitListBoxM4RootBlockbeschreibung();
    void ReInitListBoxVersionStrings(bool allRows, const QVector<int>& selectedRows = {});
    void ClearAllVersionStringCVs();

    // --- function mapping structure and timed sequences ---------------------------------------------------
    QVector<MfxMappingLine> mappingLines;        // ListboxFuncBasic and ListboxFuncMapping16
    QVector<MfxMapping64Line> mapping64Lines;    // ListboxFuncMapping64
    bool mappingButtonsEnabled = false;
    qint64 GetMFXFunctionCount() const;
    void EnableFuncMapping(const QString& name, qint64 offset);
    void EnableFuncMapLine64(qint64 size, qint64 offset);
    void ClearMappingValues();
    void ClearIconValues();
    // The mapping page's grids hold the values: they are emptied when a mapping read starts (the
    // function list alone when the icons are read), and the decoder-type popup is refilled once
    // the scan has taken the mapping block's version.
    std::function<void()> mappingValuesCleared;
    std::function<void()> iconValuesCleared;
    std::function<void()> mappingBlockTaken;
    // Every mapping line or mapping group the read side announces arms the page's buttons.
    std::function<void()> mappingButtonsArmed;
    // Both wait between their requests; false when the window went away meanwhile.
    bool CheckM4ValidFuncStructure(qint64 mode);
    bool ReadBasicM4LocoValues();
    // One row of ListboxOutputs: the group CV and byte count of an output group.
    struct OutputRow {
        qint64 cv = -1;
        qint64 count = 0;
    };
    // Reads the rows the outputs list shows, in its order, taken when Read is pressed: the user
    // may have cut rows from it, and a row no longer shown is not asked for.
    void ReadAllOutputsGroupEntries(const QVector<OutputRow>& rowsShown);
    // The output groups the last identification read found, in the order found.
    QVector<OutputRow> outputRows;
    bool groupBoxRootInfoFirmwareEnabled = false;   // GroupBoxRootInfo(0..3)
    bool groupBoxCmdAnalogEnabled = false;          // GroupBoxRootInfo(4)
    bool scanVersionEnabled = false;                // PushButtonM4ScanVersion
    bool cmdAnalogScanEnabled = false;              // PushButtonM4CmdAnalogInfoScan
    void EnableGroupBoxRootInfoFirmware(bool enable);
    void PushButtonRootInfoReadCV_Action(qint64 button);

    // --- root information values ----------------------------------------------------------------------------
    QByteArray pRootIncomingStringName;
    QByteArray pRootIncomingStringUser;
    QString rootInfoName;               // EditFieldRootInfo(0)
    QString rootInfoUser;               // EditFieldRootInfo(1)
    QString mappingDecoderName;         // StaticTextMappingDecoderName
    struct Target {
        bool ms1 = false;
        QString ms1Symbol;
        int esuKind = -1;               // RadioButtonTargetESU: 0, 1, 2; -1 none on
        QString esuIdx3;
        QString esuSymbol;
        std::array<QString, 4> cs2;     // EditFieldRootTargetCS2(0..3)
        int manufacturerRow = -1;       // PopupMenuTargetManufacturer
        QString article;                // ExplanationFieldRootTargetCS2
    } target;
    qint64 pActualDecoderManID = -1;
    void SetActualDecoderManufacturer(qint64 id);
    qint64 GetActualDecoderManufacturer() const { return pActualDecoderManID; }
    void ClearAllTargetCVInputFields();
    void SetMFXFirmwareValue(qint64 cv, qint64 index, qint64 value);
    static QString SecondsSince2000ToDate(double seconds);

signals:
    // Something the window shows changed.
    void changed();
    // The user pressed Cancel.
    void cancelPressed();

private:
    class ScanHost;
    friend class SequenceRun;
    // The decoder a request asks: the one the window is at work on, else the field's as the
    // press that sends it finds it.
    qint64 requestAddress();
    void statusError(const QString& text);
    // Sends through `send`, which hands the link the busy indicator's start. A channel that was
    // tried but could not write ends the busy state at once and says the station is offline,
    // unless a stop came while the request waited for the line: a connection lost meanwhile is
    // why the frame did not go, and the window says that already.
    bool sendThrough(const std::function<bool(const std::function<void()>& beforeSend)>& send);
    void channelOffline();
    RouterInputs routerInputs() const;
    // Whether an area byte at (cv, index) is the last one the outstanding read asked for.
    bool endsLastRequest(qint64 cv, qint64 index) const;
    void lastAnswerSeen(qint64 cv, qint64 index);
    // Whether an answer is the last one the repeat button's lone request waits for.
    bool endsRepeatedRequest(qint64 cv, qint64 index) const;
    void routeValue(qint64 cv, qint64 index, qint64 value);
    // The structure read's steps run one after another at the top of the event loop, never
    // inside each other: a step's request pauses with events running (after every frame on the
    // serial line, and in the timed sequences), and the step its answer brings would otherwise
    // run inside that pause, one level deeper with every CV.
    void postReadStep(std::function<void()> step);
    StepQueue pReadSteps;
    // Counts the identification reads, so that an answer kept for one read is not taken as a
    // step of the next.
    quint64 pReadRun = 0;
    void rootTargetValue(qint64 index, qint64 value);
    // The group of the version chain that `cv` holds on this decoder, -1 for none.
    int versionGroupOf(qint64 cv) const;
    void composeFirmwareGroup(int group);
    // Where a timed sequence stood before a request: how many requests had gone out and how many
    // answers had come.
    struct SequenceMark {
        qint64 requests = 0;
        qint64 answers = 0;
    };
    SequenceMark sequenceMark() const { return {pRequestsSent, pAnswersSeen}; }
    // A timed sequence stops at its next step: the user cancelled, or the sequence broke.
    bool sequenceStops() const { return thisUsercancelOccured || pSequenceBroken || !sequenceMayAsk(); }
    // Whether the running timed sequence may still send: not after a stop asked since it began.
    // The request builders hold back while the cancel flag is set, but a read the user pressed in
    // a pause since the Cancel has cleared it for its own request.
    bool sequenceMayAsk() const { return pSequencesRunning == 0 || pStopsAsked == pSequenceStart; }
    void sequenceTimedOut(qint64 address, qint64 cv, qint64 index);
    bool waitBasicValue(qint64 address, const SequenceMark& before);
    // The pause after a request of a timed sequence; a request sent since `before` that nothing
    // answered ends the sequence with a read time-out. False when the window went away.
    bool pauseAfterRequest(const SequenceMark& before);
    // The last request of a timed sequence has no pause after it; the sequence still waits for
    // its answer, at most the answer time-out, so that a read cannot end on a lost request
    // without saying so. False when the window went away.
    bool awaitAnswer(const SequenceMark& before);
    void armMappingButtons();
    void clearForNewDecoder(bool identificationRead);
    // Everything the last identification read learnt of its decoder's structure: the directory
    // lists, the root and offset rows, the mapping lines and output groups.
    void clearStructure();
    // How long a read's answer may take: the write time-out, the user's measure of how long the
    // decoder may take, but never less than the pause of the timed reads, which wait that long
    // for theirs anyway.
    qint64 answerTimeoutTicks() const;
    // The identification read gets an answer within the answer time-out of its last request or
    // answer, or it ends with the read time-out: its chain of requests has no wait of its own
    // that could notice a station gone silent. Only the decoder's silence counts: not the read's
    // own pauses, a request still waiting for the line, nor a step its answer brought that has not
    // run yet.
    void watchAnswers();
    qint64 watchStepMs() const;
    void answersOverdue();
    void answerSeen();
    void scanStoppedAt(qint64 cv);
    // The identification read cannot go on: it ends (and says why when a request failed).
    void endReadEarly();
    void requestFailed(qint64 cv);

    MfxLink& link;
    int pLoopsWaiting = 0;
    // Requests handed to the link whose send has not returned: until their frame is written they
    // wait for the line (the serial adapter's pace, the answers it lets go first).
    int pSendsUnderWay = 0;
    // Counted for the timed sequences, which tell from them whether their request was answered.
    qint64 pRequestsSent = 0;
    qint64 pAnswersSeen = 0;
    QDeadlineTimer pAnswersDue;
    // The connection went, a request could not go out or a sequence's request got no answer: a
    // timed sequence stops at its next step, and its failure text stays. Cleared when something
    // new starts: a request or a sequence.
    bool pSequenceBroken = false;
    qint64 pWorkingAddress = -1;
    int pSequencesRunning = 0;
    // Counts the stops asked for: Cancel, a lost connection, the window leaving the screen. What
    // goes on by itself over several steps notes the count it began at and asks nothing more once
    // the count has moved, whatever has cleared the cancel flag since: the timed sequence running
    // innermost, and the version chain.
    quint64 pStopsAsked = 0;
    quint64 pSequenceStart = 0;
    quint64 pVersionChainStart = 0;
    bool pReadsStopped = false;
    // The CV of the speed-table read still being answered, -1 when none.
    qint64 pSpeedTableReadCV = -1;
    // The repeat button sent a request on its own, outside any read or sequence: nothing but its
    // answer ends the busy state it showed.
    bool pRepeatRunning = false;
    static constexpr qint64 kSpeedTableSteps = 26;
    bool pWriteAnswered = false;
    bool pWriteOk = false;
    std::unique_ptr<ScanHost> scanHost;
    std::unique_ptr<MfxGroupScan> scan;
    QTimer* pAnswerWatch = nullptr;
    // The silence the watch has counted since the last request or answer, outside the program's
    // own waits, and its last look.
    qint64 pSilentMs = 0;
    QElapsedTimer pWatchTurn;
};

}
