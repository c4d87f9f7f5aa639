#include "windows/sender/DirectSendingHelpText.h"

#include "base/Captions.h"
#include "channels/ActiveChannel.h"
#include "windows/help/HelpTextFiles.h"

namespace {

const QString kFamily = QStringLiteral("sender");
const QString kLineEnd = QStringLiteral("\n");

// Every language id the sender has texts for; any other id reads English.
qint64 senderLanguage(qint64 language)
{
    return (language >= 1 && language <= 9) || language == 11 ? language : 0;
}

QString entry(const QString& key, qint64 language)
{
    return helptexts::text(kFamily, key, senderLanguage(language));
}

}   // namespace

qint64 DirectSendingProtocolType()
{
    // The serial adapter gets the serial wording; on the network the protocol decides, as the
    // connection set-up does.
    const channels::ChannelKind medium = channels::activeChannel().Medium(channels::Family::DirectSender);
    return medium == channels::ChannelKind::Serial ? 2 : medium == channels::ChannelKind::Tcp ? 0 : 1;
}

bool DirectSendingSerialWording(qint64 protocolType)
{
    return quint64(protocolType) >= 2;
}

QString DirectSendingInterfaceName(qint64 language, bool serial)
{
    return entry(serial ? QStringLiteral("InterfaceSerial") : QStringLiteral("Interface"), language);
}

QString DirectSendingLongHelpText(qint64 language, bool asciiMode, bool serial)
{
    QString key = asciiMode ? QStringLiteral("LongHelpAscii") : QStringLiteral("LongHelpHex");
    if (asciiMode && serial)
        key += QStringLiteral("Serial");
    return helptexts::fill(entry(key, language),
                           {{QStringLiteral("interface"), DirectSendingInterfaceName(language, serial)}});
}

QString DirectSendingHintText(qint64 language, bool asciiMode, bool serial)
{
    return helptexts::fill(entry(asciiMode ? QStringLiteral("HintAscii") : QStringLiteral("HintHex"), language),
                           {{QStringLiteral("interface"), DirectSendingInterfaceName(language, serial)}});
}

QString GetLongHelpTextCS2(qint64 language, bool asciiMode, bool serial)
{
    const QString two = kLineEnd + kLineEnd;
    QString t = DirectSendingLongHelpText(language, asciiMode, serial);
    t += two + entry(QStringLiteral("ExamplesHeading"), language) + two;
    t += QStringLiteral("000e6f6a 7 00 00 40 01 0c 4f 1a 00") + kLineEnd;
    t += QStringLiteral("000e6f6a 07 00 00 40 01 0c 4f 1a 00") + kLineEnd;
    t += QStringLiteral("000e6f6a07000040010c4f1a00") + kLineEnd;
    t += QStringLiteral("000e 6f6a 0700 00 4001 0c4f 1a00") + kLineEnd;
    t += QStringLiteral("000e 6f6a 0700 00 4001 0c4f 1a") + two;
    t += entry(QStringLiteral("Equivalence"), language) + two;
    t += QStringLiteral("00 0e 6f 6a 07 00 00 40 01 0c 4f 1a 00") + two;
    t += entry(QStringLiteral("LengthNote"), language) + two;
    t += captions::text(QStringLiteral("phrases"), QStringLiteral("CheckFirewallLongText"), senderLanguage(language));
    return t;
}
