#include "HTTPSocket.h"

#include "framework/Application.h"
#include "framework/ClassRegistry.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace routerip {

namespace {

const fw::String kCRLF = "\r\n";

// The longest line end of a header block's last line and its closing empty
// line together: CR LF CR LF.
constexpr std::size_t kLongestHeaderEnd = 4;

// A length as HTTP writes it, digits alone; none for anything else. A length
// past every whole number is as good as endless.
std::optional<std::uint64_t> DeclaredLength(std::string_view text)
{
    text = text.substr(0, text.find_last_not_of(" \t\r") + 1);
    std::uint64_t length = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, length);
    if (stop != end || error == std::errc::invalid_argument)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<std::uint64_t>::max();
    return length;
}

// Whether an answer that begins with these bytes may still be HTTP: every
// HTTP answer opens with its status line, "HTTP/1.0 200 OK" or the like.
bool MayOpenAStatusLine(std::string_view bytes)
{
    constexpr std::string_view kProtocol = "HTTP/";
    return kProtocol.starts_with(bytes.substr(0, kProtocol.size()));
}

// Clears the re-entry guard on every way out, an exception's included.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~ReentryGuard() { flag_ = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool& flag_;
};

} // namespace

const fw::ClassInfo& HTTPSocket::StaticClass()
{
    static const fw::ClassInfo info{
        .name = "HTTPSocket",
        .base = &fw::TCPSocket::StaticClass(),
        .properties =
            {
                fw::PropertyRecord<&HTTPSocket::SetYield>("Yield"),
                fw::PropertyRecord<&HTTPSocket::SetDefaultPort>("DefaultPort"),
            },
        .members = {fw::MethodRecord<&HTTPSocket::Constructor>("Constructor")},
        .factory = &fw::Make<HTTPSocket>,
    };
    return fw::MakeKnown(info);
}

void HTTPSocket::Constructor()
{
    InitializeRequestHeaders();
    defaultPort_ = 80;
}

fw::String HTTPSocket::Get(const fw::String& url, std::int32_t timeout)
{
    timeoutSeconds_ = timeout;
    DoConnect(url, "GET");
    WaitForPage();
    return pageBuffer_;
}

void HTTPSocket::SetRequestHeader(const fw::String& name, const fw::String& value)
{
    if (!requestHeaders_)
        InitializeRequestHeaders();
    InternetHeaders& headers = fw::NotNil(requestHeaders_, "the request headers");
    if (value.empty())
        headers.Delete(name);
    else
        headers.SetHeader(name, value);
}

void HTTPSocket::SetUnlimitedWaitBounds(std::chrono::milliseconds idle, std::chrono::milliseconds total)
{
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, fw::kTicksPerSecond>>;
    idleBoundTicks_ = std::chrono::ceil<Tick>(idle).count();
    totalBoundTicks_ = std::chrono::ceil<Tick>(total).count();
}

void HTTPSocket::WaitForPage()
{
    const fw::Ref<fw::Application> application = fw::ApplicationObject();
    pageComplete_ = false;
    errorCode_ = 0;

    const bool limited = timeoutSeconds_ > 0;
    const std::int64_t idleTicks = limited ? std::int64_t{timeoutSeconds_} * fw::kTicksPerSecond : idleBoundTicks_;
    const std::int64_t start = fw::Ticks();
    std::int64_t deadline = start + idleTicks;
    bool lastConnected = false;
    std::uint64_t lastArrivals = arrivals_;

    while (!pageComplete_ && errorCode_ == 0) {
        // Waits a little for the connection when nothing is ready, so the
        // loop does not spin.
        Poll();
        if (yield_ && application)
            application->DoEvents(-1);
        const std::int64_t now = fw::Ticks();
        if (connectionValid_ != lastConnected) {
            lastConnected = connectionValid_;
            deadline = now + idleTicks;
        } else if (arrivals_ != lastArrivals) {
            lastArrivals = arrivals_;
            deadline = now + idleTicks;
        }
        // Without a limit of the caller's, a server that never ends the page
        // must not hold the caller for ever.
        if (now > deadline || (!limited && now > start + totalBoundTicks_)) {
            Close();
            connectionValid_ = false;
            // Nothing more will come to follow a CR held back for its LF.
            if (!pageHeaders_ && !Unread().empty())
                HandleNewData(true);
            if (errorCode_ == 0) {
                // A server that keeps the connection open after the whole
                // body has still sent the whole page.
                if (BodyReachedDeclaredLength())
                    ProcessPage();
                else
                    SetError(kTimedOut);
            }
            break;
        }
    }
}

void HTTPSocket::DoConnect(const fw::String& url, const fw::String& action)
{
    errorCode_ = 0;
    // A connection that fails to come up must not return an earlier page.
    ResetVariables();
    ParseURL(url);
    processingURL_ = url;
    // No proxy is ever set: this client offers none.
    if (!httpProxyAddress_.empty()) {
        SetAddress(httpProxyAddress_);
        SetPort(httpProxyPort_);
        if (Port() == 0)
            SetPort(defaultPort_);
    }
    httpAction_ = action;
    Close();
    // Close raises no Error event, so the earlier connection ends here.
    connectionValid_ = false;
    Purge();
    Connect();
}

void HTTPSocket::ParseURL(const fw::String& url)
{
    // Any scheme, the secure one too, gives a plain connection.
    const std::size_t scheme = url.find("://");
    const fw::String rest = scheme == fw::String::npos ? url : url.substr(scheme + 3);

    const std::size_t slash = rest.find('/');
    server_ = rest.substr(0, slash);
    path_ = slash == fw::String::npos ? fw::String{} : rest.substr(slash);
    if (path_.empty())
        path_ = "/";

    std::int32_t port = fw::WholeNumber<std::int32_t>(fw::Val(fw::NthField(server_, ":", 2)));
    if (port == 0)
        port = defaultPort_;
    SetPort(port);
    SetAddress(fw::NthField(server_, ":", 1));
}

void HTTPSocket::InitializeRequestHeaders()
{
    requestHeaders_ = fw::NewObject<InternetHeaders>();
    InternetHeaders& headers = fw::NotNil(requestHeaders_, "the request headers");
    headers.Constructor();
    headers.SetHeader("Accept", "*/*");
    headers.SetHeader("Accept-Language", "en");
}

void HTTPSocket::ResetVariables()
{
    pageBuffer_.clear();
    pageHeaders_ = nullptr;
    httpStatusCode_ = 0;
    totalLength_ = 0;
    currentLength_ = 0;
    pageComplete_ = false;
    declaredLength_.reset();
    headerLines_ = {};
}

void HTTPSocket::SendRequest(const fw::String& action)
{
    if (!requestHeaders_)
        InitializeRequestHeaders();
    InternetHeaders& headers = fw::NotNil(requestHeaders_, "the request headers");
    headers.SetHeader("Host", server_);
    // No credentials are ever set: this client asks for none.
    if (!authenticationKey_.empty())
        SetRequestHeader("Authorization", authenticationKey_);
    if (!proxyAuthenticationKey_.empty())
        SetRequestHeader("Proxy-Authorization", proxyAuthenticationKey_);
    // Only GET is ever sent: this client makes no other request.
    if (action == "POST") {
        headers.SetHeader("Content-type", postContentType_);
        headers.SetHeader("Content-length", std::to_string(postContent_.size()));
    } else {
        postContent_.clear();
        postContentType_.clear();
        SetRequestHeader("Content-type", "");
        SetRequestHeader("Content-length", "");
    }
    // No proxy is ever set: this client offers none.
    if (!httpProxyAddress_.empty())
        path_ = processingURL_;

    fw::String text = action + " " + path_ + " HTTP/1.0" + kCRLF + headers.FormatHTTPHeaders();
    // Credentials would go out with one request only; none are ever set.
    if (!authenticationKey_.empty()) {
        SetRequestHeader("Authorization", "");
        authenticationKey_.clear();
    }
    if (!proxyAuthenticationKey_.empty()) {
        SetRequestHeader("Proxy-Authorization", "");
        proxyAuthenticationKey_.clear();
    }
    text += kCRLF + kCRLF + postContent_;
    Write(text);
}

void HTTPSocket::HandleNewData(bool connectionEnded)
{
    if (threadProtection_)
        return;
    const ReentryGuard guard(threadProtection_);

    if (pageHeaders_) {
        ProcessData(ReadAll());
        return;
    }

    if (!MayOpenAStatusLine(Unread())) {
        Abandon(kNotHTTP);
        return;
    }
    const std::optional<HeaderLines::BlockEnd> end = headerLines_.FindBlockEnd(Unread(), connectionEnded);
    // Without an end in this many bytes, none can come within the bound.
    if (end ? end->blockBytes > kMaxHeaderBytes : Unread().size() >= kMaxHeaderBytes + kLongestHeaderEnd) {
        Abandon(kHeadersTooLarge);
        return;
    }
    // Otherwise try again on the next arrival.
    if (!end)
        return;

    ParseHeaders(Read(static_cast<std::int32_t>(end->blockBytes)));
    // No 401 or 407 turns to authentication: this client has no credentials to offer.
    Read(static_cast<std::int32_t>(end->bodyStart - end->blockBytes));
    ProcessData(ReadAll());
}

void HTTPSocket::ParseHeaders(const fw::String& block)
{
    pageHeaders_ = fw::NewObject<InternetHeaders>();
    InternetHeaders& headers = fw::NotNil(pageHeaders_, "the response headers");
    headers.Constructor();

    const fw::String statusLine(HeaderLines::FirstLine(block));
    httpStatusCode_ = fw::WholeNumber<std::int32_t>(fw::Val(fw::NthField(statusLine, " ", 2)));

    headers.ParseHeaders(block);
    if (headers.NameCount("Content-length") > 0)
        totalLength_ = fw::WholeNumber<std::int64_t>(fw::Val(headers.Value("Content-length")));
    // Lengths that disagree leave the page whole only once it meets them all.
    for (const fw::String& value : headers.Values("Content-length")) {
        const std::optional<std::uint64_t> length = DeclaredLength(value);
        if (length && (!declaredLength_ || *length > *declaredLength_))
            declaredLength_ = length;
    }
}

void HTTPSocket::ProcessData(const fw::String& data)
{
    if (httpAction_ == "HEAD")
        return;
    currentLength_ += static_cast<std::int64_t>(data.size());

    const std::size_t room = kMaxPageBytes - pageBuffer_.size();
    if (data.size() > room) {
        pageBuffer_.append(data, 0, room);
        Abandon(kPageTooLarge);
        return;
    }
    pageBuffer_ += data;

    // A 401 or 407 page is complete once the connection is down; every other waits for Event_Error.
    if ((httpStatusCode_ == 401 || httpStatusCode_ == 407) && !IsConnected())
        ProcessPage();
}

void HTTPSocket::ProcessPage()
{
    pageComplete_ = true;
}

void HTTPSocket::SetError(std::int32_t code)
{
    errorCode_ = code;
}

void HTTPSocket::Abandon(std::int32_t code)
{
    Close();
    connectionValid_ = false;
    SetError(code);
}

void HTTPSocket::Event_Connected()
{
    connectionValid_ = true;
    ResetVariables();
    if (httpAction_.empty())
        httpAction_ = "GET";
    SendRequest(httpAction_);
}

void HTTPSocket::Event_DataAvailable()
{
    ++arrivals_;
    HandleNewData(false);
}

void HTTPSocket::Event_Error()
{
    const bool wasConnected = connectionValid_;
    connectionValid_ = false;
    if (!wasConnected) {
        // The host could not be resolved or reached.
        SetError(LastErrorCode());
        return;
    }
    // The connection has ended: what came is all there will be, whether or
    // not it completes a header block.
    if (!Unread().empty())
        HandleNewData(true);
    if (errorCode_ == 0)
        ConnectionEnded(LastErrorCode());
}

void HTTPSocket::ConnectionEnded(std::int32_t how)
{
    if (!pageHeaders_)
        SetError(kHeadersCutShort);
    // A body that has all it declared stands, whatever broke after it; one
    // that declared nothing is whole only when the server ended it in order.
    else if (BodyReachedDeclaredLength() || (!declaredLength_ && how == kConnectionClosed))
        ProcessPage();
    else
        SetError(declaredLength_ ? kPageCutShort : how);
}

bool HTTPSocket::BodyReachedDeclaredLength() const
{
    return pageHeaders_ && declaredLength_ && pageBuffer_.size() >= *declaredLength_;
}

void HTTPSocket::Event_SendComplete() {}

} // namespace routerip
