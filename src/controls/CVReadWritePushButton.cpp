/*
 * Buttons that carry the CV address they act on. SetToM4CV changes address, tooltip and enabled
 * state together, and the read and write variants differ in the Rangfolge they set before emitting
 * Open.
 */
#include "controls/CVReadWritePushButton.h"

CVReadWritePushButton::CVReadWritePushButton(QWidget* parent) : QPushButton(parent) {}

void CVReadWritePushButton::SetToM4CV(qint64 cv, qint64 startIndex, qint64 byteCount, bool enable)
{
    if (!enable) {
        // The arguments are ignored here, so enabling again needs the full address.
        CVnr = -1;
        CVStartIndex = 0;
        CVByteCount = 0;
        setToolTip(QString());
        setEnabled(false);
        return;
    }
    CVnr = cv;
    CVStartIndex = startIndex;
    CVByteCount = byteCount;
    QString tag = QStringLiteral("CV %1, Idx %2").arg(cv).arg(startIndex);
    // The end index is inclusive: start 4 with 3 bytes reads "Idx 4 - 6".
    if (byteCount >= 2)
        tag += QStringLiteral(" - %1").arg(startIndex + byteCount - 1);
    setToolTip(tag);
    setEnabled(true);
}

// The constructors already give the role, so a button is right even before its window opens it.
CVReadPushButton::CVReadPushButton(QWidget* parent) : CVReadWritePushButton(parent)
{
    Rangfolge = 0;
}

void CVReadPushButton::Event_Open()
{
    Rangfolge = 0;
    emit Open();
}

CVWritePushButton::CVWritePushButton(QWidget* parent) : CVReadWritePushButton(parent)
{
    Rangfolge = 1;
}

void CVWritePushButton::Event_Open()
{
    Rangfolge = 1;
    emit Open();
}
