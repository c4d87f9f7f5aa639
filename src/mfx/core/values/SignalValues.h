#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/MfxEffect.h"

// The signal configuration page of signal, semaphore and turntable decoders: 23 groups, each
// with an edit field (the value of record) and, for some, flag boxes, the LED slider, a popup or
// the turntable's sidings list that show the same byte in a friendlier form.
namespace mfx {

class SignalValues {
public:
    static constexpr int kGroups = 23;
    static constexpr int kFields = 23;
    static constexpr int kSidings = 30;
    // Popups: 0 main mast type, 1 distant mast type, 2..9 configuration popups 0..7,
    // 10 movement pattern, 11 mode preset.
    static constexpr int kPopups = 12;

    struct ButtonArm {
        qint64 cv = -1;
        qint64 start = 0;
        qint64 count = 0;
        bool on = false;
    };
    struct Siding {
        QString value;
        bool track = false;      // bit 0
        bool polarity = false;   // bit 1
    };
    // Where group k lives: its CV property's value, first index and byte count; cv -1 for none.
    struct Address {
        qint64 cv = -1;
        qint64 index = 0;
        qint64 count = 0;
    };

    explicit SignalValues(const MfxBlockModel& model);

    static bool flagBoxExists(int bit) { return bit == 0 || bit == 1 || bit == 2 || bit == 7; }
    static int popupOfField(int field);
    static int fieldOfPopup(int popup);
    static int popupRowCount(int popup);
    Address address(int group) const;

    // --- events ---------------------------------------------------------------------------------
    void EnableGroupBoxSemaphoreKonfig(qint64 cv, qint64 first, qint64 last, qint64 start, qint64 count, bool enable);
    bool arm(const PanelCall& call);
    void clear();
    void SetMFXSemaphoreKonfigValue(qint64 cv, qint64 index, qint64 value);
    void SetListBoxSemaphoreKonfigSidingsValue(int row, qint64 value);
    // all: every row; otherwise the rows whose `selected` entry is true.
    void ReInitListBoxSemaphoreKonfigSidings(bool all, const std::array<bool, kSidings>& selected = {});
    void fieldEdited(int field, const QString& text);
    void flagClicked(int bit);
    void sliderMoved(int value);
    void popupChosen(int popup, int row);
    // A committed edit of the "Value" column.
    void sidingValueEdited(int row, const QString& text);
    // A click on the "Track" (column 1) or "Polarity" (column 2) box.
    void sidingBoxClicked(int row, int column);
    Effects readPressed(int group);
    Effects writePressed(int group) const;

    // --- state the panel shows ----------------------------------------------------------------
    std::array<QString, kFields> field;
    std::array<bool, 8> flag{};
    int slider = 0;
    std::array<int, kPopups> popupRow{};
    std::array<Siding, kSidings> sidings{};
    std::array<bool, kGroups> boxEnabled{};
    std::array<ButtonArm, kGroups> arms{};

private:
    void setField(int field, const QString& text);
    void decode(int field);

    const MfxBlockModel& m;
};

// Copy special of the page. `boxCaptions` 0..22 as shown, `popupTexts` 0..11 the popups'
// current texts (empty for no selection).
QStringList SignalCopyLines(const SignalValues& v, const QStringList& boxCaptions, const QStringList& popupTexts);

}

namespace mfx {
// The rows of the movement-pattern popup (7) and of a cross-fade popup (4) in `language`;
// languages without rows of their own get the English ones.
QStringList BewegungsmusterRows(qint64 language);
QStringList UeberblendenRows(qint64 language);
}
