/*
 * Keeps the lists of windows that received frames are handed to, and finds the ping list rows of a
 * device by comparing UIDs as numbers. The lists hold plain pointers and own nothing, so a window
 * must remove itself before it is destroyed. Adding null or the same receiver twice has no effect,
 * and neither does removing one that is not listed.
 */
#include "can/CANReceivers.h"

#include "platform/PureHelpers.h"

namespace can {

QVector<qint64> PingListReceiver::RowsOfUid(qint64 uid)
{
    QVector<qint64> rows;
    const qint64 count = RowCount();
    for (qint64 row = 0; row < count; ++row)
        if (PureHelpers::HexToInt(CellText(row, 0)) == uid)
            rows.append(row);
    return rows;
}

CANReceivers& CANReceivers::instance()
{
    static CANReceivers registry;
    return registry;
}

void CANReceivers::addLocoWindow(LocoWindowReceiver* r)
{
    if (r && !pLocoWindows.contains(r))
        pLocoWindows.append(r);
}

void CANReceivers::removeLocoWindow(LocoWindowReceiver* r)
{
    pLocoWindows.removeAll(r);
}

void CANReceivers::addKeyboard(KeyboardReceiver* r)
{
    if (r && !pKeyboards.contains(r))
        pKeyboards.append(r);
}

void CANReceivers::removeKeyboard(KeyboardReceiver* r)
{
    pKeyboards.removeAll(r);
    // One keyboard may sit in several slots, so each is tested separately; a slot left behind
    // would point at a destroyed window.
    if (keyboardMM2 == r)
        keyboardMM2 = nullptr;
    if (keyboardDCC == r)
        keyboardDCC = nullptr;
    if (keyboardMemoryRoutes == r)
        keyboardMemoryRoutes = nullptr;
}

void CANReceivers::addMfxWindow(MfxWindowReceiver* r)
{
    if (r && !pMfxWindows.contains(r))
        pMfxWindows.append(r);
}

void CANReceivers::removeMfxWindow(MfxWindowReceiver* r)
{
    pMfxWindows.removeAll(r);
}

void CANReceivers::clear()
{
    pLocoWindows.clear();
    pKeyboards.clear();
    pMfxWindows.clear();
    keyboardMM2 = keyboardDCC = keyboardMemoryRoutes = nullptr;
    devicesWindow = nullptr;
    pingList = nullptr;
    trafficLog = nullptr;
    application = nullptr;
}

}
