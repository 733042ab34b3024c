/*
 * Offers plug-in functions that the runtime finds by exact signature text, each stored as an
 * untyped code address that the caller casts back to its pointer type, and hands out entry tables
 * that last for the process.
 */
#include "PluginEntrypoints.h"

#include "Probe.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <array>
#include <deque>
#include <utility>
#include <vector>

namespace routerip::fw {

namespace {

// Base64 in lines of at most lineWrap characters, joined by CR LF as in MIME;
// a lineWrap below 1 gives one line.
std::string EncodeBase64(const std::string& data, std::int32_t lineWrap)
{
    const QByteArray encoded = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())).toBase64();
    if (lineWrap < 1)
        return encoded.toStdString();
    std::string result;
    for (qsizetype at = 0; at < encoded.size(); at += lineWrap) {
        // With 100 encoded characters and lineWrap 76 the result is 76 characters, CR LF, then 24,
        // with no trailing CR LF.
        if (at > 0)
            result += "\r\n";
        result.append(encoded.constData() + at, static_cast<std::size_t>(std::min<qsizetype>(lineWrap, encoded.size() - at)));
    }
    return result;
}

// The 16 bytes of the digest, not a hex text.
std::string MD5(const std::string& data)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(data.data(), static_cast<qsizetype>(data.size())), QCryptographicHash::Md5);
    return digest.toStdString();
}

const std::array kPlugins = {
    std::pair{std::string_view("EncodeBase64(data As String, lineWrap As Integer = 76) As String"),
              reinterpret_cast<PluginEntry>(static_cast<EncodeBase64Entry>(&EncodeBase64))},
    std::pair{std::string_view("MD5(data As String) As String"),
              reinterpret_cast<PluginEntry>(static_cast<MD5Entry>(&MD5))},
};

} // namespace

std::span<PluginEntry> RuntimeAllocatePluginEntrypointsTable(std::size_t count)
{
    Probe::Hit("RuntimeAllocatePluginEntrypointsTable");
    // Appending to a deque never moves existing tables, so spans from earlier calls stay valid;
    // each new table starts with nil entries.
    static std::deque<std::vector<PluginEntry>> tables;
    return tables.emplace_back(count, nullptr);
}

PluginEntry RuntimeLookupPluginEntrypoint(std::string_view signature)
{
    Probe::Hit("RuntimeLookupPluginEntrypoint");
    // The match is byte for byte, so a signature that differs only in spacing finds nothing.
    for (const auto& [text, entry] : kPlugins)
        if (text == signature)
            return entry;
    return nullptr;
}

} // namespace routerip::fw
