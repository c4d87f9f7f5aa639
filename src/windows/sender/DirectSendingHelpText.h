#pragma once
#include <QString>

// The direct sender's help texts, composed without any window so that the help window can show
// them while no sender is open. The sender's entry mode (ASCII or hexadecimal) and the kind of
// its link (network or serial adapter) choose among the wordings; a new sender opens in
// hexadecimal mode, worded for the link the settings name.

// The wording a sender takes when it opens, from the medium its bytes go out on under the
// current settings: 2 the serial adapter, 0 TCP, 1 UDP or no protocol chosen. The help's
// sending tab asks the same while no sender is open, so that both name the same link.
qint64 DirectSendingProtocolType();
// Whether a sender's protocol type asks for the serial wording: every value from 2 up, negative
// ones included, counted as unsigned.
bool DirectSendingSerialWording(qint64 protocolType);

// The interface name that the sentences insert.
QString DirectSendingInterfaceName(qint64 language, bool serial = false);
// The long help text of the entry mode (the sender's help tag). Empty where a language has no
// wording for the combination.
QString DirectSendingLongHelpText(qint64 language, bool asciiMode = false, bool serial = false);
// The hint sentence above the input field.
QString DirectSendingHintText(qint64 language, bool asciiMode = false, bool serial = false);
// The stored help text: the long help text, the input examples with their explanation, and the
// firewall note. Lines end with the platform's line end.
QString GetLongHelpTextCS2(qint64 language, bool asciiMode = false, bool serial = false);
