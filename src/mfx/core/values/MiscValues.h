#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/MfxEffect.h"

// The miscellaneous page: twelve one-byte rows (persistence, preserve direction, four port
// versions, four current thresholds, the overcurrent threshold, error information) in nine
// group boxes. The edit field of a row is its value of record; the flag boxes follow it.
namespace mfx {

class MiscValues {
public:
    static constexpr int kRows = 12;
    static constexpr int kBoxes = 9;   // box 9 (decoder reset) is never armed

    struct ButtonArm {
        qint64 cv = -1;
        qint64 start = 0;
        qint64 count = 0;
        bool on = false;
    };
    // The flag boxes of a row: persistence 3, preserve 1, ports 7 each, error info 3; 0 for the
    // threshold rows.
    static int flagCount(int row);
    // The group box a row lies in.
    static int boxOfRow(int row);

    explicit MiscValues(const MfxBlockModel& model);

    // --- events ---------------------------------------------------------------------------------
    void EnableGroupBoxMisc(qint64 box, qint64 cv, qint64 startIndex, qint64 byteCount, bool enable);
    bool arm(const PanelCall& call);
    void clear();
    void SetMFXMiscValue(qint64 cv, qint64 index, qint64 value);
    void fieldEdited(int row, const QString& text);
    void flagClicked(int row, int bit);
    Effects readPressed(int row);
    Effects writePressed(int row) const;

    // The row's group CV property and index; cv -1 for a row outside 0..11.
    struct Address {
        qint64 cv = -1;
        qint64 index = 0;
    };
    Address address(int row) const;

    // --- state the panel shows ----------------------------------------------------------------
    std::array<QString, kRows> field;
    // flags[row][bit]: the check box of that bit (rows without boxes stay false).
    std::array<std::array<bool, 7>, kRows> flags{};
    std::array<bool, kBoxes> boxEnabled{};
    std::array<ButtonArm, kRows> arms{};
    std::array<bool, 4> ocLabelEnabled{};

private:
    void setField(int row, const QString& text);
    void decode(int row);

    const MfxBlockModel& m;
};

// Copy special of the page: the lines of the enabled groups, captions as shown.
// `boxCaptions` 0..8, `ocLabels` 0..3 (the labels of the four current thresholds).
QStringList MiscCopyLines(const MiscValues& v, const QStringList& boxCaptions, const QStringList& ocLabels);

}
