/*
 * Tests the address window's lookup, from the page a server sends to what the value label holds
 * and draws. CutAddress is checked directly on raw pages. The other tests open the window as
 * start-up does, with the service's host name resolved to a LoopbackServer playing a scripted
 * answer, then read the label and release everything before the next case. One test runs the whole
 * MainRoutine and stops it when the runtime's run is reached.
 */
#include "framework/LabelWidget.h"
#include "framework/Runtime.h"
#include "shell/MenuBar1.h"
#include "shell/Startup.h"
#include "support/ClosedPort.h"
#include "support/LoopbackServer.h"
#include "support/ProbeRecorder.h"
#include "support/ScopedResolver.h"
#include "support/ServiceAddress.h"
#include "window/AddressLookup.h"
#include "window/AddressService.h"
#include "window/HTTPSocket.h"
#include "window/netWindow.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace routerip {
namespace {

using test::LoopbackServer;

// Taken from the service URL, so the resolver aims the same host name the window looks up.
const test::ServiceAddress kService = test::Service();

// A minimal HTTP/1.0 200 head with no Content-Length, so the body ends only when the server
// closes.
std::string Page(const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body;
}

// Opens the window, as start-up does, with the service's name aimed at the
// port; returns what its value label then holds, and releases everything.
struct Opened {
    // text is what the framework label reports, shown and format are what the underlying QLabel
    // holds, and drawn is the line the label widget renders.
    std::string text;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QString drawn; // on one line, and cut to the label's width
};

// The resolver lives only for this call. The label is read right after netWindow() returns, so the
// fetch must already have finished while the window was opening.
Opened OpenWindowAgainst(std::uint16_t port)
{
    test::ScopedResolver resolver(kService.host, port);
    fw::Ref<class MenuBar1> bar = MenuBar1();
    fw::Ref<class netWindow> window = netWindow();
    fw::Ref<fw::StaticText> label = window->routerIPField();
    auto* widget = qobject_cast<QLabel*>(label->Widget());
    Opened opened{label->Text(), widget->text(), widget->textFormat(),
                  static_cast<fw::LabelWidget*>(widget)->ShownText()};
    // Every reference is dropped before ModuleFinalizer runs, so the test holds nothing of this
    // window when the module is finalized for the next case.
    label.reset();
    window.reset();
    bar.reset();
    ModuleFinalizer();
    return opened;
}

// One page given to CutAddress, with how its fetch ended and the text it must yield. arrival
// defaults to Whole.
struct CutCase {
    const char* name;
    std::string page;
    std::string shown;
    Arrival arrival = Arrival::Whole;
};

class AddressCut : public testing::TestWithParam<CutCase> {};

// CutAddress is checked on its own here, with no socket or window involved.
TEST_P(AddressCut, KeepsWhatThePageCarriesBetweenTheMarkers)
{
    EXPECT_EQ(CutAddress(GetParam().page, GetParam().arrival), GetParam().shown);
}

// Only the exact opening marker <p class="ipaddress"> starts a cut (its tag letters may be
// capitals), and the first closing tag after it ends the cut. With no such marker, the whole page
// stands, spaces and line ends included. With Arrival::CutShort, a value that runs to the last
// byte gets a trailing ellipsis: "<p class="ipaddress">203.0.11" gives "203.0.11…". A value
// already closed by its marker stays as it is. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Pages, AddressCut,
    testing::Values(
        CutCase{"BothMarkers", "<html><body><p class=\"ipaddress\">203.0.113.7</p></body></html>", "203.0.113.7"},
        CutCase{"OpeningMarkerEndsThePage", "<html><p class=\"ipaddress\">", ""},
        CutCase{"OpeningMarkerIsThePage", "<p class=\"ipaddress\">", ""},
        CutCase{"ClosingRightAfterOpening", "<p class=\"ipaddress\"></p>203.0.113.7", ""},
        CutCase{"FirstOfTwoParagraphs",
                "<p class=\"ipaddress\">198.51.100.1</p><p class=\"ipaddress\">198.51.100.2</p>", "198.51.100.1"},
        CutCase{"ClosingOnlyBeforeOpening", "<p>x</p><p class=\"ipaddress\">203.0.113.7\n", "203.0.113.7\n"},
        CutCase{"ClosingMarkerAlone", "<p>203.0.113.7</p>", "<p>203.0.113.7</p>"},
        CutCase{"PlainTextAddress", "203.0.113.7", "203.0.113.7"},
        CutCase{"SingleQuotes", "<p class='ipaddress'>203.0.113.7</p>", "<p class='ipaddress'>203.0.113.7</p>"},
        CutCase{"AnotherAttribute", "<p id=\"a\" class=\"ipaddress\">203.0.113.7</p>",
                "<p id=\"a\" class=\"ipaddress\">203.0.113.7</p>"},
        CutCase{"SecondSpace", "<p  class=\"ipaddress\">203.0.113.7</p>", "<p  class=\"ipaddress\">203.0.113.7</p>"},
        CutCase{"SpacesAndLineEndsKept", "<p class=\"ipaddress\">\r\n  203.0.113.7 \n</p>", "\r\n  203.0.113.7 \n"},
        CutCase{"TagsWrittenInCapitals", "<P CLASS=\"ipaddress\">203.0.113.7</P>", "203.0.113.7"},
        CutCase{"EmptyPage", "", ""},
        // A fetch that ended before the whole page came: a value that runs to
        // where the bytes stopped says so; one closed by its marker stands.
        CutCase{"CutPlainAddress", "203.0.11", "203.0.11\u2026", Arrival::CutShort},
        CutCase{"CutAfterTheOpeningMarker", "<p class=\"ipaddress\">203.0.11", "203.0.11\u2026", Arrival::CutShort},
        CutCase{"CutRightAfterTheOpeningMarker", "<p class=\"ipaddress\">", "\u2026", Arrival::CutShort},
        CutCase{"CutInsideTheOpeningMarker", "<p class=\"ipad", "<p class=\"ipad\u2026", Arrival::CutShort},
        CutCase{"CutInsideTheClosingMarker", "<p class=\"ipaddress\">203.0.113.7</", "203.0.113.7</\u2026",
                Arrival::CutShort},
        CutCase{"CutAfterTheClosingMarker", "<p class=\"ipaddress\">203.0.113.7</p><p>mo", "203.0.113.7",
                Arrival::CutShort},
        CutCase{"CutBeforeAnything", "", "", Arrival::CutShort}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// Exactly one connection is expected, since the window fetches once as it opens.
TEST(AddressLookup, TheServicesParagraphReachesTheLabel)
{
    LoopbackServer server(
        LoopbackServer::Script::Respond(Page("<html><body><p class=\"ipaddress\">203.0.113.7</p></body></html>")));
    const Opened opened = OpenWindowAgainst(server.Port());
    EXPECT_EQ(opened.text, "203.0.113.7");
    EXPECT_EQ(server.Connections(), 1u);
}

// What the window shows for each kind of answer, from the bytes a server
// sends to the text drawn in the window.
struct ShownCase {
    const char* name;
    std::string answer; // sent, then the connection is closed
    std::string text;   // the value label's text
    std::string drawn;  // the label's text on one line, before any cut
    bool cut = false;   // wider than the label: drawn ends in "…" instead
};

// Lets gtest name a failing case instead of dumping its bytes.
void PrintTo(const ShownCase& shown, std::ostream* out)
{
    *out << shown.name;
}

class WhatTheWindowShows : public testing::TestWithParam<ShownCase> {};

// Sends each answer, closes, and checks both the label's text and what the widget draws.
TEST_P(WhatTheWindowShows, ForEachKindOfAnswer)
{
    const ShownCase& c = GetParam();
    LoopbackServer server(LoopbackServer::Script::Respond(c.answer));
    const Opened opened = OpenWindowAgainst(server.Port());
    EXPECT_EQ(opened.text, c.text);
    const QString drawn = QString::fromStdString(c.drawn);
    // How much of a wide value fits depends on the label's width and font. So a cut line is only
    // checked to end in one ellipsis, with its text before that being a prefix of the full line.
    if (c.cut) {
        EXPECT_TRUE(opened.drawn.endsWith(QChar(0x2026))) << opened.drawn.toStdString();
        EXPECT_TRUE(drawn.startsWith(opened.drawn.chopped(1))) << opened.drawn.toStdString();
    } else {
        EXPECT_EQ(opened.drawn, drawn);
    }
}

// A response that is not HTTP, or whose header block never ends or outgrows
// HTTPSocket::kMaxHeaderBytes, leaves the label empty, while error and redirect pages still show
// their body. A page of kMaxPageBytes + 1 nines keeps kMaxPageBytes of them plus an ellipsis. A
// Content-Length above what arrived marks the value cut short, unless the closing marker came
// first. In drawn, each line end becomes one space, as in the redirect case.
INSTANTIATE_TEST_SUITE_P(
    Answers, WhatTheWindowShows,
    testing::Values(
        ShownCase{"BetweenTheMarkers", Page("<p class=\"ipaddress\">203.0.113.7</p>"), "203.0.113.7", "203.0.113.7"},
        ShownCase{"NoClosingMarker", Page("<p class=\"ipaddress\">203.0.113.7"), "203.0.113.7", "203.0.113.7"},
        ShownCase{"NoMarker", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n198.51.100.2", "198.51.100.2",
                  "198.51.100.2"},
        ShownCase{"TheWidestIPv4Address", Page("255.255.255.255"), "255.255.255.255", "255.255.255.255"},
        ShownCase{"ALongIPv6Address", Page("2001:db8:85a3::8a2e:370:7334"), "2001:db8:85a3::8a2e:370:7334",
                  "2001:db8:85a3::8a2e:370:7334", true},
        ShownCase{"EndedInsideTheHeaderBlock", "HTTP/1.0 200 OK\r\nX-Cut: ", "", ""},
        ShownCase{"AHeaderBlockPastItsBound",
                  "HTTP/1.0 200 OK\r\nX-Pad: " + std::string(HTTPSocket::kMaxHeaderBytes, 'p') + "\r\n\r\n198.51.100.2", "",
                  ""},
        ShownCase{"NotHTTP", "203.0.113.7", "", ""},
        ShownCase{"CutShortWithNoMarker", "HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n203.0.11", "203.0.11\u2026",
                  "203.0.11\u2026"},
        ShownCase{"CutShortAfterTheOpeningMarker",
                  "HTTP/1.0 200 OK\r\nContent-Length: 40\r\n\r\n<p class=\"ipaddress\">203.0", "203.0\u2026",
                  "203.0\u2026"},
        ShownCase{"CutShortAfterTheClosingMarker",
                  "HTTP/1.0 200 OK\r\nContent-Length: 60\r\n\r\n<p class=\"ipaddress\">203.0.113.7</p><p>mo",
                  "203.0.113.7", "203.0.113.7"},
        ShownCase{"APagePastItsBound", Page(std::string(HTTPSocket::kMaxPageBytes + 1, '9')),
                  std::string(HTTPSocket::kMaxPageBytes, '9') + "\u2026", std::string(HTTPSocket::kMaxPageBytes, '9'), true},
        ShownCase{"CutShortBeforeAnyByteOfThePage", "HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n", "", ""},
        ShownCase{"CutShortAfterABareCRBlockWithACRLF", "HTTP/1.0 200 OK\rX: a\r\nContent-Length: 11\r\r203.0.11",
                  "203.0.11\u2026", "203.0.11\u2026"},
        ShownCase{"AnErrorPage", "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\nNot Found", "Not Found",
                  "Not Found"},
        ShownCase{"ARedirectsPage",
                  "HTTP/1.0 301 Moved Permanently\r\nLocation: https://address.example/\r\n\r\n"
                  "<html>\r\n<head><title>301 Moved</title></head>\r\n",
                  "<html>\r\n<head><title>301 Moved</title></head>\r\n",
                  "<html> <head><title>301 Moved</title></head> ", true}),
    [](const testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

// A URL and the parts ServiceAt must read from it.
struct ServiceCase {
    const char* url;
    test::ServiceAddress address;
};

class ServiceAddressTest : public testing::TestWithParam<ServiceCase> {};

// The tests aim the service's name, port and request at their loopback
// server through this reading of the URL, whatever form the URL takes.
TEST_P(ServiceAddressTest, ReadsHostPortAndTargetFromTheURL)
{
    const test::ServiceAddress found = test::ServiceAt(GetParam().url);
    const test::ServiceAddress& expected = GetParam().address;
    EXPECT_EQ(found.host, expected.host);
    EXPECT_EQ(found.port, expected.port);
    EXPECT_EQ(found.hostHeader, expected.hostHeader);
    EXPECT_EQ(found.target, expected.target);
}

// The first case is the program's own URL, where no port gives 80 and an empty path gives "/". The
// second shows an explicit port kept in the Host header.
INSTANTIATE_TEST_SUITE_P(
    URLs, ServiceAddressTest,
    testing::Values(ServiceCase{kServiceURL, {"api.ipify.org", 80, "api.ipify.org", "/"}},
                    ServiceCase{"http://address.example:8080/where/is?me=1",
                                {"address.example", 8080, "address.example:8080", "/where/is?me=1"}}));

// The head promises 11 bytes, but only 8 arrive before an orderly close. The label and the QLabel
// both show the value with the ellipsis.
TEST(AddressLookup, APageCutShortByItsServerShowsItsValueWithASign)
{
    LoopbackServer server(LoopbackServer::Script::Respond("HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n203.0.11"));
    const Opened opened = OpenWindowAgainst(server.Port());
    EXPECT_EQ(opened.text, "203.0.11\u2026");
    EXPECT_EQ(opened.shown, QString::fromUtf8("203.0.11\u2026"));
}

// ClosedPort gives a port with nothing listening, so the connection is refused. The label then
// ends empty rather than keeping any waiting text.
TEST(AddressLookup, ARefusedConnectionShowsNothingInPlaceOfWait)
{
    test::ClosedPort closed;
    const Opened opened = OpenWindowAgainst(closed.Port());
    EXPECT_EQ(opened.text, "");
    EXPECT_EQ(opened.shown, "");
}

// The paragraph holds tags, an entity, a byte that is not valid UTF-8 and an embedded NUL. The
// text keeps every byte, and the QLabel is set to plain text, so tags and the entity are drawn
// literally, with a replacement character for the bad bytes.
TEST(AddressLookup, MarkupAndBrokenBytesInTheParagraphAreShownAsPlainCharacters)
{
    // The length 2 is needed to keep the NUL, since a plain literal would stop at it.
    const std::string inside = std::string("<b>203.0.113.7</b>&amp;\xff") + std::string("\0x", 2);
    LoopbackServer server(LoopbackServer::Script::Respond(Page("<p class=\"ipaddress\">" + inside + "</p>")));
    const Opened opened = OpenWindowAgainst(server.Port());
    EXPECT_EQ(opened.text, inside);
    EXPECT_EQ(opened.format, Qt::PlainText);
    EXPECT_TRUE(opened.shown.startsWith("<b>203.0.113.7</b>&amp;")) << opened.shown.toStdString();
    EXPECT_TRUE(opened.shown.contains(QChar::ReplacementCharacter));
}

// Runs the whole MainRoutine. The RuntimeRun probe reads the label when the runtime's run is
// reached and quits at once. This shows the address was already in place before any event was
// handled.
TEST(AddressLookup, FetchesOncePerStartAndWaitsForItInOpen)
{
    LoopbackServer server(LoopbackServer::Script::Respond(Page("<p class=\"ipaddress\">203.0.113.7</p>")));
    test::ScopedResolver resolver(kService.host, server.Port());
    test::ProbeRecorder probe;
    std::optional<std::string> whenTheLoopRuns;
    probe.At("RuntimeRun", [&] {
        whenTheLoopRuns = netWindow()->routerIPField()->Text();
        fw::Quit(0);
    });
    EXPECT_EQ(MainRoutine(), 0);
    EXPECT_EQ(whenTheLoopRuns, "203.0.113.7");
    EXPECT_EQ(server.Connections(), 1u);
    // Exactly one lookup, of the service host at the URL's port, and the server received the
    // program's exact request bytes.
    EXPECT_EQ(resolver.Lookups(), (std::vector<test::ScopedResolver::Lookup>{{kService.host, kService.port}}));
    EXPECT_EQ(server.Received(), test::ServiceRequest());
}

} // namespace
} // namespace routerip
