#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <functional>

// The write side of the mfx window: one byte, a run of bytes of one CV, the decoder reset, and
// the transfer wait that every write makes after its frame (answer, time-out or Cancel), with
// the texts of the status line. The window's state (address field, status line, busy indicator,
// cancel flag) is the read side's core; this class moves it and waits on the program's clock.
namespace mfx {

class MfxLink;
class MfxStructureRead;

// What the status line shows: the same texts in every language for transfer results, phrases
// in the user's language for refusals. Errors are red (the window's choice of colour) and bold
// (not bold for Japanese, where bold glyphs run together); a good answer is black and plain.
struct StatusText {
    QString text;
    bool error = false;
    bool bold = false;
    bool beep = false;
    bool isError() const { return error; }
};

StatusText WriteAnswerStatus(qint64 language, qint64 address, qint64 cv, qint64 index, bool ok);
StatusText TimeoutStatus(qint64 language, qint64 address, qint64 cv, qint64 index, bool write);
StatusText NotSentStatus(qint64 language, qint64 address, qint64 cv, qint64 index);
StatusText DeviceNotSupportedStatus(qint64 language);
StatusText NoEntrySelectedStatus(qint64 language);
StatusText InvalidLineSelectedStatus(qint64 language);
StatusText NoValidMfxAddressStatus(qint64 language);
// A number refused because it does not fit its bytes, 0 to `maximum`.
StatusText ValueOutOfRangeStatus(qint64 language, qint64 value, qint64 maximum = 255);
// Any refused write: its reason in red, bold (not for Japanese) and with a beep.
StatusText RefusalStatus(qint64 language, const QString& reason);
// A write refused because its field holds nothing to write yet (no value read or chosen).
StatusText NothingChosenStatus(qint64 language);
StatusText TargetOutOfRangeStatus(qint64 language, qint64 cv, qint64 index);
StatusText NotHexadecimalStatus(qint64 language, const QByteArray& text);
StatusText CellsSkippedStatus(qint64 language, const QStringList& cells);
StatusText RowsNotReadStatus(qint64 language, const QStringList& rows);
StatusText NothingToWriteStatus(qint64 language, qint64 mappingVersion);
// A read that cannot go on: its next CV cannot be asked for, or the decoder answered with a failure.
StatusText ReadStoppedStatus(qint64 language, qint64 cv);
StatusText ReadFailedStatus(qint64 language, qint64 address, qint64 cv, qint64 index);
// A read pressed for `pressed` while the window is still at work on `working`.
StatusText OtherDecoderAtWorkStatus(qint64 language, qint64 working, qint64 pressed);
// A list write for a list the decoder read has no group for.
StatusText NoListToWriteStatus(qint64 language);
// A list write whose selected rows hold no value to write.
StatusText NothingInRowsStatus(qint64 language);
QString PerformResetOfDecoderText(qint64 language);
// The question at a quit with `writes` writes not over, and the caption of its yes button.
QString QuitDropsWritesText(qint64 language, int writes);
QString QuitAnywayCaption(qint64 language);

// A cv and index a write frame of ours carries: cv 0..1023, index 1..63 (index 0 of a CV is
// the decoder's own group-type byte, which no list or panel writes).
bool writeTargetFits(qint64 cv, qint64 index);

// One byte of a list write, and the bytes of one list row.
struct ByteWrite {
    qint64 cv = 0;
    qint64 index = 0;
    qint64 value = 0;
    bool operator==(const ByteWrite& o) const { return cv == o.cv && index == o.index && value == o.value; }
};
struct RowWrite {
    int list = 0;              // which list of the caller the row belongs to
    int row = 0;
    QVector<ByteWrite> bytes;
    bool uploadingMark = false;
    // False when a cell of the row could not be read: the row then keeps its changed mark.
    bool complete = true;
};

class MfxTransfer : public QObject {
    Q_OBJECT
public:
    MfxTransfer(MfxStructureRead& core, MfxLink& link, QObject* parent = nullptr);

    enum class Outcome { Ok, ErrorAnswer, Timeout, Cancelled, NotSent, Gone };

    std::function<void()> beep;
    // Puts a yes/cancel question to the user (the window's dialog); true only when confirmed.
    // Without it nothing that needs a confirmation is sent.
    std::function<bool(const QString& question, const QString& yesCaption, QWidget* parent)> askYesCancel;
    // The reset question's window (only its position matters).
    QWidget* questionParent = nullptr;

    // --- the writes of the panels ------------------------------------------------------------
    void SendSingleCVMFXValue(qint64 cv, qint64 index, qint64 value);
    // `hex`: two hexadecimal digits per byte, the first index's byte first.
    void SendMultipleCVMFXValues(qint64 cv, qint64 firstIndex, qint64 count, const QByteArray& hex);
    // Asks first; true when the user confirmed.
    bool PushButtonM4DecoderReset_Action();
    void SendMFXDecoderReset();

    // --- answers and the status line ------------------------------------------------------------
    void ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok);
    void ShowStatus(const StatusText& s);

    // --- what the list writers share --------------------------------------------------------------
    // True while a write runs; a write pressed meanwhile waits its turn behind it.
    bool running() const { return pRunning; }
    // True while a write runs or writes wait their turn: what the user pressed is not over yet.
    bool writesPending() const { return pRunning || !pWaiting.isEmpty(); }
    // The writes pressed and not over: the one that runs and those waiting their turn.
    int writesNotOver() const { return (pRunning ? 1 : 0) + int(pWaiting.size()); }
    // Quitting ends every wait at once, and with it the writes not over. The user is asked
    // first, told how many; true when the program may quit.
    bool mayQuit();
    // The user works on while a write waits for its answer or a read runs (type, Write, type,
    // Write): a write pressed then must neither be lost nor be sent into the running one's wait,
    // whose answer it would take. `bytes` is the write as pressed, with its decoder's address
    // and everything it writes taken at the press; it runs now, or after what runs and what was
    // pressed before it: another write, an identification read, a timed read of another decoder.
    // At its turn it has the busy state and the channel, sends, says false when the window went
    // meanwhile, and the idle state follows. A Cancel drops what waits its turn, whenever it is
    // pressed, as it stops what runs.
    void submitWrite(qint64 address, const std::function<bool()>& bytes);
    // Ends every write: idle state, the read button usable again. Harmless after the owner went.
    void end();
    // A write refused at its press: why, in the status line, and the busy state of what runs
    // left as it is.
    void refuse(const StatusText& why);
    qint64 LongestWait() const;
    // The channel choice of every write: false when there is none (a device kind the window
    // cannot serve says so).
    bool ChooseChannel();
    // Busy state, the frame, the wait. The outcome Gone means the window went away meanwhile:
    // the caller returns at once without touching anything.
    Outcome WriteByte(qint64 address, qint64 cv, qint64 index, qint64 value, qint64 longestWait);
    // Writes rows in order, stops at a Cancel. `rowDone` gets each row that was started, with
    // whether every byte of it was answered "ok". False when the window went away.
    bool RunRows(qint64 address, const QVector<RowWrite>& rows, const std::function<void(const RowWrite&)>& rowStarts,
                 const std::function<void(const RowWrite&, bool allOk)>& rowDone);

signals:
    // The last write pressed is over (answered, timed out, refused or cancelled) and none waits.
    void writesOver();

private:
    struct Waiting {
        qint64 address = -1;
        std::function<void()> start;
    };
    void submit(qint64 address, const std::function<void()>& start);
    // Starts a write at its turn: the busy state, and the decoder's answers are the window's.
    void begin(qint64 address);
    // Whether a write for `address` must wait behind what runs now.
    bool mustWait(qint64 address) const;
    // Lets the first waiting write go, from the event loop, once nothing it waits behind runs.
    void kick();
    void runWaitingWrites();
    void setWaiting(QVector<Waiting> writes);
    void cancelPressed();
    Outcome waitForAnswer(qint64 address, qint64 cv, qint64 index, qint64 longestWait);
    Outcome send(qint64 address, qint64 cv, qint64 index, qint64 longestWait, bool reset, qint64 value);

    MfxStructureRead& core;
    MfxLink& link;
    bool pRunning = false;
    bool pOutstanding = false;
    qint64 pOutCV = -1;
    qint64 pOutIndex = -1;
    bool pAnswered = false;
    bool pAnswerOk = false;
    // The byte now waiting is the last one of its run: its answer ends the run's Cancel.
    bool pLastOfRun = false;
    // Cancel was pressed during the last byte's wait, answered or not.
    bool pCancelSeen = false;
    // Cancel was pressed while this write ran, whatever a read started meanwhile did to the
    // window's cancel flag.
    bool pCancelPressed = false;
    // Writes pressed while something ran, in the order pressed.
    QVector<Waiting> pWaiting;
    bool pRunScheduled = false;
    // Looks again once the answers still due have had their time; one look, however often
    // the window changes meanwhile.
    QTimer pAnswersDueTimer;
};

}
