#pragma once
#include <QString>
#include <QtGlobal>

#include "mfx/core/values/MfxEffect.h"

// What the small area pages (sound, simulation, timer, random, telemetry, energy, SUSI) share:
// the arming of a read/write button pair and the turning of a field's text into a write.
namespace mfx {

// What a read and write button pair is bound to: the panel hands it to SetToM4CV.
struct ButtonArm {
    qint64 cv = -1;
    qint64 startIndex = 0;
    qint64 byteCount = 0;
    bool enabled = false;

    // Switched off, the address is forgotten whatever was passed.
    static ButtonArm set(qint64 cv, qint64 startIndex, qint64 byteCount, bool enable)
    {
        return enable ? ButtonArm{cv, startIndex, byteCount, true} : ButtonArm{};
    }
    bool operator==(const ButtonArm& o) const
    {
        return cv == o.cv && startIndex == o.startIndex && byteCount == o.byteCount && enabled == o.enabled;
    }
};

// A one-byte write of the field's leading number (no number: 0, a fraction is cut off). A number
// outside 0 to 255 is refused with a beep and a status line instead of being wrapped.
Effects WriteByteField(qint64 cv, qint64 index, const QString& fieldText);

// A big-endian write of `byteCount` bytes from `index` on; a number that does not fit into the
// bytes (NumberFits) is refused the same way.
Effects WriteNumberField(qint64 cv, qint64 index, qint64 byteCount, const QString& fieldText);

// The refusal of a value outside 0 to `maximum`: the reason in the status line, with a beep.
Effect RefuseValue(qint64 value, qint64 maximum = 255);

// A gauge's percentage of a byte (0 to 255), rounded half away from zero: "0" to "100".
QString BytePercentText(qint64 value);

// A time in the pattern "#.00": two decimals, no leading zero before the point (".25", "1.50").
QString HashDot00(double value);

}
