#pragma once
#include <QString>
#include <functional>

// Common helpers of the application object: waits, message boxes, number formatting and parsing.
class AppHelpers {
public:
    // Tests set these so that nothing ever blocks on a modal box or makes a sound.
    std::function<void(const QString&)> messageHook;
    std::function<void()> beepHook;

    void Beep();
    void ShowMessage(const QString& text);   // modal box, or the hook
    void ErrorMsgBox(const QString& text);   // beep, then the modal box

    void gmWaitTicks(qint64 n);
    void gmWaitMilliseconds(qint64 ms);
};
