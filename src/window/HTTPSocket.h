#pragma once

#include "HeaderLines.h"
#include "InternetHeaders.h"

#include "framework/TCPSocket.h"
#include "framework/Ticks.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace routerip {

// An HTTP/1.0 client that fetches one page at a time, synchronously: Get
// polls the connection on the caller's thread until the server has closed
// it, an error is recorded or a bound of the wait passes.
class HTTPSocket : public fw::TCPSocket {
public:
    // Error codes of the fetch itself; every other non-zero ErrorCode is the
    // socket's LastErrorCode.
    static constexpr std::int32_t kTimedOut = -1;
    static constexpr std::int32_t kPageTooLarge = -2;
    static constexpr std::int32_t kHeadersTooLarge = -3;
    // The connection ended before the body reached the length that its
    // "Content-Length" declared; the page holds what came.
    static constexpr std::int32_t kPageCutShort = -4;
    // The connection ended before the header block did: no page came.
    static constexpr std::int32_t kHeadersCutShort = -5;
    // The answer does not open with an HTTP status line: whatever it holds is
    // no page. The fetch ends as soon as its first bytes tell.
    static constexpr std::int32_t kNotHTTP = -6;

    // The body never grows beyond this.
    static constexpr std::size_t kMaxPageBytes = 8 * 1024 * 1024;
    // Nor the header block, its closing empty line not counted.
    static constexpr std::size_t kMaxHeaderBytes = 512 * 1024;

    // A fetch without a time limit still ends: after this long without a
    // change of the connection or a byte received, or after this long in all.
    static constexpr std::chrono::seconds kIdleBound{20};
    static constexpr std::chrono::seconds kTotalBound{60};

    static const fw::ClassInfo& StaticClass();
    const fw::ClassInfo& Class() const override { return StaticClass(); }

    // Sets up the request headers "Accept" and "Accept-Language" and the
    // default port 80.
    void Constructor();

    // Fetches the page at url and returns its body as received; the empty
    // text when no connection came up. timeout is the longest inactivity in
    // seconds; below 1 the bounds above apply. ErrorCode is 0 only when the
    // page arrived whole: the body reached the length that its header block
    // declared, however the connection ended after that, or, with no length
    // declared, the server ended the connection in order. Failures raise
    // nothing: they leave ErrorCode non-zero, and what had arrived is
    // returned. Nothing of an earlier fetch is left once it has begun.
    fw::String Get(const fw::String& url, std::int32_t timeout);

    std::int32_t ErrorCode() const { return errorCode_; }
    // The status of the last response; 0 until its header block has arrived.
    std::int32_t HTTPStatusCode() const { return httpStatusCode_; }
    // Sets a header of every request; an empty value removes it.
    void SetRequestHeader(const fw::String& name, const fw::String& value);
    // The headers of the last response; nil until its header block has arrived.
    const fw::Ref<InternetHeaders>& PageHeaders() const { return pageHeaders_; }

    // Whether the wait also lets the application handle its events.
    bool Yield() const { return yield_; }
    void SetYield(bool yield) { yield_ = yield; }
    // The port of a URL that names none.
    std::int32_t DefaultPort() const { return defaultPort_; }
    void SetDefaultPort(std::int32_t port) { defaultPort_ = port; }

protected:
    void Event_Connected() override;
    void Event_DataAvailable() override;
    void Event_Error() override;
    void Event_SendComplete() override;

    // Replaces kIdleBound and kTotalBound for this socket, so that tests need
    // not wait a minute.
    void SetUnlimitedWaitBounds(std::chrono::milliseconds idle, std::chrono::milliseconds total);

private:
    void WaitForPage();
    void DoConnect(const fw::String& url, const fw::String& action);
    void ParseURL(const fw::String& url);
    void InitializeRequestHeaders();
    void ResetVariables();
    void SendRequest(const fw::String& action);
    // With connectionEnded, the unread bytes are all there will be.
    void HandleNewData(bool connectionEnded);
    void ParseHeaders(const fw::String& block);
    void ProcessData(const fw::String& data);
    void ProcessPage();
    void SetError(std::int32_t code);
    // Judges the page once the connection is down and no byte is left unread.
    void ConnectionEnded(std::int32_t how);
    bool BodyReachedDeclaredLength() const;
    // Closes the connection and records the code: the fetch ends unfinished.
    void Abandon(std::int32_t code);

    std::int32_t defaultPort_ = 0;
    std::int32_t errorCode_ = 0;
    fw::Ref<InternetHeaders> requestHeaders_;
    // Guards HandleNewData against re-entry from a nested Poll on the one thread.
    bool threadProtection_ = false;
    std::int32_t timeoutSeconds_ = 0;
    bool yield_ = false;
    bool connectionValid_ = false;
    fw::String httpAction_;
    std::int32_t httpStatusCode_ = 0;
    fw::String pageBuffer_;
    bool pageComplete_ = false;
    fw::Ref<InternetHeaders> pageHeaders_;
    fw::String path_;
    fw::String processingURL_;
    fw::String server_; // the host as the URL writes it, port included: the "Host" header

    // Facilities this client does not offer keep their fields, always empty,
    // so that the request is built as it would be with them.
    fw::String httpProxyAddress_;
    std::int32_t httpProxyPort_ = 0;
    fw::String postContent_;
    fw::String postContentType_;
    fw::String authenticationKey_;
    fw::String proxyAuthenticationKey_;
    std::int64_t currentLength_ = 0;
    std::int64_t totalLength_ = 0; // from "Content-length"; the body is never cut at it
    // The largest length that a well-formed "Content-Length" of the response
    // declares; the page is not whole before the body has reached it.
    std::optional<std::uint64_t> declaredLength_;

    // Every arrival of bytes counts here, the header block's included, so
    // that the wait sees activity before the page grows.
    std::uint64_t arrivals_ = 0;
    // The search for the header block's end over the unread bytes as they
    // grow, each line judged once its line end is in, so that the end found
    // is the same however the bytes arrive.
    HeaderLines headerLines_;

    std::int64_t idleBoundTicks_ = kIdleBound.count() * fw::kTicksPerSecond;
    std::int64_t totalBoundTicks_ = kTotalBound.count() * fw::kTicksPerSecond;
};

} // namespace routerip
