#include "mfx/core/MfxTransfer.h"

#include <QPointer>
#include <algorithm>
#include <cctype>

#include "base/BaseSettings.h"
#include "base/Captions.h"
#include "mfx/core/MfxLink.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxStructureRead.h"

namespace mfx {

namespace {
const QString kTable = QStringLiteral("mfx_write");

QString hex(qint64 v)
{
    return QString::number(v, 16).toUpper();
}
QString where(qint64 address, qint64 cv, qint64 index)
{
    return hex(address) + QStringLiteral("h: CV ") + hex(cv) + QStringLiteral("h, idx ") + hex(index) + QStringLiteral("h");
}
StatusText error(qint64 language, const QString& text, bool beep)
{
    return StatusText{text, true, language != 11, beep};
}
QString writePhrase(const char* key, qint64 language)
{
    return captions::text(kTable, QLatin1String(key), language);
}
}

StatusText WriteAnswerStatus(qint64 language, qint64 address, qint64 cv, qint64 index, bool ok)
{
    if (ok)
        return StatusText{where(address, cv, index) + QStringLiteral(" okay!"), false, false, false};
    return error(language, QStringLiteral("Error: ") + where(address, cv, index), false);
}

StatusText TimeoutStatus(qint64 language, qint64 address, qint64 cv, qint64 index, bool write)
{
    return error(language,
                 (write ? QStringLiteral("Error: Write-Timeout ") : QStringLiteral("Error: Read-Timeout ")) + where(address, cv, index),
                 false);
}

StatusText NotSentStatus(qint64 language, qint64 address, qint64 cv, qint64 index)
{
    return error(language, writePhrase("NotSent", language).arg(where(address, cv, index)), true);
}

StatusText DeviceNotSupportedStatus(qint64 language)
{
    return error(language, QStringLiteral("Device offline or not supported"), true);
}

StatusText NoEntrySelectedStatus(qint64 language)
{
    return error(language, writePhrase("NoEntrySelected", language), true);
}

StatusText InvalidLineSelectedStatus(qint64 language)
{
    return error(language, writePhrase("InvalidLineSelected", language), true);
}

StatusText NoValidMfxAddressStatus(qint64 language)
{
    return error(language, writePhrase("NoValidMfxAddress", language), false);
}

StatusText ValueOutOfRangeStatus(qint64 language, qint64 value, qint64 maximum)
{
    return error(language, writePhrase("ValueOutOfRange", language).arg(value).arg(maximum), true);
}

StatusText RefusalStatus(qint64 language, const QString& reason)
{
    return error(language, reason, true);
}

StatusText NothingChosenStatus(qint64 language)
{
    return error(language, writePhrase("NothingChosen", language), true);
}

StatusText TargetOutOfRangeStatus(qint64 language, qint64 cv, qint64 index)
{
    return error(language, writePhrase("TargetOutOfRange", language).arg(hex(cv), hex(index)), true);
}

StatusText NotHexadecimalStatus(qint64 language, const QByteArray& text)
{
    return error(language, writePhrase("NotHexadecimal", language).arg(QString::fromLatin1(text)), true);
}

StatusText CellsSkippedStatus(qint64 language, const QStringList& cells)
{
    return error(language, writePhrase("CellsSkipped", language).arg(cells.join(QStringLiteral(", "))), false);
}

StatusText RowsNotReadStatus(qint64 language, const QStringList& rows)
{
    return error(language, writePhrase("RowsNotRead", language).arg(rows.join(QStringLiteral(", "))), true);
}

StatusText NothingToWriteStatus(qint64 language, qint64 mappingVersion)
{
    return error(language, writePhrase("NothingToWrite", language).arg(mappingVersion), false);
}

StatusText ReadStoppedStatus(qint64 language, qint64 cv)
{
    return error(language, writePhrase("ReadStopped", language).arg(hex(cv)), false);
}

StatusText ReadFailedStatus(qint64 language, qint64 address, qint64 cv, qint64 index)
{
    return error(language, writePhrase("ReadFailed", language).arg(hex(address), hex(cv), hex(index)), false);
}

StatusText OtherDecoderAtWorkStatus(qint64 language, qint64 working, qint64 pressed)
{
    return error(language, writePhrase("OtherDecoderAtWork", language).arg(hex(working), hex(pressed)), true);
}

StatusText NoListToWriteStatus(qint64 language)
{
    return error(language, writePhrase("NoListToWrite", language), true);
}

StatusText NothingInRowsStatus(qint64 language)
{
    return error(language, writePhrase("NothingInRows", language), true);
}

QString PerformResetOfDecoderText(qint64 language)
{
    // The button's help tag says the same: one phrase for both, in the user's language.
    return mfx::phrase("LanguageTextPerformResetOfDecoder", language);
}

QString QuitDropsWritesText(qint64 language, int writes)
{
    return writePhrase("QuitDropsWrites", language).arg(writes);
}

QString QuitAnywayCaption(qint64 language)
{
    return writePhrase("QuitAnyway", language);
}

bool writeTargetFits(qint64 cv, qint64 index)
{
    return cv >= 0 && cv <= 1023 && index >= 1 && index <= 63;
}

// --- the transfer --------------------------------------------------------------------------------------

MfxTransfer::MfxTransfer(MfxStructureRead& c, MfxLink& l, QObject* parent) : QObject(parent), core(c), link(l)
{
    // A read's end shows in the window's state: a write waiting behind it may go then.
    connect(&core, &MfxStructureRead::changed, this, &MfxTransfer::kick);
    connect(&core, &MfxStructureRead::cancelPressed, this, &MfxTransfer::cancelPressed);
    pAnswersDueTimer.setSingleShot(true);
    connect(&pAnswersDueTimer, &QTimer::timeout, this, &MfxTransfer::kick);
}

void MfxTransfer::ShowStatus(const StatusText& s)
{
    core.statusText = s.text;
    core.statusIsError = s.isError();
    emit core.changed();
    if (s.beep && beep)
        beep();
}

void MfxTransfer::ResponseToWriteMfxCV(qint64 loc, qint64 cv, qint64 index, bool ok)
{
    // The read side's own function-range byte waits on its own flag.
    core.ResponseToWriteMfxCV(loc, cv, index, ok);
    ShowStatus(WriteAnswerStatus(baseSettings().gLanguage, loc, cv, index, ok));
    if (pOutstanding) {
        // Answers carry no request identity: a late answer to an earlier byte is shown, but only
        // the answer for the byte now waiting may end its wait, or success would be reported for
        // a byte the decoder never confirmed.
        if (cv != pOutCV || index != pOutIndex)
            return;
        pAnswered = true;
        pAnswerOk = ok;
        if (pLastOfRun)
            core.writeCancellable = false;
    }
    if (pRunning) {
        // The byte is answered, the write is not over: a Cancel pressed meanwhile must reach
        // the write, so the cancel flag stays as it is.
        core.busyVisible = false;
        core.cancelEnabled = false;
        emit core.changed();
        return;
    }
    core.DisableChasingArrowAndCancelButton();
}

bool MfxTransfer::mustWait(qint64 address) const
{
    // A timed read of the same decoder lets a write run in its pauses, as it lets a read run;
    // one of another decoder would have its answers go by the write's decoder meanwhile, also
    // those of its last request, which come after the sequence has ended.
    return pRunning || core.thisReadingIsPending
           || ((core.sequenceRunning() || core.answersDueMs() > 0) && address != core.AnswerAddress());
}

void MfxTransfer::submit(qint64 address, const std::function<void()>& start)
{
    if (pWaiting.isEmpty() && !mustWait(address)) {
        start();
        return;
    }
    QVector<Waiting> writes = pWaiting;
    writes.append(Waiting{address, start});
    setWaiting(std::move(writes));
    kick();
}

void MfxTransfer::setWaiting(QVector<Waiting> writes)
{
    pWaiting = std::move(writes);
    if (core.writesWaiting == !pWaiting.isEmpty())
        return;
    core.writesWaiting = !pWaiting.isEmpty();
    emit core.changed();
}

void MfxTransfer::kick()
{
    // Answers that never come let the write go at their time-out.
    const qint64 due = core.answersDueMs();
    if (due > 0 && !pWaiting.isEmpty() && !pRunning && !core.thisReadingIsPending && !core.sequenceRunning())
        pAnswersDueTimer.start(int(due) + 1);
    if (pRunScheduled || pWaiting.isEmpty() || mustWait(pWaiting.first().address))
        return;
    // Started from the event loop, not from inside the caller, which goes on after it.
    pRunScheduled = true;
    QMetaObject::invokeMethod(this, [this] { runWaitingWrites(); }, Qt::QueuedConnection);
}

void MfxTransfer::runWaitingWrites()
{
    pRunScheduled = false;
    // Something may have started in the meantime: the write then waits on behind it.
    if (pWaiting.isEmpty() || mustWait(pWaiting.first().address))
        return;
    QVector<Waiting> rest = pWaiting;
    const Waiting next = rest.takeFirst();
    setWaiting(std::move(rest));
    // It blocks until its last answer or time-out, with events flowing; its end lets the next go.
    next.start();
}

void MfxTransfer::cancelPressed()
{
    if (pRunning)
        pCancelPressed = true;
    if (pWaiting.isEmpty())
        return;
    setWaiting({});
    if (!pRunning)
        emit writesOver();
}

void MfxTransfer::begin(qint64 address)
{
    pCancelSeen = false;
    pCancelPressed = false;
    pRunning = true;
    core.transferRunning = true;
    core.WorkOn(address);
    core.statusText.clear();
    core.statusIsError = false;
    emit core.changed();
}

void MfxTransfer::end()
{
    pRunning = false;
    pOutstanding = false;
    pLastOfRun = false;
    core.transferRunning = false;
    core.writeCancellable = false;
    // The write's own busy state ended with its answer, time-out or Cancel. Still shown, it is
    // a read's that the user started meanwhile and that still waits for its answer.
    if (core.busyVisible && !core.thisUsercancelOccured)
        emit core.changed();
    else
        core.DisableChasingArrowAndCancelButton();
    if (pCancelSeen || pCancelPressed)
        setWaiting({});
    if (pWaiting.isEmpty())
        emit writesOver();
    else
        kick();
}

void MfxTransfer::refuse(const StatusText& why)
{
    ShowStatus(why);
    if (!core.atWork())
        core.DisableChasingArrowAndCancelButton();
}

qint64 MfxTransfer::LongestWait() const
{
    return std::max(baseSettings().gDelayTicksBetweenMfxCVRead, baseSettings().gDelayTicksTimeoutMfxCVWrite);
}

bool MfxTransfer::ChooseChannel()
{
    const qint64 kind = core.thisDeviceConnected;
    // No usable channel of the kind chosen: the station is offline as far as the window can
    // tell, and a write pressed must not end without a word.
    if ((kind != 9 && kind != 13 && kind != 14) || !link.ChannelReady()) {
        ShowStatus(DeviceNotSupportedStatus(baseSettings().gLanguage));
        return false;
    }
    return true;
}

MfxTransfer::Outcome MfxTransfer::WriteByte(qint64 address, qint64 cv, qint64 index, qint64 value, qint64 longestWait)
{
    return send(address, cv, index, longestWait, false, value);
}

MfxTransfer::Outcome MfxTransfer::send(qint64 address, qint64 cv, qint64 index, qint64 longestWait, bool reset, qint64 value)
{
    auto busy = [this] { core.EnableChasingArrowAndCancelButton(); };
    // Outstanding from before the send: a channel's pause after sending already lets answers in.
    pOutstanding = true;
    pOutCV = cv;
    pOutIndex = index;
    pAnswered = false;
    pAnswerOk = false;
    const quint64 stops = core.stopsAsked();
    const bool sent = reset ? link.ResetDecoder(address, busy) : link.WriteByte(address, cv, index, value, busy);
    if (!sent) {
        pOutstanding = false;
        // The channel took the frame back (a syntax code not its own, a port gone): say so now
        // rather than wait out a time-out for a frame that never left. A connection lost while
        // the frame waited for the line has been told already, and is the reason.
        if (core.stopsAsked() == stops)
            ShowStatus(NotSentStatus(baseSettings().gLanguage, address, cv, index));
        core.DisableChasingArrowAndCancelButton();
        return Outcome::NotSent;
    }
    return waitForAnswer(address, cv, index, longestWait);
}

MfxTransfer::Outcome MfxTransfer::waitForAnswer(qint64 address, qint64 cv, qint64 index, qint64 longestWait)
{
    const qint64 readDelay = baseSettings().gDelayTicksBetweenMfxCVRead;
    const QPointer<MfxStructureRead> alive(&core);
    // Every write waits at least the read delay, answered or not; Cancel ends the wait at once.
    // Both spans are the waits' own, which a stall of the program's own does not use up while
    // the answer lies unread.
    const auto cancelled = [this] { return core.thisUsercancelOccured || pCancelPressed; };
    if (!alive || !core.waitInLoop(this, readDelay, cancelled) || !alive)
        return Outcome::Gone;
    // The byte's own answer settles it, not the busy indicator: a read the user started in this
    // wait shows and hides that indicator for its own request, and its answer is no answer to
    // this byte, nor does its request make this answered byte one that timed out.
    const auto settled = [this] { return core.thisUsercancelOccured || pCancelPressed || pAnswered; };
    if (!settled() && longestWait > readDelay && (!core.waitInLoop(this, longestWait - readDelay, settled) || !alive))
        return Outcome::Gone;
    pCancelSeen = core.thisUsercancelOccured || pCancelPressed;
    if (!pCancelSeen && !pAnswered)
        core.ResponseToTimeout(address, cv, index, true);
    pOutstanding = false;
    // A byte the decoder confirmed before Cancel was pressed is written, whatever comes next.
    if (pAnswered)
        return pAnswerOk ? Outcome::Ok : Outcome::ErrorAnswer;
    if (pCancelSeen)
        return Outcome::Cancelled;
    return Outcome::Timeout;
}

bool MfxTransfer::RunRows(qint64 address, const QVector<RowWrite>& rows, const std::function<void(const RowWrite&)>& rowStarts,
                          const std::function<void(const RowWrite&, bool)>& rowDone)
{
    const qint64 longest = LongestWait();
    int bytesLeft = 0;
    for (const RowWrite& r : rows)
        bytesLeft += int(r.bytes.size());
    // Cancel is usable from the start of the run to the answer of its last byte; a Cancel of
    // something before the run does not stop it.
    core.thisUsercancelOccured = false;
    pCancelSeen = false;
    core.writeCancellable = bytesLeft > 0;
    emit core.changed();
    for (const RowWrite& r : rows) {
        if (rowStarts)
            rowStarts(r);
        bool allOk = true;
        bool cancelled = false;
        for (int k = 0; k < r.bytes.size(); ++k) {
            const ByteWrite& b = r.bytes[k];
            pLastOfRun = --bytesLeft == 0;
            const Outcome o = WriteByte(address, b.cv, b.index, b.value, longest);
            if (o == Outcome::Gone)
                return false;
            allOk = allOk && o == Outcome::Ok;
            // A frame the channel could not write: the next would not go out either.
            if (o == Outcome::Cancelled || o == Outcome::NotSent || pCancelSeen) {
                // A row cut short keeps its changed mark, even where its bytes so far went in;
                // one whose last byte was confirmed before Cancel came is written.
                if (k + 1 < r.bytes.size() || o != Outcome::Ok)
                    allOk = false;
                cancelled = true;
                break;
            }
        }
        if (rowDone)
            rowDone(r, allOk);
        if (cancelled)
            break;
    }
    return true;
}

// --- the panels' writes ------------------------------------------------------------------------------------

void MfxTransfer::submitWrite(qint64 address, const std::function<bool()>& bytes)
{
    submit(address, [this, address, bytes] {
        begin(address);
        if (!ChooseChannel()) {
            end();
            return;
        }
        // Busy, and Cancel usable, until the last byte's answer, whatever a read started
        // meanwhile does to the indicator.
        if (!bytes())
            return;
        end();
    });
}

void MfxTransfer::SendSingleCVMFXValue(qint64 cv, qint64 index, qint64 value)
{
    // The decoder and the value are those of the press; GetLocalID says what is wrong with the field.
    const qint64 address = core.GetLocalID();
    if (!isMfxAddress(address))
        return;
    if (!writeTargetFits(cv, index)) {
        refuse(TargetOutOfRangeStatus(baseSettings().gLanguage, cv, index));
        return;
    }
    if (value < 0 || value > 255) {
        refuse(ValueOutOfRangeStatus(baseSettings().gLanguage, value));
        return;
    }
    const QVector<RowWrite> rows{RowWrite{0, 0, {{cv, index, value}}}};
    submitWrite(address, [this, address, rows] { return RunRows(address, rows, nullptr, nullptr); });
}

void MfxTransfer::SendMultipleCVMFXValues(qint64 cv, qint64 firstIndex, qint64 count, const QByteArray& hexText)
{
    const qint64 language = baseSettings().gLanguage;
    if (cv < 0 || firstIndex < 0) {
        refuse(TargetOutOfRangeStatus(language, cv, firstIndex));
        return;
    }
    if (count < 1 || hexText.size() != 2 * count) {
        refuse(NotHexadecimalStatus(language, hexText));
        return;
    }
    const qint64 address = core.GetLocalID();
    if (!isMfxAddress(address))
        return;
    // Every byte is checked before the first goes out, so a value is never written in part.
    RowWrite row;
    for (qint64 k = 0; k < count; ++k) {
        const QByteArray pair = hexText.mid(int(2 * k), 2);
        bool ok = false;
        const qint64 value = pair.toInt(&ok, 16);
        if (!ok || !std::isxdigit(uchar(pair[0])) || !std::isxdigit(uchar(pair[1]))) {
            refuse(NotHexadecimalStatus(language, hexText));
            return;
        }
        row.bytes.append({cv, firstIndex + k, value});
    }
    for (const ByteWrite& b : row.bytes) {
        if (!writeTargetFits(b.cv, b.index)) {
            refuse(TargetOutOfRangeStatus(language, b.cv, b.index));
            return;
        }
    }
    const QVector<RowWrite> rows{row};
    submitWrite(address, [this, address, rows] { return RunRows(address, rows, nullptr, nullptr); });
}

bool MfxTransfer::PushButtonM4DecoderReset_Action()
{
    if (!askYesCancel
        || !askYesCancel(PerformResetOfDecoderText(baseSettings().gLanguage) + QStringLiteral(" ?"), QStringLiteral("Reset"),
                         questionParent))
        return false;
    SendMFXDecoderReset();
    return true;
}

bool MfxTransfer::mayQuit()
{
    if (!writesPending())
        return true;
    // Without a way to ask, nothing the user pressed is dropped: the program stays.
    const qint64 language = baseSettings().gLanguage;
    return askYesCancel && askYesCancel(QuitDropsWritesText(language, writesNotOver()), QuitAnywayCaption(language),
                                        questionParent);
}

void MfxTransfer::SendMFXDecoderReset()
{
    const qint64 address = core.GetLocalID();
    if (!isMfxAddress(address))
        return;
    submitWrite(address, [this, address] { return send(address, 0, 4, LongestWait(), true, 0xC6) != Outcome::Gone; });
}

}
