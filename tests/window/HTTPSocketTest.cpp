/*
 * Tests HTTPSocket::Get against a LoopbackServer reached through a ScopedResolver. Each fetch case
 * scripts what the server sends and checks the returned page, the error code, the HTTP status,
 * what the server received and which port was looked up. Further tests check that time limits end
 * waits on time without keeping a core busy, the size bounds on the header block and the page,
 * header parsing, reuse of one socket, request header changes, yielding to application events, an
 * exception passing out of Get, and the class record.
 */
#include "framework/Application.h"
#include "framework/ClassRegistry.h"
#include "framework/Exceptions.h"
#include "support/BoundedSocket.h"
#include "support/ClosedPort.h"
#include "support/CpuTime.h"
#include "support/FetchTesting.h"
#include "support/LoopbackServer.h"
#include "support/ProbeRecorder.h"
#include "support/ScopedResolver.h"
#include "window/HTTPSocket.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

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

constexpr char kRequest[] = "GET / HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: address.example\r\n\r\n";


// Made through the runtime's class record. Constructor sets the default port, without which no
// connection is made. SetYield(false) keeps Get from handling application events unless a test
// turns it on.
fw::Ref<HTTPSocket> NewSocket()
{
    auto socket = fw::CheckCast<HTTPSocket>(fw::RuntimeNewObject(HTTPSocket::StaticClass()));
    socket->Constructor();
    socket->SetYield(false);
    return socket;
}

using test::BoundedSocket;

// wall and cpuSeconds together tell a blocking wait from a busy one.
struct Fetch {
    std::string page;
    std::chrono::duration<double> wall{};
    double cpuSeconds = 0;
};

// CPU time is read for this thread around Get alone, so only Get's own work counts.
Fetch TimedGet(HTTPSocket& socket, const std::string& url, std::int32_t timeout)
{
    const double cpuBefore = test::ThreadCpuSeconds();
    const auto start = Clock::now();
    Fetch fetch;
    fetch.page = socket.Get(url, timeout);
    fetch.wall = Clock::now() - start;
    fetch.cpuSeconds = test::ThreadCpuSeconds() - cpuBefore;
    return fetch;
}

struct FetchCase {
    const char* name;
    std::string url;
    Script script;
    std::string page;
    // 0 means no error. The code is compared through test::ExpectErrorCode.
    std::int32_t error = 0;
    std::int32_t status = 200;
    std::string request = kRequest; // as the server receives it; empty: not checked
    std::uint16_t lookedUpPort = 80; // 0: no lookup at all
};

// Names the case in gtest output instead of dumping its Script.
void PrintTo(const FetchCase& fetch, std::ostream* out)
{
    *out << fetch.name;
}

class HTTPSocketFetch : public testing::TestWithParam<FetchCase> {};

// One server for the known name and a ClosedPort for refusing.example cover every case. Any other
// name has no entry. A timeout of 0 leaves Get with no limit of its own.
TEST_P(HTTPSocketFetch, ReturnsWhatTheServerSent)
{
    const FetchCase& c = GetParam();
    LoopbackServer server(c.script);
    test::ClosedPort closed;
    test::ScopedResolver resolver(kHost, server.Port());
    resolver.Add("refusing.example", closed.Port());
    auto socket = NewSocket();

    const Fetch fetch = TimedGet(*socket, c.url, 0);

    EXPECT_EQ(fetch.page, c.page);
    test::ExpectErrorCode(*socket, c.error);
    EXPECT_EQ(socket->HTTPStatusCode(), c.status);
    // 10 s is far above any case here, so staying under it means Get returned once the server
    // ended rather than waiting on.
    EXPECT_LT(fetch.wall, 10s) << "the wait ran on after the server had gone";
    EXPECT_LE(server.Connections(), 1u) << "a second request was made";
    if (!c.request.empty()) {
        // The server's own thread records what it reads. Waiting for the full count keeps the
        // comparison from racing it.
        ASSERT_TRUE(server.WaitForBytes(c.request.size(), 10s));
        EXPECT_EQ(server.Received(), c.request);
    }
    const auto lookups = resolver.Lookups();
    // lookedUpPort 0 means the URL was rejected before any lookup. Otherwise there must be exactly
    // one lookup, at the URL's port or at 80.
    if (c.lookedUpPort == 0) {
        EXPECT_TRUE(lookups.empty());
    } else {
        ASSERT_EQ(lookups.size(), 1u);
        EXPECT_EQ(lookups.front().port, c.lookedUpPort);
    }
}


// An https URL is still fetched plainly on port 80, and a URL with no scheme is taken as http.
// "host:" with no digits keeps the bare colon in Host and looks up port 80. Port 0 also looks up
// 80 yet keeps ":0" in Host. Path and query go to the request line as written, escapes included.
INSTANTIATE_TEST_SUITE_P(
    Requests, HTTPSocketFetch,
    testing::Values(
        FetchCase{.name = "PlainHost",
                  .url = "http://address.example",
                  .script = Script::Respond(kOkHead + kPage),
                  .page = kPage},
        FetchCase{.name = "PortPathAndQuery",
                  .url = "http://address.example:8080/where/is?me=1&x=%20",
                  .script = Script::Respond(kOkHead + "here"),
                  .page = "here",
                  .request = "GET /where/is?me=1&x=%20 HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\n"
                             "Host: address.example:8080\r\n\r\n",
                  .lookedUpPort = 8080},
        FetchCase{.name = "NoScheme",
                  .url = "address.example/page",
                  .script = Script::Respond(kOkHead + "here"),
                  .page = "here",
                  .request = "GET /page HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: address.example\r\n\r\n"},
        FetchCase{.name = "SecureSchemeStillPlainOnPort80",
                  .url = "https://address.example",
                  .script = Script::Respond(kOkHead + "here"),
                  .page = "here"},
        FetchCase{.name = "ColonWithoutPort",
                  .url = "http://address.example:/",
                  .script = Script::Respond(kOkHead + "here"),
                  .page = "here",
                  .request = "GET / HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: address.example:\r\n\r\n"},
        FetchCase{.name = "PortZero",
                  .url = "http://address.example:0",
                  .script = Script::Respond(kOkHead + "here"),
                  .page = "here",
                  .request = "GET / HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: address.example:0\r\n\r\n"}),
    [](const testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

// A header block may end with CRLF CRLF, LF LF or CR CR, at whichever blank line comes first, and
// the body is returned byte for byte. In HeaderBlockInPieces, the pauses split the blank line
// between its CR and its LF, so its end must be found across reads. Content-Length never trims a
// longer body. A body shorter than any stated length, or than a length too large for any number,
// is flagged kPageCutShort, while a length that is not a number is ignored. A status line without
// a code gives status 0. A connection closed before any answer is kHeadersCutShort, not an empty
// page.
INSTANTIATE_TEST_SUITE_P(
    Responses, HTTPSocketFetch,
    testing::Values(
        FetchCase{.name = "HeaderBlockInPieces",
                  .url = "http://address.example",
                  .script = Script()
                                .AwaitRequest()
                                .Send("HTTP/1.0 200 OK\r\nCont")
                                .Pause(100ms)
                                .Send("ent-Type: text/plain\r\n\r")
                                .Pause(100ms)
                                .Send("\nbo")
                                .Pause(100ms)
                                .Send("dy")
                                .Close(),
                  .page = "body"},
        FetchCase{.name = "LFOnly",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\nA: b\n\nline 1\nline 2\n"),
                  .page = "line 1\nline 2\n"},
        FetchCase{.name = "MixedEndsSplitAtLFLF",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nA: b\n\nbody\n"),
                  .page = "body\n"},
        // The first empty line ends the header block, whatever follows it.
        FetchCase{.name = "MixedEndsEndAtTheFirstEmptyLine",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nA: b\n\nbody\r\n\r\nrest"),
                  .page = "body\r\n\r\nrest"},
        FetchCase{.name = "CROnly",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\rA: b\r\rbody"),
                  .page = "body"},
        // The header block never ended, so no page came: the fetch says so.
        FetchCase{.name = "NoBlankLineAfterTheHeaders",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n<p>no blank line"),
                  .page = "",
                  .error = HTTPSocket::kHeadersCutShort,
                  .status = 0},
        FetchCase{.name = "RedirectIsNotFollowed",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 302 Found\r\nLocation: http://elsewhere.example/\r\n\r\nmoved"),
                  .page = "moved",
                  .status = 302},
        FetchCase{.name = "ContentLengthSmallerThanTheBody",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nContent-length: 3\r\n\r\nevery byte counts"),
                  .page = "every byte counts"},
        FetchCase{.name = "ContentLengthMet",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nContent-Length: 4 \r\n\r\nbody"),
                  .page = "body"},
        FetchCase{.name = "ContentLengthNotMet",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\nbody"),
                  .page = "body",
                  .error = HTTPSocket::kPageCutShort},
        // A body can never reach such a length: whatever came is cut short.
        FetchCase{.name = "ContentLengthBeyondEveryWholeNumber",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nbody"),
                  .page = "body",
                  .error = HTTPSocket::kPageCutShort},
        FetchCase{.name = "ContentLengthsThatDisagreeMustAllBeMet",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nContent-Length: 4\r\ncontent-length: 9\r\n\r\nbody"),
                  .page = "body",
                  .error = HTTPSocket::kPageCutShort},
        // Not a length at all: the body is whole once the server ends it in order.
        FetchCase{.name = "ContentLengthNotANumber",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 200 OK\r\nContent-Length: 1e9\r\n\r\nbody"),
                  .page = "body"},
        FetchCase{.name = "ErrorPage",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0 404 Not Found\r\n\r\nnot here"),
                  .page = "not here",
                  .status = 404},
        FetchCase{.name = "BodyBytesAsReceived",
                  .url = "http://address.example",
                  .script = Script::Respond(kOkHead + std::string("a\0b\xff\r\n\r\nc", 9)),
                  .page = std::string("a\0b\xff\r\n\r\nc", 9)},
        FetchCase{.name = "EmptyBody",
                  .url = "http://address.example",
                  .script = Script::Respond(kOkHead),
                  .page = ""},
        FetchCase{.name = "StatusLineWithoutCode",
                  .url = "http://address.example",
                  .script = Script::Respond("HTTP/1.0\r\n\r\nbody"),
                  .page = "body",
                  .status = 0},
        // Not even a status line came: that is no empty page.
        FetchCase{.name = "ClosedWithoutAnswer",
                  .url = "http://address.example",
                  .script = Script().AwaitRequest().Close(),
                  .page = "",
                  .error = HTTPSocket::kHeadersCutShort,
                  .status = 0}),
    [](const testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

// refusing.example reaches a closed port, and unknown.example has no entry, which gives
// kHostNotFound. A port past 65535, or past any whole number, fails before any lookup, so
// lookedUpPort is 0. The silent servers are never reached, and the empty request skips the check.
INSTANTIATE_TEST_SUITE_P(
    Failures, HTTPSocketFetch,
    testing::Values(FetchCase{.name = "Refused",
                              .url = "http://refusing.example",
                              .script = Script::Silent(),
                              .page = "",
                              .error = kAnyError,
                              .status = 0,
                              .request = ""},
                    FetchCase{.name = "NameDoesNotResolve",
                              .url = "http://unknown.example/",
                              .script = Script::Silent(),
                              .page = "",
                              .error = fw::SocketCore::kHostNotFound,
                              .status = 0,
                              .request = ""},
                    FetchCase{.name = "PortBeyondEveryWholeNumber",
                              .url = "http://address.example:99999999999999999999/",
                              .script = Script::Silent(),
                              .page = "",
                              .error = kAnyError,
                              .status = 0,
                              .request = "",
                              .lookedUpPort = 0},
                    FetchCase{.name = "PortOutOfRange",
                              .url = "http://address.example:70000/",
                              .script = Script::Silent(),
                              .page = "",
                              .error = kAnyError,
                              .status = 0,
                              .request = "",
                              .lookedUpPort = 0}),
    [](const testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

// With no name registered, the lookup fails before any connection, so no status is read.
TEST(HTTPSocket, AHostNameThatDoesNotResolveGivesNothing)
{
    test::ScopedResolver resolver; // knows no name
    auto socket = NewSocket();
    EXPECT_EQ(socket->Get("http://no-such-host.invalid/", 0), "");
    EXPECT_NE(socket->ErrorCode(), 0);
    EXPECT_EQ(socket->HTTPStatusCode(), 0);
}

class HTTPSocketTimeLimit : public testing::TestWithParam<int> {};

// A silent server holds the connection open, so only the limit ends Get. The lower bound allows
// 100 ms of clock slack. WaitCpuBudget scales the allowed CPU with the wall time, so a polling
// loop fails the check. The limits of 2 and 5 seconds show the wait follows the limit given.
TEST_P(HTTPSocketTimeLimit, EndsASilentWaitWithoutSpinning)
{
    const int seconds = GetParam();
    LoopbackServer server(Script::Silent());
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = NewSocket();

    const Fetch fetch = TimedGet(*socket, "http://address.example/", seconds);

    EXPECT_EQ(fetch.page, "");
    EXPECT_EQ(socket->ErrorCode(), HTTPSocket::kTimedOut);
    EXPECT_GE(fetch.wall, std::chrono::duration<double>(seconds) - 100ms);
    EXPECT_LT(fetch.wall, std::chrono::duration<double>(seconds) + 3s);
    EXPECT_LT(fetch.cpuSeconds, test::WaitCpuBudget(fetch.wall.count())) << "the wait kept a core busy";
    // The socket is closed once the limit ends the fetch.
    EXPECT_FALSE(socket->IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Seconds, HTTPSocketTimeLimit, testing::Values(2, 5));

// Six bytes, 400 ms apart, against a 1 s limit. The whole takes about 2.4 s, past twice the limit,
// yet no gap reaches 1 s. So the limit must count from the last arrival, not from the start.
TEST(HTTPSocket, EveryArrivalRenewsTheTimeLimit)
{
    Script trickle;
    trickle.AwaitRequest().Send(kOkHead);
    for (int i = 0; i < 6; ++i)
        trickle.Pause(400ms).Send("x");
    trickle.Close();
    LoopbackServer server(trickle);
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = NewSocket();

    const Fetch fetch = TimedGet(*socket, "http://address.example/", 1);

    EXPECT_EQ(fetch.page, "xxxxxx");
    EXPECT_EQ(socket->ErrorCode(), 0);
    EXPECT_GE(fetch.wall, 2s);
}

// The head and part of a body come, then silence without a close. On timeout, Get still returns
// the body so far and keeps the status it already read.
TEST(HTTPSocket, TimeLimitReturnsWhatArrived)
{
    LoopbackServer server(Script().AwaitRequest().Send(kOkHead + "partial"));
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = NewSocket();

    EXPECT_EQ(socket->Get("http://address.example/", 1), "partial");
    EXPECT_EQ(socket->ErrorCode(), HTTPSocket::kTimedOut);
    EXPECT_EQ(socket->HTTPStatusCode(), 200);
}

// minWall and maxWall bracket when Get must end, and someBodyArrives says whether any byte reaches
// the page.
struct BoundCase {
    const char* name;
    Script script;
    std::chrono::milliseconds minWall;
    std::chrono::milliseconds maxWall;
    bool someBodyArrives;
};

void PrintTo(const BoundCase& bound, std::ostream* out)
{
    *out << bound.name;
}

// One byte every 250 ms for 10 s. No gap reaches the 1 s idle bound, so only the 3 s total bound
// can end the fetch early.
Script Trickle()
{
    Script script;
    script.AwaitRequest().Send(kOkHead);
    for (int i = 0; i < 40; ++i)
        script.Send("x").Pause(250ms);
    return script;
}

class HTTPSocketUnlimitedWait : public testing::TestWithParam<BoundCase> {};

// Idle bound 1 s, total bound 3 s.
TEST_P(HTTPSocketUnlimitedWait, EndsAtItsBounds)
{
    const BoundCase& c = GetParam();
    LoopbackServer server(c.script);
    test::ScopedResolver resolver(kHost, server.Port());
    // Built directly with its own idle and total bounds rather than through NewSocket. These
    // bounds are what end a fetch given no limit.
    auto socket = std::make_shared<BoundedSocket>(1s, 3s);
    socket->Constructor();

    const Fetch fetch = TimedGet(*socket, "http://address.example/", 0);

    EXPECT_EQ(socket->ErrorCode(), HTTPSocket::kTimedOut);
    // Silence ends at the idle bound with nothing, and so does a head followed by silence, since
    // the head is not part of the page. The trickle ends at the total bound with some bytes.
    EXPECT_EQ(!fetch.page.empty(), c.someBodyArrives);
    // Whatever arrived is only the trickled bytes, so no part of the head leaks into the page.
    EXPECT_EQ(fetch.page.find_first_not_of('x'), std::string::npos);
    EXPECT_GE(fetch.wall, c.minWall);
    EXPECT_LT(fetch.wall, c.maxWall);
    EXPECT_LT(fetch.cpuSeconds, test::WaitCpuBudget(fetch.wall.count()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HTTPSocketUnlimitedWait,
    testing::Values(BoundCase{"SilenceMeetsTheIdleBound", Script::Silent(), 900ms, 2500ms, false},
                    BoundCase{"HeadersThenSilence", Script().AwaitRequest().Send(kOkHead), 900ms, 2500ms, false},
                    BoundCase{"TrickleMeetsTheTotalBound", Trickle(), 2900ms, 5s, true}),
    [](const testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

// A response built from an optional filler header line, an optional blank line, a body and an
// optional close. pageBytes and error are what Get must return.
struct SizeCase {
    const char* name;
    std::size_t headBytes; // of a filler header line; 0 for none
    bool blankLine;        // ends the header block
    std::size_t bodyBytes;
    bool close;
    std::size_t pageBytes;
    std::int32_t error;
};

void PrintTo(const SizeCase& size, std::ostream* out)
{
    *out << size.name;
}

class HTTPSocketPageSize : public testing::TestWithParam<SizeCase> {};

// The 15 s bound shows Get stops at a size limit instead of waiting for a close that, in the
// unclosed cases, comes only when the server stops.
TEST_P(HTTPSocketPageSize, StopsAtEightMebibytes)
{
    const SizeCase& c = GetParam();
    std::string response = "HTTP/1.0 200 OK";
    if (c.headBytes > 0)
        response += "\r\nX-Filler: " + std::string(c.headBytes, 'h');
    if (c.blankLine)
        response += "\r\n\r\n";
    response += std::string(c.bodyBytes, 'b');
    Script script;
    script.AwaitRequest().Send(response);
    if (c.close)
        script.Close();
    LoopbackServer server(script);
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = NewSocket();

    const Fetch fetch = TimedGet(*socket, "http://address.example/", 0);

    EXPECT_EQ(fetch.page.size(), c.pageBytes);
    EXPECT_EQ(socket->ErrorCode(), c.error);
    EXPECT_LT(fetch.wall, 15s);
}

constexpr std::size_t kMiB = 1024 * 1024;

// A body of exactly 8 MiB comes back whole with no error. A 9 MiB body is cut to 8 MiB with
// kPageTooLarge although the server stays open. A 9 MiB header line fails with kHeadersTooLarge
// and yields no page, whether or not a blank line follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTTPSocketPageSize,
    testing::Values(SizeCase{"BodyOfExactlyTheLimit", 0, true, 8 * kMiB, true, 8 * kMiB, 0},
                    SizeCase{"LargerBodyIsCut", 0, true, 9 * kMiB, false, 8 * kMiB, HTTPSocket::kPageTooLarge},
                    SizeCase{"HugeHeaderBlock", 9 * kMiB, true, 10, true, 0, HTTPSocket::kHeadersTooLarge},
                    SizeCase{"EndlessHeaderBlock", 9 * kMiB, false, 0, false, 0, HTTPSocket::kHeadersTooLarge}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// A header line starting with a space continues the one before it, so the two lines join with one
// space into a single X-Note. The lookup of "Content-length" finds "Content-Length", so names are
// matched without regard to case.
TEST(HTTPSocket, ContinuedHeaderLineJoinsTheOneBefore)
{
    LoopbackServer server(Script::Respond("HTTP/1.0 200 OK\r\nX-Note: first\r\n second\r\n"
                                          "Content-Length: 4\r\n\r\nbody"));
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = NewSocket();
    // No headers exist until a Get has read a head.
    EXPECT_EQ(socket->PageHeaders(), nullptr);

    EXPECT_EQ(socket->Get("http://address.example/", 0), "body");

    const fw::Ref<InternetHeaders>& headers = socket->PageHeaders();
    ASSERT_NE(headers, nullptr);
    EXPECT_EQ(headers->NameCount("X-Note"), 1);
    EXPECT_EQ(headers->Value("X-Note"), "first second");
    EXPECT_EQ(headers->Value("Content-length"), "4");
}

// Each Get opens its own connection, and the server sees the same request once on each.
TEST(HTTPSocket, SecondGetStartsAfresh)
{
    LoopbackServer server(Script::Respond(kOkHead + kPage));
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = NewSocket();

    EXPECT_EQ(socket->Get("http://address.example/", 0), kPage);
    EXPECT_EQ(socket->Get("http://address.example/", 0), kPage);

    EXPECT_EQ(server.Connections(), 2u);
    ASSERT_TRUE(server.WaitForBytes(2 * std::string(kRequest).size(), 10s));
    EXPECT_EQ(server.ReceivedPerConnection(), (std::vector<std::string>{kRequest, kRequest}));
}

// Setting a header to empty removes it from the request. A new header goes in before Host, which
// stays last.
TEST(HTTPSocket, RequestHeadersCanBeChanged)
{
    LoopbackServer server(Script::Respond(kOkHead + "ok"));
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = NewSocket();
    socket->SetRequestHeader("Accept-Language", "");
    socket->SetRequestHeader("X-Test", "1");

    EXPECT_EQ(socket->Get("http://address.example/", 0), "ok");

    ASSERT_TRUE(server.WaitForBytes(1, 10s));
    EXPECT_EQ(server.Received(), "GET / HTTP/1.0\r\nAccept: */*\r\nX-Test: 1\r\nHost: address.example\r\n\r\n");
}

// Without Constructor the default port stays 0, so Get makes no connection and reports an error
// with an empty page.
TEST(HTTPSocket, WithoutConstructorNoPortIsKnown)
{
    LoopbackServer server(Script::Respond(kOkHead + "ok"));
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = fw::CheckCast<HTTPSocket>(fw::RuntimeNewObject(HTTPSocket::StaticClass()));

    EXPECT_EQ(socket->DefaultPort(), 0);
    EXPECT_EQ(socket->Get("http://address.example/", 0), "");
    EXPECT_NE(socket->ErrorCode(), 0);
    EXPECT_EQ(server.Connections(), 0u);
}

class HTTPSocketYield : public testing::TestWithParam<bool> {};

// The zero-delay timer can run only if Get handles application events while it waits. The server's
// 300 ms pause leaves time for that. The Application object is registered for this test and
// released at its end.
TEST_P(HTTPSocketYield, LetsTheApplicationHandleEventsOnlyWhenAsked)
{
    const bool yield = GetParam();
    fw::RuntimeRegisterAppObject(std::make_shared<fw::Application>());
    LoopbackServer server(Script().AwaitRequest().Pause(300ms).Send(kOkHead + "ok").Close());
    test::ScopedResolver resolver(kHost, server.Port());
    auto socket = NewSocket();
    socket->SetYield(yield);
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });

    EXPECT_EQ(socket->Get("http://address.example/", 0), "ok");

    EXPECT_EQ(timerRan, yield);
    fw::ReleaseApplicationObject();
}

INSTANTIATE_TEST_SUITE_P(Cases, HTTPSocketYield, testing::Bool());

// The probe makes the connect step throw. Get must let the exception through rather than turn it
// into an error code.
TEST(HTTPSocket, FailureOfTheSocketPassesOutOfGet)
{
    LoopbackServer server(Script::Respond(kOkHead + "ok"));
    test::ScopedResolver resolver(kHost, server.Port());
    test::ProbeRecorder probes;
    probes.FailAt("TCPSocket.Connect");
    auto socket = NewSocket();

    EXPECT_THROW(socket->Get("http://address.example/", 0), fw::NilObjectException);
}

// Checks what the runtime sees through the class record. Setting the yield property through the
// record must change the value that Yield() reads on the object.
TEST(HTTPSocket, ClassRecord)
{
    const fw::ClassInfo& record = HTTPSocket::StaticClass();
    EXPECT_EQ(record.name, "HTTPSocket");
    EXPECT_EQ(record.base, &fw::TCPSocket::StaticClass());
    EXPECT_NE(record.FindMethod("Constructor"), nullptr);

    auto socket = NewSocket();
    EXPECT_EQ(socket->DefaultPort(), 80);
    const fw::PropertyInfo* yield = record.FindProperty("yield");
    ASSERT_NE(yield, nullptr);
    yield->set(*socket, true);
    EXPECT_TRUE(socket->Yield());
}

} // namespace
} // namespace routerip
