/*
 * Splits the program's service URL with QUrl into the parts a loopback test needs, and builds the
 * exact request the program is expected to send there.
 */
#include "support/ServiceAddress.h"

#include "window/AddressService.h"

#include <QUrl>

namespace routerip::test {

ServiceAddress Service()
{
    return ServiceAt(kServiceURL);
}

ServiceAddress ServiceAt(const char* address)
{
    const QUrl url(QString::fromUtf8(address));
    ServiceAddress service;
    service.host = url.host().toStdString();
    // A URL without a port takes 80, while hostHeader keeps only a port the URL names.
    service.port = static_cast<std::uint16_t>(url.port(80));
    service.hostHeader = url.authority().toStdString();
    const QString target = url.path(QUrl::FullyEncoded) + (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded) : "");
    // An empty path and query becomes "/".
    service.target = target.isEmpty() ? "/" : target.toStdString();
    return service;
}

std::string ServiceRequest()
{
    const ServiceAddress service = Service();
    return "GET " + service.target + " HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: " + service.hostHeader +
           "\r\n\r\n";
}

} // namespace routerip::test
