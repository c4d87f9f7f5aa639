#pragma once

namespace channels {
// The media a command can go out on; None where no channel may send.
enum class ChannelKind { None, Udp, Tcp, Serial };
}
