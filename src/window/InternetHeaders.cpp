#include "InternetHeaders.h"

#include "framework/ClassRegistry.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace routerip {

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The header name a key stands for: the key up to its first ":".
std::string_view NameOf(std::string_view key)
{
    return key.substr(0, key.find(':'));
}

void ReplaceAll(fw::String& text, const fw::String& from, const fw::String& to)
{
    for (std::size_t at = text.find(from); at != fw::String::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

const fw::ClassInfo& InternetHeaders::StaticClass()
{
    static const fw::ClassInfo info{
        .name = "InternetHeaders",
        .base = &fw::Object::StaticClass(),
        .members = {fw::MethodRecord<&InternetHeaders::Constructor>("Constructor")},
        .factory = &fw::Make<InternetHeaders>,
    };
    return fw::MakeKnown(info);
}

void InternetHeaders::Constructor()
{
    headers_.clear();
}

std::size_t InternetHeaders::IndexOf(const fw::String& key) const
{
    auto found = std::ranges::find_if(headers_, [&](const Entry& entry) { return SameName(entry.key, key); });
    return static_cast<std::size_t>(found - headers_.begin());
}

void InternetHeaders::SetHeader(const fw::String& name, const fw::String& value)
{
    if (NameCount(name) > 1)
        Delete(name);
    if (const std::size_t at = IndexOf(name); at < headers_.size())
        headers_[at].value = value;
    else
        headers_.push_back({name, value});
}

void InternetHeaders::AppendHeader(const fw::String& name, const fw::String& value)
{
    fw::String key = name;
    for (int number = 1; IndexOf(key) < headers_.size(); ++number)
        key = name + ":" + std::to_string(number);
    headers_.push_back({std::move(key), value});
}

std::int32_t InternetHeaders::NameCount(const fw::String& name) const
{
    return static_cast<std::int32_t>(
        std::ranges::count_if(headers_, [&](const Entry& entry) { return SameName(NameOf(entry.key), name); }));
}

void InternetHeaders::Delete(const fw::String& name)
{
    std::erase_if(headers_, [&](const Entry& entry) { return SameName(NameOf(entry.key), name); });
}

fw::String InternetHeaders::Value(const fw::String& name) const
{
    const std::size_t at = IndexOf(name);
    return at < headers_.size() ? headers_[at].value : fw::String{};
}

void InternetHeaders::ParseHeaders(const fw::String& text)
{
    rawHeaders_ = text;
    const fw::String eol = DetermineEOLCharacter(text);
    headers_.clear();

    fw::String joined = text;
    ReplaceAll(joined, eol + " ", " ");
    ReplaceAll(joined, eol + "\t", " ");

    for (std::size_t start = 0; start <= joined.size();) {
        std::size_t end = joined.find(eol, start);
        if (end == fw::String::npos)
            end = joined.size();
        const std::string_view line = std::string_view(joined).substr(start, end - start);
        start = end + eol.size();
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = line.substr(colon + 1);
        value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
        AppendHeader(fw::String(line.substr(0, colon)), fw::String(value));
    }
}

fw::String InternetHeaders::FormatHTTPHeaders() const
{
    fw::String text;
    for (const Entry& entry : headers_) {
        text += "\r\n";
        text += NameOf(entry.key);
        text += ": ";
        text += entry.value;
    }
    return text.empty() ? text : text.substr(2);
}

fw::String InternetHeaders::DetermineEOLCharacter(const fw::String& text)
{
    if (text.find("\r\n") != fw::String::npos)
        return "\r\n";
    if (text.find('\n') != fw::String::npos)
        return "\n";
    if (text.find('\r') != fw::String::npos)
        return "\r";
    return "\r\n";
}

} // namespace routerip
