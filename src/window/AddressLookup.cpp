#include "AddressLookup.h"

#include "AddressService.h"
#include "HTTPSocket.h"
#include "netWindow.h"

#include "framework/ClassRegistry.h"

namespace routerip {

namespace {

constexpr char kOpeningMarker[] = "<p class=\"ipaddress\">";
constexpr char kClosingMarker[] = "</p>";
// U+2026, in UTF-8 like every text of the window.
constexpr char kCutSign[] = "\xE2\x80\xA6";
// No limit of the lookup's own: the socket's bounds end a silent fetch.
constexpr std::int32_t kNoTimeLimit = 0;

} // namespace

Arrival ArrivalOf(const HTTPSocket& socket)
{
    return socket.ErrorCode() == 0 ? Arrival::Whole : Arrival::CutShort;
}

fw::String CutAddress(fw::String page, Arrival arrival)
{
    if (page.empty())
        return page;
    std::int32_t position = fw::InStr(0, page, kOpeningMarker);
    if (position != 0) {
        // Positions are 1-based: the marker's last character stands here.
        const std::int32_t markerEnd = position + fw::Len(kOpeningMarker) - 1;
        page = fw::Right(page, fw::Len(page) - markerEnd);
        position = fw::InStr(0, page, kClosingMarker);
        // A value that ends at its closing marker is whole, whatever
        // happened to the page after it.
        if (position != 0)
            return fw::Left(page, position - 1);
    }
    if (arrival == Arrival::CutShort)
        page += kCutSign;
    return page;
}

void netWindow::Event_Open()
{
    auto socket = fw::CheckCast<HTTPSocket>(New(HTTPSocket::StaticClass()));
    fw::NotNil(socket, "the HTTP socket").Constructor();
    socket->SetYield(false);
    const fw::String page = socket->Get(kServiceURL, kNoTimeLimit);
    const fw::String value = CutAddress(page, ArrivalOf(*socket));

    // The text goes to the single instance's label, which is this window.
    fw::Ref<class netWindow> window = routerip::netWindow();
    fw::Ref<fw::StaticText> label = fw::NotNil(window, "the window").routerIPField();
    fw::NotNil(label, "routerIPField").SetText(value);
}

} // namespace routerip
