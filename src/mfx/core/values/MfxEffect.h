#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "mfx/core/MfxTransfer.h"

// What a user's action on an area page asks of the decoder and of the window, as values: the
// area values decide, the panel hands the list to the window, which carries them out in order.
// Tests compare the list exactly instead of watching frames.
namespace mfx {

struct Effect {
    enum class Kind {
        Read,            // cv, index, count: MakeMultipleCVMfxRequest (count 1: a single read)
        ReadSpeedTable,  // MakeAllSpeedTableMFXRequest
        ReadServoList,   // value: the servo list 0 or 1
        WriteSingle,     // cv, index, value (0..255)
        WriteMulti,      // cv, index, count, hex: two hexadecimal digits per byte
        Beep,
        Status,          // status: the status line's text, colour and boldness
    };
    Kind kind = Kind::Beep;
    qint64 cv = -1;
    qint64 index = 0;
    qint64 count = 0;
    qint64 value = 0;
    QByteArray hex;
    StatusText status;

    static Effect read(qint64 cv, qint64 index, qint64 count);
    static Effect readSpeedTable();
    static Effect readServoList(qint64 servo);
    static Effect writeSingle(qint64 cv, qint64 index, qint64 value);
    static Effect writeMulti(qint64 cv, qint64 index, qint64 count, const QByteArray& hex);
    static Effect beep();
    static Effect showStatus(const StatusText& status);

    bool operator==(const Effect& o) const;
    bool operator!=(const Effect& o) const { return !(*this == o); }
    // "Read(130, 1, 2)", "WriteSingle(130, 3, 7)", "WriteMulti(130, 1, 2, 07A1)", "Beep", ...
    QString describe() const;
};
using Effects = QVector<Effect>;

// "Read(130, 1, 2); Beep" for test messages.
QString describe(const Effects& effects);

}
