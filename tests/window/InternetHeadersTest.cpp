/*
 * Checks InternetHeaders, an ordered and case-insensitive store of header name/value pairs,
 * through its public calls. The edit cases change a fresh store with SetHeader, AppendHeader and
 * Delete, then read it back through FormatHTTPHeaders, NameCount and Value. The parse cases feed a
 * raw block with a status line and mixed line ends to ParseHeaders. Further tests cover the
 * "Name:N" index lookup, Values, DetermineEOLCharacter and the class record. Every test gets its
 * own store from NewHeaders, so no state passes between cases.
 */
#include "framework/ClassRegistry.h"
#include "window/InternetHeaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace routerip {
namespace {

// Builds the object through the class registry and then calls Constructor; the Empty case shows
// the result holds no headers.
fw::Ref<InternetHeaders> NewHeaders()
{
    auto headers = fw::CheckCast<InternetHeaders>(fw::RuntimeNewObject(InternetHeaders::StaticClass()));
    headers->Constructor();
    return headers;
}

// One edit scenario: edit changes the store, formatted is the expected FormatHTTPHeaders text, and
// count is the expected NameCount for countedName.
struct EditCase {
    const char* name;
    std::function<void(InternetHeaders&)> edit;
    std::string formatted;
    std::string countedName;
    std::int32_t count;
    std::string firstValue; // Value(countedName)
};

// gtest calls this to print a failing parameter, so the output shows the case name and not the raw
// struct.
void PrintTo(const EditCase& edit, std::ostream* out)
{
    *out << edit.name;
}

class InternetHeadersEdit : public testing::TestWithParam<EditCase> {};

TEST_P(InternetHeadersEdit, StoresAndFormatsInOrder)
{
    auto headers = NewHeaders();
    GetParam().edit(*headers);
    EXPECT_EQ(headers->FormatHTTPHeaders(), GetParam().formatted);
    EXPECT_EQ(headers->NameCount(GetParam().countedName), GetParam().count);
    EXPECT_EQ(headers->Value(GetParam().countedName), GetParam().firstValue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InternetHeadersEdit,
    testing::Values(
        EditCase{"Empty", [](InternetHeaders&) {}, "", "Accept", 0, ""},
        EditCase{"SetKeepsFirstStoredOrder",
                 [](InternetHeaders& h) {
                     // Setting a name that is not yet stored appends it at the end, so the output
                     // follows the order of the calls.
                     h.SetHeader("Accept", "*/*");
                     h.SetHeader("Accept-Language", "en");
                     h.SetHeader("Host", "address.example");
                 },
                 "Accept: */*\r\nAccept-Language: en\r\nHost: address.example", "Host", 1, "address.example"},
        EditCase{"SetReplacesInPlace",
                 [](InternetHeaders& h) {
                     h.SetHeader("A", "1");
                     h.SetHeader("B", "2");
                     // A name with one value is replaced where it stands, so A stays ahead of B.
                     h.SetHeader("A", "3");
                 },
                 "A: 3\r\nB: 2", "A", 1, "3"},
        EditCase{"NamesMatchWithoutCase",
                 [](InternetHeaders& h) {
                     h.SetHeader("Content-Length", "10");
                     // The second spelling matches the first and replaces its value, but the
                     // stored spelling "Content-Length" is kept.
                     h.SetHeader("content-length", "12");
                 },
                 "Content-Length: 12", "CONTENT-LENGTH", 1, "12"},
        EditCase{"AppendKeepsEveryValue",
                 [](InternetHeaders& h) {
                     h.AppendHeader("Set-Cookie", "a=1");
                     h.AppendHeader("Via", "x");
                     h.AppendHeader("Set-Cookie", "b=2");
                     // Each appended pair keeps its own spelling in the output, while NameCount
                     // and Value match all three Set-Cookie values without case.
                     h.AppendHeader("set-cookie", "c=3");
                 },
                 "Set-Cookie: a=1\r\nVia: x\r\nSet-Cookie: b=2\r\nset-cookie: c=3", "Set-Cookie", 3, "a=1"},
        EditCase{"SetOverSeveralValuesLeavesOneAtTheEnd",
                 [](InternetHeaders& h) {
                     h.AppendHeader("X", "1");
                     h.AppendHeader("X", "2");
                     h.SetHeader("Y", "y");
                     // Unlike the single-value case, setting X over two values drops both and puts
                     // the one new pair after Y.
                     h.SetHeader("X", "9");
                 },
                 "Y: y\r\nX: 9", "X", 1, "9"},
        EditCase{"DeleteRemovesEveryValue",
                 [](InternetHeaders& h) {
                     h.AppendHeader("X", "1");
                     h.SetHeader("Y", "y");
                     h.AppendHeader("X", "2");
                     // Delete matches without case and removes every X value; deleting the absent
                     // name changes nothing.
                     h.Delete("x");
                     h.Delete("Absent");
                 },
                 "Y: y", "X", 0, ""}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// One parse scenario: block is the raw input with its status line, and formatted is the expected
// output after parsing.
struct ParseCase {
    const char* name;
    std::string block;
    std::string formatted;
};

void PrintTo(const ParseCase& parse, std::ostream* out)
{
    *out << parse.name;
}

class InternetHeadersParse : public testing::TestWithParam<ParseCase> {};

// Output lines are always joined by "\r\n" with no trailing line end, and each is "name: value";
// the status line is dropped, and spaces after the colon collapse, as "Server:   spaced" gives
// "Server: spaced".
TEST_P(InternetHeadersParse, ReadsAHeaderBlock)
{
    auto headers = NewHeaders();
    // The stale pair must be absent afterwards, which shows that ParseHeaders replaces the store
    // and does not merge into it.
    headers->SetHeader("Stale", "gone after parsing");
    headers->ParseHeaders(GetParam().block);
    EXPECT_EQ(headers->FormatHTTPHeaders(), GetParam().formatted);
    // RawHeaders must return the block exactly as given, including the status line and its
    // original line ends.
    EXPECT_EQ(headers->RawHeaders(), GetParam().block);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InternetHeadersParse,
    testing::Values(
        ParseCase{"CRLF", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nServer:   spaced",
                  "Content-Type: text/html\r\nServer: spaced"},
        ParseCase{"LFOnly", "HTTP/1.0 200 OK\nA: 1\nB:2", "A: 1\r\nB: 2"},
        ParseCase{"CROnly", "HTTP/1.0 200 OK\rA: 1\rB: 2", "A: 1\r\nB: 2"},
        ParseCase{"ContinuationWithSpace", "HTTP/1.0 200 OK\r\nX-Note: first\r\n second\r\nY: y",
                  "X-Note: first second\r\nY: y"},
        ParseCase{"ContinuationWithTab", "HTTP/1.0 200 OK\r\nX-Note: first\r\n\tsecond", "X-Note: first second"},
        ParseCase{"ContinuationKeepsFurtherSpaces", "HTTP/1.0 200 OK\nX-Note: first\n   second",
                  "X-Note: first   second"},
        ParseCase{"ValueWithColons", "HTTP/1.0 302 Found\r\nLocation: http://address.example:8080/",
                  "Location: http://address.example:8080/"},
        ParseCase{"RepeatedNames", "HTTP/1.0 200 OK\r\nSet-Cookie: a\r\nSet-Cookie: b",
                  "Set-Cookie: a\r\nSet-Cookie: b"},
        // Servers that mix their line ends: each line ends at its own.
        ParseCase{"BareLFThenCRLF", "HTTP/1.0 200 OK\nContent-Length: 13\r\nServer: t",
                  "Content-Length: 13\r\nServer: t"},
        ParseCase{"CRLFThenBareLF", "HTTP/1.0 200 OK\r\nContent-Length: 12\nServer: t\r\nVia: v",
                  "Content-Length: 12\r\nServer: t\r\nVia: v"},
        ParseCase{"ContinuationAfterABareLF", "HTTP/1.0 200 OK\r\nX-Note: first\n second\r\nY: y",
                  "X-Note: first second\r\nY: y"},
        ParseCase{"ContinuationAfterACRLFAmongLFs", "HTTP/1.0 200 OK\nX-Note: first\r\n\tsecond\nY: y",
                  "X-Note: first second\r\nY: y"},
        // Only a CR right before an LF belongs to the line end there.
        ParseCase{"CRNotBeforeLFStaysInALFBlock", "HTTP/1.0 200 OK\nA: 1\rB: 2\nC: 3\r\r\n",
                  "A: 1\rB: 2\r\nC: 3\r"},
        // A block opened by a bare CR ends every line at CR, an LF right
        // after it belonging to the line end: none glues a header to the
        // status line, and none hides behind an LF.
        ParseCase{"BareCRThenCRLF", "HTTP/1.0 200 OK\rContent-Length: 13\r\nServer: t",
                  "Content-Length: 13\r\nServer: t"},
        ParseCase{"ContinuationAfterACRLFInABareCRBlock", "HTTP/1.0 200 OK\rX-Note: first\r\n second\rY: y",
                  "X-Note: first second\r\nY: y"},
        ParseCase{"BareCRThenBareLF", "HTTP/1.0 200 OK\rA: 1\nB: 2\rC: 3", "A: 1\nB: 2\r\nC: 3"},
        ParseCase{"ContinuationInABareCRBlockWithLFs", "HTTP/1.0 200 OK\rX-Note: first\r second\nY: y\rZ: z",
                  "X-Note: first second\nY: y\r\nZ: z"},
        ParseCase{"StatusLineOnly", "HTTP/1.0 204 No Content", ""},
        ParseCase{"EmptyBlock", "", ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// "Name:N" selects the Nth value of a name, counting from 0; an index past the last value yields
// an empty string.
TEST(InternetHeaders, FurtherValuesTakeTheFirstFreeNumberAgainAfterADelete)
{
    auto headers = NewHeaders();
    // 1000 values make the index run to three digits.
    for (int i = 0; i < 1000; ++i)
        headers->AppendHeader("Via", std::to_string(i));
    EXPECT_EQ(headers->NameCount("via"), 1000);
    EXPECT_EQ(headers->Value("Via"), "0");
    // The name part of "VIA:999" matches without case, and 999 is the last of the 1000 values.
    EXPECT_EQ(headers->Value("VIA:999"), "999");
    EXPECT_EQ(headers->Value("Via:1000"), "");

    // Server is set first so the Delete below can be seen to leave other names alone.
    headers->SetHeader("Server", "s");
    headers->Delete("via");
    EXPECT_EQ(headers->NameCount("Via"), 0);
    EXPECT_EQ(headers->Value("Via:1"), "");
    EXPECT_EQ(headers->FormatHTTPHeaders(), "Server: s");

    headers->AppendHeader("Via", "a");
    headers->AppendHeader("via", "b");
    // After the Delete the numbering starts again from 0, so the second new value, "b", is index 1
    // and index 2 is empty.
    EXPECT_EQ(headers->Value("Via:1"), "b");
    EXPECT_EQ(headers->Value("Via:2"), "");
    EXPECT_EQ(headers->FormatHTTPHeaders(), "Server: s\r\nVia: a\r\nvia: b");
}

TEST(InternetHeaders, ValuesListsEveryValueOfANameInOrder)
{
    auto headers = NewHeaders();
    headers->ParseHeaders("HTTP/1.0 200 OK\r\nContent-Length: 4\r\nX-Other: x\r\ncontent-length: 9\r\n");
    // Values gathers both Content-Length values in stored order, skipping over X-Other, while a
    // numbered name or an unknown name gets an empty list.
    EXPECT_EQ(headers->Values("CONTENT-LENGTH"), (std::vector<fw::String>{"4", "9"}));
    EXPECT_TRUE(headers->Values("Content-Length:1").empty());
    EXPECT_TRUE(headers->Values("Server").empty());
}

// Name matching compares whole names, so deleting X leaves X-Y and X9 even though they start with
// X.
TEST(InternetHeaders, ANameDoesNotReachLongerNames)
{
    auto headers = NewHeaders();
    headers->AppendHeader("X", "1");
    headers->AppendHeader("X", "2");
    headers->SetHeader("X-Y", "3");
    headers->SetHeader("X9", "4");
    headers->Delete("X");
    EXPECT_EQ(headers->FormatHTTPHeaders(), "X-Y: 3\r\nX9: 4");
    EXPECT_EQ(headers->NameCount("X:1"), 0);
}

// A CRLF anywhere wins over an earlier bare LF, "\n\r" counts as LF followed by other text, and
// text with no line end falls back to CRLF.
TEST(InternetHeaders, ChoosesTheLineEndTheTextUses)
{
    struct {
        const char* text;
        const char* eol;
    } const cases[] = {
        {"a\r\nb", "\r\n"}, {"a\nb\r\n", "\r\n"}, {"a\nb", "\n"}, {"a\rb", "\r"}, {"a\n\rb", "\n"}, {"ab", "\r\n"},
    };
    // PrintToString escapes the control characters, so a failure message shows which text failed.
    for (const auto& c : cases)
        EXPECT_EQ(InternetHeaders::DetermineEOLCharacter(c.text), c.eol) << testing::PrintToString(c.text);
}

// The registry record must name the class, link it to fw::Object as its base and list Constructor
// as a method.
TEST(InternetHeaders, ClassRecord)
{
    const fw::ClassInfo& record = InternetHeaders::StaticClass();
    EXPECT_EQ(record.name, "InternetHeaders");
    EXPECT_EQ(record.base, &fw::Object::StaticClass());
    EXPECT_NE(record.FindMethod("Constructor"), nullptr);
}

} // namespace
} // namespace routerip
