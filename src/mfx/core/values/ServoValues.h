#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/MfxWritePlans.h"
#include "mfx/core/values/MfxEffect.h"
#include "mfx/core/values/SpeedTableValues.h"

// The servo page as values: the one byte of group 0 (support points per interval) and the 16
// support points of each of the two servos, with the binding of the page's buttons. The panel
// shows this state and feeds the user's actions in.
namespace mfx {

constexpr int kServoPoints = 16;

class ServoValues {
public:
    ServoValues();

    // EditFieldSemaphoreServoCV(0).
    QString fieldText;
    // Column 1 of ListboxCVServo(0) and (1).
    std::array<QStringList, 2> points;
    // GroupBoxSemaphoreServo(0..2).
    std::array<bool, 3> groupEnabled{{false, false, false}};
    ButtonBinding fieldRead, fieldWrite;
    std::array<ButtonBinding, 2> listRead, listWrite;

    // The CVs the scan found: pSemaphoreServoStuetzProIntCV and pSemaphoreServoServoCV(0), (1).
    struct Cvs {
        qint64 stuetz = -1;
        std::array<qint64, 2> servo{{-1, -1}};
    };

    // A read byte of the servo block; false when the CV is none of the page's groups.
    bool SetMFXSemaphoreServoValue(const Cvs& cvs, qint64 cv, qint64 index, qint64 value);

    // Group 0's buttons (the control index of the pressed button).
    Effects readPressed(qint64 button, qint64 cv);
    Effects writePressed(qint64 button, qint64 cv, qint64 language) const;
    void fieldEdited(const QString& text) { fieldText = text; }

    // A servo list's "Read all CVs": empty its points, then the list read.
    Effects readAllPressed(qint64 servo);
    // ReInitListBoxServo: empties the points of every row, or of the rows `selected` marks.
    void ReInitListBoxServo(qint64 servo, bool all, const QVector<bool>& selected = {});
    void pointSet(qint64 servo, qint64 row, const QString& text);
    QVector<ValueRow> writeRows(qint64 servo, const QVector<bool>& selected) const;

    bool arm(const PanelCall& call);
    // Empties the field and the points (the lists keep their 16 rows) and disarms the page.
    void clear();

    // The page's lines for Copy special: group 0 only, while it is enabled.
    QStringList copyLines(const QString& groupCaption) const;
};

}
