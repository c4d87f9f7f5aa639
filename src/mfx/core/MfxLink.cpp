/*
 * Supplies the link's default deferral and the argument checks for frames.
 */
#include "mfx/core/MfxLink.h"

#include <QObject>

namespace mfx {

void MfxLink::afterFrames(QObject* owner, std::function<void()> then)
{
    QMetaObject::invokeMethod(owner, std::move(then), Qt::QueuedConnection);
}

bool isMfxAddress(qint64 uid)
{
    // Higher bits survive the mask, so only 0x4000 to 0x7FFF pass.
    return (uid & ~qint64(0x3FFF)) == 0x4000;
}

bool readArgumentsFit(qint64 uid, qint64 cv, qint64 index, qint64 count)
{
    return isMfxAddress(uid) && cv >= 0 && cv <= 1023 && index >= 0 && index <= 63 && count >= 1 && count <= 255;
}

}
