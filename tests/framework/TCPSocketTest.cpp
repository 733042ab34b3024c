/*
 * Drives TCPSocket against a local test server without an event loop: the test calls Poll in a
 * loop. Each Poll may raise Connected, DataAvailable, SendComplete or Error through overridden
 * event methods that RecordingSocket logs in order. Connect itself raises nothing. A refused
 * connection, an unknown host or an out-of-range port arrives as a single Error from a later Poll,
 * with a code in LastErrorCode, and a close by the peer is reported as Error with
 * kConnectionClosed. Further tests cover buffered reads, Close and reconnect, name lookup through
 * a scoped override, Poll waiting instead of spinning, and at most kReadBytes taken per Poll.
 */
#include "framework/ClassRegistry.h"
#include "framework/TCPSocket.h"
#include "support/ClosedPort.h"
#include "support/CpuTime.h"
#include "support/LoopbackServer.h"
#include "support/ProbeRecorder.h"
#include "support/ScopedResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace routerip {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Records the events in the order Poll raises them; reads what arrives
// unless told to leave it.
class RecordingSocket : public fw::TCPSocket {
public:
    std::vector<std::string> events;
    std::string received;
    // When false, arriving bytes stay in the socket's buffer so Lookahead, Read and Purge can be
    // tested on them.
    bool readOnArrival = true;

    bool Saw(const std::string& event) const { return std::ranges::find(events, event) != events.end(); }

protected:
    void Event_Connected() override { events.push_back("Connected"); }
    void Event_DataAvailable() override
    {
        events.push_back("DataAvailable");
        if (readOnArrival)
            received += ReadAll();
    }
    void Event_Error() override { events.push_back("Error"); }
    void Event_SendComplete() override { events.push_back("SendComplete"); }
};

// Polls until done returns true or bound has passed; it returns false on timeout so callers can
// assert on it instead of hanging.
bool PollUntil(fw::SocketCore& socket, const std::function<bool()>& done, std::chrono::milliseconds bound = 10s)
{
    const auto deadline = Clock::now() + bound;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        socket.Poll();
    }
    return true;
}

TEST(TCPSocket, ClassRecordsNameTheirBase)
{
    EXPECT_EQ(fw::TCPSocket::StaticClass().name, "TCPSocket");
    EXPECT_EQ(fw::TCPSocket::StaticClass().base, &fw::SocketCore::StaticClass());
    EXPECT_EQ(fw::SocketCore::StaticClass().name, "SocketCore");
    // The class record's factory must build a real TCPSocket, not just an Object.
    auto made = fw::RuntimeNewObject(fw::TCPSocket::StaticClass());
    EXPECT_NE(std::dynamic_pointer_cast<fw::TCPSocket>(made), nullptr);
}

TEST(TCPSocket, ExchangesBytesAndReportsThePeersCloseAsError)
{
    LoopbackServer server(LoopbackServer::Script::Respond("hello from the server"));
    test::ProbeRecorder probes;
    RecordingSocket socket;
    socket.SetAddress("127.0.0.1");
    socket.SetPort(server.Port());
    socket.Connect();
    // Written before the connection is up: it goes out once it is.
    socket.Write("ping\r\n\r\n");

    // Connect and Write only start work; every event must come later from Poll.
    EXPECT_TRUE(socket.events.empty()) << "Connect raised an event itself";
    EXPECT_EQ(probes.Count("TCPSocket.Connect"), 1u);
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.IsConnected(); }));
    // This Error is the peer's close, as the kConnectionClosed check below confirms.
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.Saw("Error"); }));

    EXPECT_EQ(socket.received, "hello from the server");
    EXPECT_EQ(socket.LastErrorCode(), fw::SocketCore::kConnectionClosed);
    EXPECT_FALSE(socket.IsConnected());
    // Connected comes first and Error last, with SendComplete for the queued write somewhere
    // between.
    EXPECT_EQ(socket.events.front(), "Connected");
    EXPECT_EQ(socket.events.back(), "Error");
    EXPECT_TRUE(socket.Saw("SendComplete"));
    EXPECT_EQ(server.Received(), "ping\r\n\r\n");
}

TEST(TCPSocket, ReadsLooksAheadAndPurges)
{
    LoopbackServer server(LoopbackServer::Script().Send("abcdef").Close());
    RecordingSocket socket;
    socket.readOnArrival = false;
    socket.SetAddress("127.0.0.1");
    socket.SetPort(server.Port());
    socket.Connect();
    // With readOnArrival off, the whole payload stays buffered until the close is seen.
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.Saw("Error"); }));

    EXPECT_EQ(socket.Lookahead(), "abcdef");
    // Lookahead consumes nothing, so a second call returns the same bytes.
    EXPECT_EQ(socket.Lookahead(), "abcdef");
    EXPECT_EQ(socket.Read(0), "");
    // Zero and negative counts return nothing and consume nothing.
    EXPECT_EQ(socket.Read(-3), "");
    EXPECT_EQ(socket.Read(2), "ab");
    // A count past the end returns what is left, here the 4 bytes after "ab".
    EXPECT_EQ(socket.Read(100), "cdef");
    EXPECT_EQ(socket.ReadAll(), "");

    // The server's script runs again for the new connection, so the buffer refills to "abcdef" and
    // Purge then drops it unread.
    socket.Connect();
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.Lookahead() == "abcdef"; }));
    socket.Purge();
    EXPECT_EQ(socket.Lookahead(), "");
}

struct FailureCase {
    const char* name;
    std::function<void(fw::SocketCore&, test::ScopedResolver&, const test::ClosedPort&)> aim;
    std::int32_t code; // 0: any non-zero code
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class TCPSocketFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(TCPSocketFailure, RaisesOneErrorFromALaterPoll)
{
    test::ClosedPort closed;
    test::ScopedResolver resolver;
    // Maps the made-up name to the closed port so RefusedByName meets a real refusal without the
    // system resolver.
    resolver.Add("refusing.example", closed.Port());
    RecordingSocket socket;
    GetParam().aim(socket, resolver, closed);
    socket.Connect();
    // Whatever fails, Connect must not report it itself.
    EXPECT_TRUE(socket.events.empty());

    ASSERT_TRUE(PollUntil(socket, [&] { return !socket.events.empty(); }, 30s));
    // Extra polls after the first event must raise nothing more, leaving exactly one Error.
    for (int i = 0; i < 5; ++i)
        socket.Poll();

    EXPECT_EQ(socket.events, std::vector<std::string>{"Error"});
    EXPECT_FALSE(socket.IsConnected());
    if (GetParam().code != 0)
        EXPECT_EQ(socket.LastErrorCode(), GetParam().code);
    else
        EXPECT_NE(socket.LastErrorCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TCPSocketFailure,
    testing::Values(
        FailureCase{"RefusedByNumericAddress",
                    [](fw::SocketCore& s, test::ScopedResolver&, const test::ClosedPort& closed) {
                        s.SetAddress("127.0.0.1");
                        s.SetPort(closed.Port());
                    },
                    0},
        FailureCase{"RefusedByName",
                    [](fw::SocketCore& s, test::ScopedResolver&, const test::ClosedPort&) {
                        // The override supplies the closed port, so the 80 set here does not
                        // decide where the connection goes.
                        s.SetAddress("refusing.example");
                        s.SetPort(80);
                    },
                    0},
        FailureCase{"NameTheOverrideDoesNotKnow",
                    [](fw::SocketCore& s, test::ScopedResolver&, const test::ClosedPort&) {
                        // The override is active but has no entry for this name; the expected code
                        // is kHostNotFound.
                        s.SetAddress("unknown.example");
                        s.SetPort(80);
                    },
                    fw::SocketCore::kHostNotFound},
        FailureCase{"PortZero",
                    [](fw::SocketCore& s, test::ScopedResolver&, const test::ClosedPort&) {
                        s.SetAddress("127.0.0.1");
                        // Valid ports run from 1 to 65535, so both 0 here and 65536 below give
                        // kInvalidPort.
                        s.SetPort(0);
                    },
                    fw::SocketCore::kInvalidPort},
        FailureCase{"PortAboveRange",
                    [](fw::SocketCore& s, test::ScopedResolver&, const test::ClosedPort&) {
                        s.SetAddress("127.0.0.1");
                        s.SetPort(65536);
                    },
                    fw::SocketCore::kInvalidPort}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(TCPSocket, SystemLookupOfLocalhostReachesTheServer)
{
    LoopbackServer server(LoopbackServer::Script::Respond("ok"));
    RecordingSocket socket;
    // No ScopedResolver exists in this test, so localhost goes through the system lookup.
    socket.SetAddress("localhost");
    socket.SetPort(server.Port());
    socket.Connect();
    socket.Write("\r\n\r\n");
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.Saw("Error"); }, 60s));
    EXPECT_TRUE(socket.Saw("Connected"));
    EXPECT_EQ(socket.received, "ok");
}

TEST(TCPSocket, OverrideIsAskedForTheHostAndPortAsSet)
{
    LoopbackServer server(LoopbackServer::Script::Respond("ok"));
    test::ScopedResolver resolver("service.example", server.Port());
    RecordingSocket socket;
    socket.SetAddress("service.example");
    socket.SetPort(8080);
    socket.Connect();
    socket.Write("\r\n\r\n");
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.Saw("Error"); }));
    EXPECT_EQ(socket.received, "ok");
    // The override sees the host and port exactly as set, 8080, even though it answers with the
    // server's own port.
    EXPECT_EQ(resolver.Lookups(), (std::vector<test::ScopedResolver::Lookup>{{"service.example", 8080}}));
}

TEST(TCPSocket, CloseSilencesTheConnectionAndAReconnectStartsAfresh)
{
    // The server sends "first", waits 300 ms, then sends "late" and closes.
    LoopbackServer server(LoopbackServer::Script().Send("first").Pause(300ms).Send("late").Close());
    RecordingSocket socket;
    socket.SetAddress("127.0.0.1");
    socket.SetPort(server.Port());
    socket.Connect();
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.received == "first"; }));
    socket.Close();
    socket.Close(); // harmless when nothing is connected
    EXPECT_FALSE(socket.IsConnected());

    socket.events.clear();
    // Polling for 600 ms, past the server's 300 ms pause, would catch "late" if the closed
    // connection still delivered anything.
    const auto until = Clock::now() + 600ms;
    while (Clock::now() < until)
        socket.Poll();
    EXPECT_TRUE(socket.events.empty());
    EXPECT_EQ(socket.received, "first");

    socket.received.clear();
    socket.Connect();
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.Saw("Error"); }));
    // received was cleared, so both chunks here came on the fresh connection, and the server
    // counts 2 connections.
    EXPECT_EQ(socket.received, "firstlate");
    EXPECT_EQ(socket.LastErrorCode(), fw::SocketCore::kConnectionClosed);
    EXPECT_EQ(server.Connections(), 2u);
}

TEST(TCPSocket, PollWaitsInsteadOfSpinning)
{
    // The server accepts but sends nothing, so Poll always has nothing to report and can only
    // wait.
    LoopbackServer server(LoopbackServer::Script::Silent());
    RecordingSocket socket;
    socket.SetAddress("127.0.0.1");
    socket.SetPort(server.Port());
    socket.Connect();
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.IsConnected(); }));

    RecordingSocket idle; // never connected
    const double cpuBefore = test::ThreadCpuSeconds();
    const auto start = Clock::now();
    // 50 rounds of two polls make 100 calls, about 1 s at 10 ms each; if the idle socket returned
    // at once, only 50 waits would remain, about 500 ms, below the 800 ms floor.
    for (int i = 0; i < 50; ++i) {
        socket.Poll();
        idle.Poll();
    }
    const auto elapsed = Clock::now() - start;
    const double cpu = test::ThreadCpuSeconds() - cpuBefore;

    EXPECT_GE(elapsed, 800ms); // about 10 ms a call
    EXPECT_LT(elapsed, 10s);
    // The CPU time used must stay under the budget for that much wall time, so a busy loop fails.
    EXPECT_LT(cpu, test::WaitCpuBudget(std::chrono::duration<double>(elapsed).count()));
}

TEST(TCPSocket, EachPollTakesAtMostOneReadFromTheConnection)
{
    // Two mebibytes, enough that the data must arrive over many polls.
    constexpr std::size_t kBytes = 2 * 1024 * 1024;
    LoopbackServer server(LoopbackServer::Script().Send(std::string(kBytes, 'r')).Close());
    RecordingSocket socket;
    socket.readOnArrival = false;
    socket.SetAddress("127.0.0.1");
    socket.SetPort(server.Port());
    socket.Connect();
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.IsConnected(); }));

    std::size_t before = socket.Lookahead().size();
    const auto deadline = Clock::now() + 30s;
    while (!socket.Saw("Error") && Clock::now() < deadline) {
        socket.Poll();
        const std::size_t now = socket.Lookahead().size();
        // Nothing reads the buffer here, so it only grows, and the unsigned difference is exactly
        // what one Poll added.
        ASSERT_LE(now - before, fw::SocketCore::kReadBytes);
        before = now;
    }
    EXPECT_TRUE(socket.Saw("Error"));
    // All bytes arrive before the close is reported.
    EXPECT_EQ(before, kBytes);
}

TEST(TCPSocket, CanGoWhileItsLookupRuns)
{
    test::ProbeRecorder probes;
    // Each socket goes out of scope right after Connect starts its lookup; the loop must still
    // finish, and every Connect must be counted.
    for (int i = 0; i < 20; ++i) {
        auto socket = std::make_shared<RecordingSocket>();
        socket->SetAddress("localhost");
        socket->SetPort(1);
        socket->Connect();
    }
    EXPECT_EQ(probes.Count("TCPSocket.Connect"), 20u);
}

} // namespace
} // namespace routerip
