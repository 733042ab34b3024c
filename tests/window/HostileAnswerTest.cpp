/*
 * Runs real fetches against a scripted loopback server whose answers misbehave: huge or endless
 * header blocks, endless bodies, slow pieces, resets and closes at each stage, mixed line ends and
 * first bytes that are not HTTP. Each case's Script is built only when the case runs. The test
 * stands up the server, a resolver that maps kHost to the server's port and "refusing.example" to
 * a closed port, and a BoundedSocket with the case's idle and total bounds. It then checks the
 * page, error code, status, wall time and what the window would cut from the page. A second Get to
 * the refusing host must then report no status, no headers and no timeout, so nothing of the
 * hostile fetch carries into the next one. PacketBoundaries replays a smaller set of answers split
 * at every byte, byte by byte, and all at once, and requires the same Outcome each way.
 */
#include "support/BoundedSocket.h"
#include "support/ClosedPort.h"
#include "support/FetchTesting.h"
#include "support/LoopbackServer.h"
#include "support/ScopedResolver.h"
#include "window/AddressLookup.h"
#include "window/HTTPSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace routerip {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using test::kAnyError;
using test::kHost;
using test::kOkHead;
using test::kPage;
using Script = LoopbackServer::Script;
using Clock = std::chrono::steady_clock;

// The faults these answers provoked cost minutes; a fetch that is sound ends
// far inside this margin past its bound, even on a loaded machine.
constexpr std::chrono::seconds kMargin{20};

// A head that promises the eleven bytes of "203.0.113.7".
const std::string kCutHead = "HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n";

// What the kernels of both ends may hold in their buffers on the way, beyond
// what the client took; reading past a bound took hundreds of MiB.
constexpr std::size_t kKernelSlack = 48 * 1024 * 1024;

// Joins line(i) for i from 0 to count - 1, so each generated line can differ by its index; a count
// of zero or less gives an empty text.
std::string Repeat(const std::function<std::string(int)>& line, int count)
{
    // Grows by appending, so building 100,000 lines costs amortised linear time rather than a copy
    // per line.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line(i);
    return text;
}

// A header block of exactly `bytes` bytes, its closing empty line not counted.
std::string HeaderBlockOf(std::size_t bytes)
{
    // The status line and the start of an X-Pad line take 24 bytes, and 'p' fills the rest up to
    // exactly `bytes`, so `bytes` must be at least 24. Callers append "\r\n\r\n": the first pair
    // closes the X-Pad line and the second is the empty line, which keeps the block exactly at
    // kMaxHeaderBytes, or one past it.
    std::string block = "HTTP/1.0 200 OK\r\nX-Pad: ";
    block.append(bytes - block.size(), 'p');
    return block;
}

// One misbehaving answer and the outcome its fetch must reach. The defaults describe a clean 200
// fetch with no error under the socket's standard bounds, so each case sets only what differs.
struct HostileCase {
    const char* name;
    std::function<Script()> script; // made when the case runs: some are large
    std::string page;
    // Zero expects a fetch without error; the comparison goes through test::ExpectErrorCode, which
    // also receives kAnyError for resets.
    std::int32_t error = 0;
    // Cases whose answer is refused before a status line is accepted expect 0 here.
    std::int32_t status = 200;
    // These two are handed to BoundedSocket; the slow and silent cases shorten them so the test
    // ends in seconds.
    std::chrono::milliseconds idle = HTTPSocket::kIdleBound;
    std::chrono::milliseconds total = HTTPSocket::kTotalBound;
    // A lower bound on the wall time. It shows the fetch really waited through pauses or silence
    // rather than ending early; zero checks nothing.
    std::chrono::milliseconds minWall{0};
    // Set where the fetch must end long before its bounds.
    std::optional<std::chrono::milliseconds> maxWall = std::nullopt;
    // What the window shows of the page; not checked when absent.
    std::optional<std::string> shown = std::nullopt;
    // Further checks on the socket and the server after the fetch.
    std::function<void(const HTTPSocket&, const LoopbackServer&)> check = nullptr;
};

// gtest finds this through argument-dependent lookup and prints the case name, not a script that
// may hold megabytes.
void PrintTo(const HostileCase& hostile, std::ostream* out)
{
    *out << hostile.name;
}

// Parameterised by HostileCase; each instantiation value becomes one test named after its case.
class HostileAnswer : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileAnswer, EndsInsideItsBoundsAndLeavesNothingBehind)
{
    const HostileCase& c = GetParam();
    // The server and resolver live for the whole test body, so the second Get below still resolves
    // "refusing.example" to the closed port.
    LoopbackServer server(c.script());
    test::ClosedPort closed;
    test::ScopedResolver resolver(kHost, server.Port());
    resolver.Add("refusing.example", closed.Port());
    // Every fetch in this file calls Constructor once on a fresh socket before its first Get.
    auto socket = std::make_shared<test::BoundedSocket>(c.idle, c.total);
    socket->Constructor();

    // Only the Get is timed, so server and resolver setup never counts against minWall, maxWall or
    // the total bound.
    const auto start = Clock::now();
    const std::string page = socket->Get("http://address.example/", 0);
    const auto wall = Clock::now() - start;

    // Sizes are compared first so that a mismatch prints two numbers. The equality below prints
    // only a message, because pages can reach kMaxPageBytes.
    EXPECT_EQ(page.size(), c.page.size());
    EXPECT_TRUE(page == c.page) << "the page differs from what was expected";
    test::ExpectErrorCode(*socket, c.error);
    EXPECT_EQ(socket->HTTPStatusCode(), c.status);
    EXPECT_GE(wall, c.minWall);
    // A sound fetch ends within its total bound; kMargin only absorbs scheduling delays on a
    // loaded machine.
    EXPECT_LT(wall, c.total + kMargin);
    if (c.maxWall) {
        EXPECT_LT(wall, *c.maxWall);
    }
    // Where the page broke off short of its value, the expected text ends in an ellipsis;
    // ResetAfterTheValue shows none, since its value was already complete.
    if (c.shown) {
        EXPECT_EQ(CutAddress(page, ArrivalOf(*socket)), *c.shown);
    }
    // Case-specific checks run while the server still exists, so they can read how many bytes it
    // sent.
    if (c.check)
        c.check(*socket, server);

    // A later fetch that never connects finds nothing of this one.
    EXPECT_EQ(socket->Get("http://refusing.example/", 0), "");
    // The refused connect must leave its own error, which is not kTimedOut. A status of 0 and null
    // headers show the earlier answer's state was cleared, not left over.
    EXPECT_NE(socket->ErrorCode(), 0);
    EXPECT_NE(socket->ErrorCode(), HTTPSocket::kTimedOut);
    EXPECT_EQ(socket->HTTPStatusCode(), 0);
    EXPECT_EQ(socket->PageHeaders(), nullptr);
}

// The name generator below uses each case's name as the test name, so every name must be a unique
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileAnswer,
    testing::Values(
        HostileCase{
            .name = "ManyValuesOfOneName",
            .script =
                [] {
                    // 20,000 identical Set-Cookie lines: every one must be kept under the single
                    // name and not collapsed or cut.
                    return Script::Respond("HTTP/1.0 200 OK\r\n" +
                                           Repeat([](int) { return "Set-Cookie: a=1\r\n"; }, 20'000) + "\r\n" +
                                           kPage);
                },
            .page = kPage,
            .check =
                [](const HTTPSocket& socket, const LoopbackServer&) {
                    ASSERT_NE(socket.PageHeaders(), nullptr);
                    // NameCount is asked with the lowercase name, while the answer sent
                    // "Set-Cookie", so names are matched without regard to case.
                    EXPECT_EQ(socket.PageHeaders()->NameCount("set-cookie"), 20'000);
                    // The key carries index 19999, the last of the 20,000 lines counted from zero.
                    EXPECT_EQ(socket.PageHeaders()->Value("Set-Cookie:19999"), "a=1");
                }},
        HostileCase{
            .name = "ManyDistinctNames",
            .script =
                [] {
                    // Names X-Name-0 to X-Name-19999; only the last one, asked in lowercase, is
                    // looked up, and it must occur exactly once.
                    return Script::Respond(
                        "HTTP/1.0 200 OK\r\n" +
                        Repeat([](int i) { return "X-Name-" + std::to_string(i) + ": v\r\n"; }, 20'000) + "\r\n" +
                        kPage);
                },
            .page = kPage,
            .check =
                [](const HTTPSocket& socket, const LoopbackServer&) {
                    ASSERT_NE(socket.PageHeaders(), nullptr);
                    EXPECT_EQ(socket.PageHeaders()->NameCount("x-name-19999"), 1);
                }},
        HostileCase{
            .name = "ManyContinuationLines",
            .script =
                [] {
                    // One header continued over 100,000 lines of " c" must stay one value.
                    return Script::Respond("HTTP/1.0 200 OK\r\nX-Long: start\r\n" +
                                           Repeat([](int) { return " c\r\n"; }, 100'000) + "\r\n" + kPage);
                },
            .page = kPage,
            .check =
                [](const HTTPSocket& socket, const LoopbackServer&) {
                    ASSERT_NE(socket.PageHeaders(), nullptr);
                    // "start" gives 5 bytes and each continuation line adds 2, so three
                    // continuations would give 5 + 6 = 11; here the total is 5 + 200,000.
                    EXPECT_EQ(socket.PageHeaders()->Value("X-Long").size(), 5u + 2 * 100'000);
                }},
        HostileCase{.name = "ManyLengthsThatDisagree",
                    .script =
                        [] {
                            // Lengths cycle through 0 to 11 across 20,000 lines, and the body is
                            // the 8 bytes "203.0.11". The expected outcome is what the largest
                            // length, 11, gives: the whole 8-byte page with kPageCutShort.
                            return Script::Respond(
                                "HTTP/1.0 200 OK\r\n" +
                                Repeat([](int i) { return "Content-Length: " + std::to_string(i % 12) + "\r\n"; },
                                       20'000) +
                                "\r\n203.0.11");
                        },
                    .page = "203.0.11",
                    .error = HTTPSocket::kPageCutShort,
                    .shown = "203.0.11\u2026"},
        HostileCase{.name = "HeaderBlockAtItsBound",
                    .script = [] { return Script::Respond(HeaderBlockOf(HTTPSocket::kMaxHeaderBytes) + "\r\n\r\n" + kPage); },
                    .page = kPage},
        HostileCase{.name = "HeaderBlockPastItsBound",
                    .script =
                        [] { return Script::Respond(HeaderBlockOf(HTTPSocket::kMaxHeaderBytes + 1) + "\r\n\r\n" + kPage); },
                    .page = "",
                    .error = HTTPSocket::kHeadersTooLarge,
                    .status = 0},
        HostileCase{.name = "EndlessHeaderLines",
                    .script =
                        [] {
                            // No empty line ever comes, so only the header bound can end this
                            // fetch; it must fail with kHeadersTooLarge before a status is kept.
                            Script script;
                            script.AwaitRequest().Send("HTTP/1.0 200 OK\r\n").SendEndlessly("X-Again: and again\r\n");
                            return script;
                        },
                    .page = "",
                    .error = HTTPSocket::kHeadersTooLarge,
                    .status = 0,
                    .check =
                        [](const HTTPSocket&, const LoopbackServer& server) {
                            // What the server managed to send stays below the header bound plus
                            // kernel buffering, which shows the client stopped reading near the
                            // bound rather than draining the stream.
                            EXPECT_LT(server.BytesSent(), HTTPSocket::kMaxHeaderBytes + kKernelSlack);
                        }},
        HostileCase{.name = "EndlessFastBody",
                    .script =
                        [] {
                            // The headers are complete and the body never ends. The page must be
                            // cut at exactly kMaxPageBytes with kPageTooLarge while the 200 status
                            // is kept.
                            Script script;
                            script.AwaitRequest().Send(kOkHead).SendEndlessly(std::string(64 * 1024, 'b'));
                            return script;
                        },
                    .page = std::string(HTTPSocket::kMaxPageBytes, 'b'),
                    .error = HTTPSocket::kPageTooLarge,
                    .check =
                        [](const HTTPSocket&, const LoopbackServer& server) {
                            // As with the headers, the server's sent count shows reading stopped
                            // near the page bound.
                            EXPECT_LT(server.BytesSent(), HTTPSocket::kMaxPageBytes + kKernelSlack);
                        }},
        // The body's own empty line must not end bare-LF headers, however the
        // bytes arrive.
        HostileCase{.name = "LFHeadersThenACRLFBody",
                    .script =
                        [] {
                            // The headers end at the LF-only empty line, so the CR LF CR LF in the
                            // body is page bytes and the whole rest of the answer is the page.
                            return Script::Respond(std::string("HTTP/1.0 200 OK\nContent-Type: text/html\n\n") + kPage +
                                                   "\r\n\r\ntrailer");
                        },
                    .page = std::string(kPage) + "\r\n\r\ntrailer"},
        HostileCase{.name = "HeaderPiecesSlowerThanTheIdleBound",
                    .script =
                        [] {
                            // Five pauses of 600ms each come inside the 1s idle bound, since each
                            // arrival restarts it. Together they take 3s, which is over minWall's
                            // 2s and well under the 30s total.
                            Script script;
                            script.AwaitRequest().Send("HTTP/1.0 200 OK\r\n");
                            for (int i = 0; i < 4; ++i)
                                script.Pause(600ms).Send("X-Piece: " + std::to_string(i) + "\r\n");
                            script.Pause(600ms).Send(std::string("\r\n") + kPage).Close();
                            return script;
                        },
                    .page = kPage,
                    .idle = 1s,
                    .total = 30s,
                    .minWall = 2s},
        HostileCase{.name = "OneHeaderByteAtATimeMeetsTheTotalBound",
                    .script =
                        [] {
                            // A byte every 600ms never trips the 1s idle bound, but 100 bytes
                            // would take 60s. The 3s total bound must end it with kTimedOut, and
                            // minWall of 2900ms shows it did not end sooner.
                            Script script;
                            script.AwaitRequest().Send("HTTP/1.0 200 OK\r\nX-Slow: ");
                            for (int i = 0; i < 100; ++i)
                                script.Pause(600ms).Send("s");
                            return script;
                        },
                    .page = "",
                    .error = HTTPSocket::kTimedOut,
                    .status = 0,
                    .idle = 1s,
                    .total = 3s,
                    .minWall = 2900ms},
        HostileCase{.name = "ResetInTheBody",
                    .script = [] { return Script().AwaitRequest().Send(kOkHead + "partial").Pause(300ms).Reset(); },
                    .page = "partial",
                    .error = kAnyError,
                    .shown = "partial\u2026"},
        // The value had ended at its closing marker before the page broke off.
        HostileCase{.name = "ResetAfterTheValue",
                    .script =
                        [] {
                            // The page holds kPage plus the extra bytes, while the shown address
                            // is whole, because the value was complete before the reset.
                            return Script().AwaitRequest().Send(kOkHead + kPage).Send("<p>more").Pause(300ms).Reset();
                        },
                    .page = std::string(kPage) + "<p>more",
                    .error = kAnyError,
                    .shown = "203.0.113.7"},
        HostileCase{.name = "BodyShorterThanDeclaredThenClose",
                    .script = [] { return Script().AwaitRequest().Send(kCutHead + "203.0.11").Close(); },
                    .page = "203.0.11",
                    .error = HTTPSocket::kPageCutShort,
                    .shown = "203.0.11\u2026"},
        HostileCase{.name = "BodyShorterThanDeclaredThenReset",
                    .script = [] { return Script().AwaitRequest().Send(kCutHead + "203.0.11").Pause(300ms).Reset(); },
                    .page = "203.0.11",
                    .error = HTTPSocket::kPageCutShort,
                    .shown = "203.0.11\u2026"},
        // Once the body has all it declared, a break after it takes nothing away.
        HostileCase{.name = "ResetRightAfterTheDeclaredBody",
                    .script = [] { return Script().AwaitRequest().Send(kCutHead + "203.0.113.7").Pause(300ms).Reset(); },
                    .page = "203.0.113.7",
                    .shown = "203.0.113.7"},
        HostileCase{.name = "SilentAfterTheDeclaredBody",
                    .script = [] { return Script().AwaitRequest().Send(kCutHead + "203.0.113.7"); },
                    .page = "203.0.113.7",
                    .idle = 1s,
                    .total = 30s,
                    .minWall = 900ms,
                    .shown = "203.0.113.7"},
        // Header blocks that mix their line ends: every Content-Length is
        // read, whichever line end closes its line.
        HostileCase{.name = "MixedLineEndsBodyShorterThanDeclaredThenClose",
                    .script =
                        [] {
                            // The status line ends at a bare LF, so every line ends at LF and a CR
                            // before it belongs to the line end. Content-Length 13 is read, and
                            // the 12-byte body falls short.
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\nContent-Length: 13\r\nServer: t\r\n\r\n198.51.100.2")
                                .Close();
                        },
                    .page = "198.51.100.2",
                    .error = HTTPSocket::kPageCutShort,
                    .shown = "198.51.100.2\u2026"},
        HostileCase{.name = "MixedLineEndsWholeBodyThenReset",
                    .script =
                        [] {
                            // Here the CR LF status line decides, and "Content-Length: 12" ends at
                            // a bare LF; its 12 bytes all arrive, so the reset costs nothing and
                            // no error is expected.
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\r\nContent-Length: 12\nServer: t\r\n\r\n198.51.100.2")
                                .Pause(300ms)
                                .Reset();
                        },
                    .page = "198.51.100.2",
                    .shown = "198.51.100.2"},
        HostileCase{.name = "MixedLineEndsLargerLengthOnABareLFLine",
                    .script =
                        [] {
                            // Lengths 5 and 13 are both read, the 13 on a bare-LF line; the
                            // 12-byte body falls short of 13, so kPageCutShort.
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Length: 13\nServer: t\r\n\r\n"
                                      "198.51.100.2")
                                .Pause(300ms)
                                .Reset();
                        },
                    .page = "198.51.100.2",
                    .error = HTTPSocket::kPageCutShort,
                    .shown = "198.51.100.2\u2026"},
        // A block opened by a bare CR ends every line at CR, an LF right
        // after it belonging to the line end: the search for its end and the
        // header store read the same lines, so no Content-Length is glued to
        // the status line or hidden behind an LF.
        HostileCase{.name = "BareCRBlockWithACRLFBodyShorterThanDeclaredThenClose",
                    .script =
                        [] {
                            // The bare CR opener makes the LF after "13\r" part of that line end,
                            // so Server is a line of its own. The length 13 then exceeds the
                            // 12-byte body.
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\rContent-Length: 13\r\nServer: t\r\r198.51.100.2")
                                .Close();
                        },
                    .page = "198.51.100.2",
                    .error = HTTPSocket::kPageCutShort,
                    .shown = "198.51.100.2\u2026"},
        HostileCase{.name = "BareCRBlockWithACRLFWholeBodyThenReset",
                    .script =
                        [] {
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\rContent-Length: 12\r\nServer: t\r\r198.51.100.2")
                                .Pause(300ms)
                                .Reset();
                        },
                    .page = "198.51.100.2",
                    .shown = "198.51.100.2"},
        HostileCase{.name = "BareCRBlockLargerLengthBeforeTheLF",
                    .script =
                        [] {
                            // 13 comes before 5 here, the mirror of the bare-LF case, and the
                            // outcome is again set by 13.
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\rContent-Length: 13\r\nContent-Length: 5\r\r198.51.100.2")
                                .Pause(300ms)
                                .Reset();
                        },
                    .page = "198.51.100.2",
                    .error = HTTPSocket::kPageCutShort,
                    .shown = "198.51.100.2\u2026"},
        HostileCase{.name = "BareCRBlockLengthAfterACRLFBodyShorterThenClose",
                    .script =
                        [] {
                            // The CR LF after "X: a" ends that line, so Content-Length 11 starts a
                            // line of its own; "203.0.11" gives only 8 bytes.
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\rX: a\r\nContent-Length: 11\r\r203.0.11")
                                .Close();
                        },
                    .page = "203.0.11",
                    .error = HTTPSocket::kPageCutShort,
                    .shown = "203.0.11\u2026"},
        HostileCase{.name = "BareCRBlockLengthAfterACRLFWholeBodyThenReset",
                    .script =
                        [] {
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\rX: a\r\nContent-Length: 11\r\r203.0.113.7")
                                .Pause(300ms)
                                .Reset();
                        },
                    .page = "203.0.113.7",
                    .shown = "203.0.113.7"},
        HostileCase{.name = "BareCRBlockEndedByCRLFCRLF",
                    .script =
                        [] {
                            // In the bare CR block, the first CR LF ends the Content-Length line
                            // and the second is the empty line, so the 12-byte body starts right
                            // after it.
                            return Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\rContent-Length: 12\r\n\r\n198.51.100.2")
                                .Close();
                        },
                    .page = "198.51.100.2",
                    .shown = "198.51.100.2"},
        // Its last CR waits for an LF that may follow; the end of the
        // connection, by the server or by the time bound, says none will.
        HostileCase{.name = "BareCRBlockClosedRightAfterItsEmptyLine",
                    .script =
                        [] { return Script().AwaitRequest().Send("HTTP/1.0 200 OK\rContent-Length: 0\r\r").Close(); },
                    .page = "",
                    .shown = ""},
        HostileCase{.name = "BareCRBlockSilentAfterItsEmptyLine",
                    .script = [] { return Script().AwaitRequest().Send("HTTP/1.0 200 OK\rContent-Length: 0\r\r"); },
                    .page = "",
                    .idle = 1s,
                    .total = 30s,
                    .minWall = 900ms,
                    .shown = ""},
        HostileCase{.name = "ResetInTheHeaderBlock",
                    .script = [] { return Script().AwaitRequest().Send("HTTP/1.0 200 OK\r\nX-Cut: ").Pause(300ms).Reset(); },
                    .page = "",
                    .error = HTTPSocket::kHeadersCutShort,
                    .status = 0,
                    .shown = ""},
        HostileCase{.name = "ClosedInsideTheHeaderBlock",
                    .script = [] { return Script().AwaitRequest().Send("HTTP/1.0 200 OK\r\nX-Cut: ").Close(); },
                    .page = "",
                    .error = HTTPSocket::kHeadersCutShort,
                    .status = 0,
                    .shown = ""},
        // Not HTTP, whatever follows: no page, and no wait for more once the
        // first bytes have told.
        HostileCase{.name = "NoStatusLine",
                    .script = [] { return Script::Respond("203.0.113.7"); },
                    .page = "",
                    .error = HTTPSocket::kNotHTTP,
                    .status = 0,
                    .shown = ""},
        // What a TLS server says first to a client that spoke plain HTTP.
        HostileCase{.name = "TLSAlert",
                    .script = [] { return Script::Respond(std::string("\x15\x03\x01\x00\x02\x02\x46", 7)); },
                    .page = "",
                    .error = HTTPSocket::kNotHTTP,
                    .status = 0,
                    .shown = ""},
        HostileCase{.name = "ALineThenABlankLine",
                    .script = [] { return Script::Respond("hello there\n\n198.51.100.9"); },
                    .page = "",
                    .error = HTTPSocket::kNotHTTP,
                    .status = 0,
                    .shown = ""},
        HostileCase{.name = "AHeaderLineFirst",
                    .script = [] { return Script::Respond("Content-Type: text/plain\r\n\r\n198.51.100.9"); },
                    .page = "",
                    .error = HTTPSocket::kNotHTTP,
                    .status = 0,
                    .shown = ""},
        HostileCase{.name = "AnEmptyLineBeforeTheStatusLine",
                    .script = [] { return Script::Respond("\r\nHTTP/1.0 200 OK\r\n\r\n198.51.100.9"); },
                    .page = "",
                    .error = HTTPSocket::kNotHTTP,
                    .status = 0,
                    .shown = ""},
        // "HTTP" alone is not yet the protocol's name: the fifth byte tells,
        // and the server that then falls silent holds nothing up.
        HostileCase{.name = "NotHTTPFromTheFifthByteThenSilent",
                    .script = [] { return Script().AwaitRequest().Send("HTTP").Pause(300ms).Send("S/1.0 200 OK\r\n\r\n198.51.100.9"); },
                    .page = "",
                    .error = HTTPSocket::kNotHTTP,
                    .status = 0,
                    .maxWall = HTTPSocket::kIdleBound / 2,
                    .shown = ""},
        // Any status brings its page: an error page shows its own text.
        HostileCase{.name = "NotFoundPage",
                    .script = [] { return Script::Respond("HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\nNot Found"); },
                    .page = "Not Found",
                    .status = 404,
                    .shown = "Not Found"},
        HostileCase{.name = "SilentAfterTheHeaders",
                    .script = [] { return Script().AwaitRequest().Send(kOkHead + "partial"); },
                    .page = "partial",
                    .error = HTTPSocket::kTimedOut,
                    .idle = 1s,
                    .total = 30s,
                    .minWall = 900ms,
                    .shown = "partial\u2026"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// One answer replayed under every split, with the page, status and error it must give each time.
struct SplitCase {
    const char* name;
    std::string response;
    std::string page;
    std::int32_t status;
    std::int32_t error = 0;
};

void PrintTo(const SplitCase& split, std::ostream* out)
{
    *out << split.name;
}

// The three results a split could change; the defaulted equality lets EXPECT_EQ compare them, and
// PrintTo shows them on a mismatch.
struct Outcome {
    std::string page;
    std::int32_t status = 0;
    std::int32_t error = 0;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << testing::PrintToString(outcome.page) << ", status " << outcome.status << ", error " << outcome.error;
}

// One fetch under the socket's standard bounds, without timing, since only the result must not
// depend on how the bytes arrive.
Outcome Fetch(const Script& script)
{
    LoopbackServer server(script);
    test::ScopedResolver resolver(kHost, server.Port());
    // A fresh server, resolver and socket for each call, so no split reuses another's state.
    auto socket = std::make_shared<test::BoundedSocket>(HTTPSocket::kIdleBound, HTTPSocket::kTotalBound);
    socket->Constructor();
    Outcome outcome;
    outcome.page = socket->Get("http://address.example/", 0);
    outcome.status = socket->HTTPStatusCode();
    outcome.error = socket->ErrorCode();
    return outcome;
}

// Parameterised by SplitCase; each case replays its response many times.
class PacketBoundaries : public testing::TestWithParam<SplitCase> {};

// The pause makes two arrivals of most splits; wherever the kernel joins
// them again, the outcome must be the same all the same.
TEST_P(PacketBoundaries, DoNotChangeTheOutcome)
{
    // The expected outcome is built once from the case and compared against every arrival pattern.
    const SplitCase& c = GetParam();
    const Outcome expected{c.page, c.status, c.error};
    // Splits fall after byte 1 up to before the last byte, so both sends are non-empty; a 10-byte
    // response gives 9 splits.
    for (std::size_t at = 1; at < c.response.size(); ++at) {
        Script script;
        // The close after the second send makes end of connection the final event, the same in
        // every split.
        script.AwaitRequest().Send(c.response.substr(0, at)).Pause(20ms).Send(c.response.substr(at)).Close();
        EXPECT_EQ(Fetch(script), expected) << "split after byte " << at;
    }
    // A 5ms pause after each byte makes most bytes separate arrivals; a 40-byte response takes at
    // least 200ms.
    Script bytewise;
    bytewise.AwaitRequest();
    for (const char byte : c.response)
        bytewise.Send(std::string(1, byte)).Pause(5ms);
    bytewise.Close();
    EXPECT_EQ(Fetch(bytewise), expected) << "one byte at a time";
    // All at once is the reference arrival; the split and bytewise runs must agree with it.
    EXPECT_EQ(Fetch(Script::Respond(c.response)), expected) << "all at once";
}

// CRHeadersNotEndedByLFs opens with a bare CR, so the LF after "b\r" is part of that line end, and
// "\n\n" in the body ends no line. No empty line follows, and the close gives kHeadersCutShort
// with status 0. BareCRBlockClosedAfterItsEmptyLine relies on the close to settle its final CR.
INSTANTIATE_TEST_SUITE_P(
    Responses, PacketBoundaries,
    testing::Values(SplitCase{"LFHeadersCRLFBody", "HTTP/1.0 200 OK\nA: b\n\nbody\r\n\r\nrest", "body\r\n\r\nrest", 200},
                    SplitCase{"CRLFHeadersLFBody", "HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody\n\nrest", "body\n\nrest", 200},
                    SplitCase{"MixedHeaders", "HTTP/1.0 200 OK\r\nA: b\n\r\nbody\r\n\r\nrest", "body\r\n\r\nrest", 200},
                    SplitCase{"CRHeaders", "HTTP/1.0 404 X\rA: b\r\rbody\n\nrest", "body\n\nrest", 404},
                    SplitCase{"CRHeadersNotEndedByLFs", "HTTP/1.0 200 OK\rA: b\r\nbody\n\nrest", "", 0,
                              HTTPSocket::kHeadersCutShort},
                    SplitCase{"DeclaredLengthMet", "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nbody", "body", 200},
                    SplitCase{"DeclaredLengthNotMet", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nbody", "body", 200,
                              HTTPSocket::kPageCutShort},
                    SplitCase{"BareCRBlockWithAnLF", "HTTP/1.0 200 OK\rContent-Length: 5\r\nServer: t\r\rbody",
                              "body", 200, HTTPSocket::kPageCutShort},
                    SplitCase{"BareCRBlockLengthAfterACRLF", "HTTP/1.0 200 OK\rX: a\r\nContent-Length: 5\r\rbody",
                              "body", 200, HTTPSocket::kPageCutShort},
                    SplitCase{"BareCRBlockEndedByCRLFCRLF", "HTTP/1.0 200 OK\rContent-Length: 4\r\n\r\nbody", "body",
                              200},
                    SplitCase{"BareCRBlockEndedByCRCRLF", "HTTP/1.0 200 OK\rA: b\r\r\nbody", "body", 200},
                    SplitCase{"BareCRBlockClosedAfterItsEmptyLine", "HTTP/1.0 200 OK\rContent-Length: 0\r\r", "", 200},
                    SplitCase{"NotHTTPFromTheFifthByte", "HTTPS/1.0 200 OK\r\n\r\nbody", "", 0, HTTPSocket::kNotHTTP},
                    SplitCase{"MixedLineEndsLengthNotMet", "HTTP/1.0 200 OK\nContent-Length: 5\r\nServer: t\n\r\nbody",
                              "body", 200, HTTPSocket::kPageCutShort}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

} // namespace
} // namespace routerip
