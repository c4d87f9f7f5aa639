#pragma once
#include <QApplication>
#include <QPointer>

#include "can/CANReceivers.h"
#include "windows/keyboard/WindowKeyboard.h"
#include "windows/stopwatch/WindowStopWatch.h"

namespace keyboardtest {
// Keyboards live until the program ends; a test deletes the ones it made, and the stop watch a
// sensor list may have created.
inline void deleteKeyboardsAndStopWatch()
{
    QList<QPointer<WindowKeyboard>> all;
    for (can::KeyboardReceiver* r : can::CANReceivers::instance().keyboards())
        if (auto* w = dynamic_cast<WindowKeyboard*>(r))
            all.append(w);
    for (const auto& w : all)
        delete w.data();
    delete WindowStopWatch::existing();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}
