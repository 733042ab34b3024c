/*
 * Maps the stream calls onto SocketCore's buffers: Write queues bytes for sending, Lookahead
 * copies the unread bytes without consuming them, and Read and ReadAll consume bytes from the
 * front.
 */
#include "TCPSocket.h"

#include "ClassRegistry.h"

#include <algorithm>

namespace routerip::fw {

const ClassInfo& TCPSocket::StaticClass()
{
    static const ClassInfo info{.name = "TCPSocket", .base = &SocketCore::StaticClass(), .factory = &Make<TCPSocket>};
    return MakeKnown(info);
}

void TCPSocket::Write(const String& text)
{
    QueueForSending(text);
}

String TCPSocket::Lookahead() const
{
    return Unread();
}

String TCPSocket::Read(std::int32_t count)
{
    // A negative count is raised to 0 before the cast, so it cannot wrap to a huge unsigned count.
    return Consume(static_cast<std::size_t>(std::max(count, 0)));
}

String TCPSocket::ReadAll()
{
    return Consume(Unread().size());
}

} // namespace routerip::fw
