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
    // The help's sending tab follows the open sender's entry mode and wording; relabelling the
    // help window never opens a hidden sender only to ask it.
    helpwindow::SetSendingTextSource([](qint64 language) {
        const WindowDirectSending* sender = WindowDirectSending::Existing();
        return sender ? GetLongHelpTextCS2(language, sender->AsciiMode(), quint64(sender->pProtocolType) >= 2)
                      : GetLongHelpTextCS2(language);
    });
}
}
