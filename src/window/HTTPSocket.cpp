#include "HTTPSocket.h"

#include "framework/Application.h"
#include "framework/ClassRegistry.h"

#include <cmath>
#include <limits>

namespace routerip {

namespace {

const fw::String kCRLF = "\r\n";

// The framework's conversion of a number to a whole one: toward zero, and
// held to the type's range.
template <class Whole>
Whole WholeNumber(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    // The highest value may round up as a double, so compare with >= and
    // convert only what is strictly inside the range.
    if (whole <= static_cast<double>(std::numeric_limits<Whole>::min()))
        return std::numeric_limits<Whole>::min();
    if (whole >= static_cast<double>(std::numeric_limits<Whole>::max()))
        return std::numeric_limits<Whole>::max();
    return static_cast<Whole>(whole);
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
    std::size_t lastLength = 0;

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
        } else if (pageBuffer_.size() != lastLength) {
            lastLength = pageBuffer_.size();
            deadline = now + idleTicks;
        }
        // Without a limit of the caller's, a server that never ends the page
        // must not hold the caller for ever.
        if (now > deadline || (!limited && now > start + totalBoundTicks_)) {
            Close();
            SetError(kTimedOut);
            break;
        }
    }
}

void HTTPSocket::DoConnect(const fw::String& url, const fw::String& action)
{
    errorCode_ = 0;
    ParseURL(url);
    processingURL_ = url;
    if (!httpProxyAddress_.empty()) {
        SetAddress(httpProxyAddress_);
        SetPort(httpProxyPort_);
        if (Port() == 0)
            SetPort(defaultPort_);
    }
    httpAction_ = action;
    Close();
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

    std::int32_t port = WholeNumber<std::int32_t>(fw::Val(fw::NthField(server_, ":", 2)));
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
}

void HTTPSocket::SendRequest(const fw::String& action)
{
    if (!requestHeaders_)
        InitializeRequestHeaders();
    InternetHeaders& headers = fw::NotNil(requestHeaders_, "the request headers");
    headers.SetHeader("Host", server_);
    if (!authenticationKey_.empty())
        SetRequestHeader("Authorization", authenticationKey_);
    if (!proxyAuthenticationKey_.empty())
        SetRequestHeader("Proxy-Authorization", proxyAuthenticationKey_);
    if (action == "POST") {
        headers.SetHeader("Content-type", postContentType_);
        headers.SetHeader("Content-length", std::to_string(postContent_.size()));
    } else {
        postContent_.clear();
        postContentType_.clear();
        SetRequestHeader("Content-type", "");
        SetRequestHeader("Content-length", "");
    }
    if (!httpProxyAddress_.empty())
        path_ = processingURL_;

    fw::String text = action + " " + path_ + " HTTP/1.0" + kCRLF + headers.FormatHTTPHeaders();
    // Credentials go out with one request only.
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

void HTTPSocket::HandleNewData()
{
    if (threadProtection_)
        return;
    const ReentryGuard guard(threadProtection_);

    if (pageHeaders_) {
        ProcessData(ReadAll());
        return;
    }

    const fw::String unread = Lookahead();
    fw::String eol = DetermineEOLCharacter(unread);
    std::size_t separator = unread.find(eol + eol);
    // The first of these that occurs ends the header block.
    for (const char* candidate : {"\n", "\r\n", "\r"}) {
        if (separator != fw::String::npos)
            break;
        eol = candidate;
        separator = unread.find(eol + eol);
    }
    // No header block is that long, whether or not its end has arrived.
    if ((separator == fw::String::npos ? unread.size() : separator) > kMaxPageBytes) {
        Close();
        SetError(kPageTooLarge);
        return;
    }
    // Otherwise try again on the next arrival.
    if (separator == fw::String::npos)
        return;

    ParseHeaders(Read(static_cast<std::int32_t>(separator)));
    // A 401 or 407 would ask for credentials here; this client supplies none.
    Read(static_cast<std::int32_t>(2 * eol.size()));
    ProcessData(ReadAll());
}

fw::String HTTPSocket::DetermineEOLCharacter(const fw::String& text)
{
    return InternetHeaders::DetermineEOLCharacter(text);
}

void HTTPSocket::ParseHeaders(const fw::String& block)
{
    const fw::String eol = DetermineEOLCharacter(block);
    pageHeaders_ = fw::NewObject<InternetHeaders>();
    InternetHeaders& headers = fw::NotNil(pageHeaders_, "the response headers");
    headers.Constructor();

    const fw::String statusLine = block.substr(0, block.find(eol));
    httpStatusCode_ = WholeNumber<std::int32_t>(fw::Val(fw::NthField(statusLine, " ", 2)));

    headers.ParseHeaders(block);
    if (headers.NameCount("Content-length") > 0)
        totalLength_ = WholeNumber<std::int64_t>(fw::Val(headers.Value("Content-length")));
}

void HTTPSocket::ProcessData(const fw::String& data)
{
    if (httpAction_ == "HEAD")
        return;
    currentLength_ += static_cast<std::int64_t>(data.size());

    const std::size_t room = kMaxPageBytes - pageBuffer_.size();
    if (data.size() > room) {
        pageBuffer_.append(data, 0, room);
        Close();
        SetError(kPageTooLarge);
        return;
    }
    pageBuffer_ += data;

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
    HandleNewData();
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
    // The server has ended the connection: what it sent is all there will
    // be, whether or not it completes a header block.
    if (!Lookahead().empty())
        HandleNewData();
    ProcessPage();
}

void HTTPSocket::Event_SendComplete() {}

} // namespace routerip
