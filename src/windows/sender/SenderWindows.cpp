#include "windows/sender/SenderWindows.h"

#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"
#include "windows/help/WindowHelpTexts.h"
#include "windows/sender/DirectSendingHelpText.h"
#include "windows/sender/WindowDirectSending.h"

namespace sender {

bool _CommunicateCommandsendMenuItem_Action()
{
    WindowDirectSending* w = WindowDirectSending::Instance();
    showInFront(w);
    return true;
}

void InstallSenderWindow()
{
    menus::bindApp(QStringLiteral("CommunicateCommandsendMenuItem"), [] { return _CommunicateCommandsendMenuItem_Action(); });
    // The help's sending tab follows the open sender's entry mode and wording. Relabelling the
    // help window never opens a hidden sender only to ask it: without one, the tab reads as a
    // sender opened now would, in hexadecimal mode and worded for the link the settings name.
    helpwindow::SetSendingTextSource([](qint64 language) {
        const WindowDirectSending* sender = WindowDirectSending::Existing();
        const qint64 protocolType = sender ? sender->pProtocolType : DirectSendingProtocolType();
        return GetLongHelpTextCS2(language, sender && sender->AsciiMode(), DirectSendingSerialWording(protocolType));
    });
}
}
