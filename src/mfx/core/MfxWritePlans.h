#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

#include "mfx/core/MfxTransfer.h"

// The list writes of the mfx window: speed table, servo support points, outputs, and the
// function mapping (16-line or 64-line list, then the basic function entries). Each write is a
// plan made from the rows as the lists hold them when the write button is pressed, checked in
// full before the first byte goes out, then run byte by byte through the transfer. The lists
// are plain rows here; the area panels show them and hand edits back.
namespace mfx {

class MfxStructureRead;

// A speed step or a servo support point: the value column's text and the row's selection.
struct ValueRow {
    QString text;
    bool selected = false;
};

// One output group: its CV, type byte and byte count, and the texts of the value columns
// "Modus", "Dimmer", "Blink", "Parameter", "Snd-Type", "Volume".
struct OutputsRow {
    qint64 cv = 0;
    qint64 type = 0;
    qint64 byteCount = 0;
    std::array<QString, 6> cells;
    bool changed = false;
    bool selected = false;
};

// A line of the 16-line mapping list: its CV and the bytes 1 to 4 its cells give for the chosen
// decoder family (negative: nothing to write).
struct MappingRow {
    qint64 cv = 0;
    std::array<qint64, 4> bytes{{-1, -1, -1, -1}};
    bool changed = false;
    bool selected = false;
    // False when the last read did not fill every byte of the row: its other bits would go
    // out as if the decoder held them, so the row is not written.
    bool read = true;
    bool uploading = false;
};

// An entry of the basic function list (two rows in the list; its marks live on the first).
struct BasicEntry {
    qint64 cv = 0;
    std::array<qint64, 3> bytes{{0, 0, 0}};
    bool changed = false;
    bool selected = false;
    // False when the last read did not fill every byte of the row: its other bits would go
    // out as if the decoder held them, so the row is not written.
    bool read = true;
    bool uploading = false;
};

// A line of the 64-line mapping list: three bytes from `firstIndex` on in `cv`, as typed.
struct Mapping64Row {
    qint64 cv = 0;
    qint64 firstIndex = 1;
    std::array<QString, 3> cells;
    bool changed = false;
    bool selected = false;
    // False when the last read did not fill every byte of the row: its other bits would go
    // out as if the decoder held them, so the row is not written.
    bool read = true;
    bool uploading = false;
};

enum WriteList { kListSpeed, kListServo, kListOutputs, kListMapping16, kListBasic, kListMapping64 };

struct WritePlan {
    enum class Refusal { None, NoEntrySelected, InvalidLineSelected, ValueOutOfRange, TargetOutOfRange };
    Refusal refusal = Refusal::None;
    qint64 badValue = 0;
    qint64 badCV = 0;
    qint64 badIndex = 0;
    QVector<RowWrite> rows;
    // Cells that do not hold a number: never written, named in the status line afterwards.
    QStringList skippedCells;
    // Mapping rows the last read did not fill: never written, named in the status line.
    QStringList unreadRows;
    int byteCount() const;
};

// A cell read as a value: nothing typed, a number cut toward zero, or text that is not one.
struct CellValue {
    enum class Kind { Empty, Number, NotANumber } kind = Kind::Empty;
    qint64 value = 0;
};
CellValue ReadCellValue(const QString& text);

// The decoder family of the 16-line list's decoder-type popup row, and how many bytes of a
// mapping line it has.
struct DecoderFamily {
    qint64 code = 23;
    int lastByte = 4;
};
DecoderFamily FamilyForDecoderType(qint64 listIndex);

WritePlan PlanSpeedTable(qint64 cv, const QVector<ValueRow>& rows);
WritePlan PlanServo(qint64 cv, const QVector<ValueRow>& rows);
WritePlan PlanOutputs(const QVector<OutputsRow>& rows);
WritePlan PlanMapping16(const QVector<MappingRow>& rows, const QVector<BasicEntry>& basic, int lastByte);
WritePlan PlanMapping64(const QVector<Mapping64Row>& rows, const QVector<BasicEntry>& basic);

class MfxWritePlans {
public:
    MfxWritePlans(MfxStructureRead& core, MfxTransfer& transfer);

    QVector<ValueRow> speedRows;                    // ListboxCVSpeed
    std::array<QVector<ValueRow>, 2> servoRows;     // ListboxCVServo(0), (1)
    QVector<OutputsRow> outputsRows;                // ListboxOutputs
    QVector<MappingRow> mapping16Rows;              // ListboxFuncMapping16
    QVector<BasicEntry> basicEntries;               // ListboxFuncBasic
    QVector<Mapping64Row> mapping64Rows;            // ListboxFuncMapping64
    qint64 decoderTypeIndex = -1;                   // PopupMenuM4FuncMapping
    // A row's marks changed in the outputs list, or in the mapping lists (the panels redraw
    // them); `row` -1: the press replaced the selection and the marks of every row. A write that
    // waited its turn changes a row's marks long after its press.
    std::function<void(int list, int row)> outputsRowsChanged;
    std::function<void(int list, int row)> mappingRowsChanged;
    // The user edits on while a list write waits its turn or runs: at a row's turn, before its
    // marks change, the panel puts the row as its list shows it now into the rows here, so that
    // the marks follow the list and not the copy taken at the press.
    std::function<void(int list, int row)> outputsRowNow;
    std::function<void(int list, int row)> mappingRowNow;

    void SendAllSpeedTableMFXValues();
    void SendAllServoListMFXValues(qint64 servo);
    void SendAllChangedOutputsMFXValues();
    void SendAllSelectedOutputsMFXValues();
    void SendAllChangedMappingMFXValues();
    void SendAllSelectedMapping16MFXValues();
    void SendAllSelectedMapping64MFXValues();

private:
    // The steps every list write shares; `plan` is made after the address has been taken.
    void run(bool areaPresent, const std::function<WritePlan()>& plan, const std::optional<StatusText>& endNote = std::nullopt);
    struct RowMarks {
        bool* uploading = nullptr;
        bool* changed = nullptr;
    };
    RowMarks marksOf(const RowWrite& r);
    // Whether the row, as the rows here hold it now, would send exactly what `r` sent.
    bool rowStillHolds(const RowWrite& r) const;
    void rowStarts(const RowWrite& r);
    void rowDone(const RowWrite& r, bool allOk);
    void notify(int list, int row = -1);
    void takeRowNow(int list, int row);

    MfxStructureRead& core;
    MfxTransfer& transfer;
};

}
