/*
 * Keeps HTTP headers in one list in first-stored order, with two case-blind indexes over it:
 * byKey_ maps each full key to its list node, and byName_ maps the name part before the first ":"
 * to every node of that name. Insert adds to all three together, and Delete removes from all
 * three, so the indexes stay in step with the list. ParseHeaders fills the store from a header
 * block through AppendHeader, and FormatHTTPHeaders writes it back with the numbered suffixes
 * dropped.
 */
#include "InternetHeaders.h"

#include "HeaderLines.h"

#include "framework/ClassRegistry.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace routerip {

namespace {

// The header name a key stands for: the key up to its first ":".
std::string_view NameOf(std::string_view key)
{
    // Without ":" find gives npos and substr keeps the whole key; "Set-Cookie:2" gives
    // "Set-Cookie".
    return key.substr(0, key.find(':'));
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
    Clear();
}

void InternetHeaders::Clear()
{
    byKey_.clear();
    byName_.clear();
    entries_.clear();
}

void InternetHeaders::Insert(fw::String key, const fw::String& value)
{
    // byKey_ holds a view of this node's key, which stays valid because list nodes never move.
    // emplace leaves an equal key already present untouched, so callers check byKey_ first.
    entries_.push_back({std::move(key), value});
    const auto entry = std::prev(entries_.end());
    byKey_.emplace(entry->key, entry);
    byName_.try_emplace(fw::String(NameOf(entry->key))).first->second.entries.push_back(entry);
}

void InternetHeaders::SetHeader(const fw::String& name, const fw::String& value)
{
    // Several values collapse to one: all are deleted and the value is inserted afresh at the
    // list's end. A single value is instead overwritten where it stands.
    if (NameCount(name) > 1)
        Delete(name);
    if (const auto found = byKey_.find(name); found != byKey_.end())
        found->second->value = value;
    else
        Insert(name, value);
}

void InternetHeaders::AppendHeader(const fw::String& name, const fw::String& value)
{
    if (!byKey_.contains(name)) {
        Insert(name, value);
        return;
    }
    // A name without ":" has a record of its own, which knows the numbers
    // taken; any other starts from 1.
    const auto record = name.find(':') == fw::String::npos ? byName_.find(name) : byName_.end();
    // Example: with "Set-Cookie" stored and nextNumber 1, the loop makes "Set-Cookie:1" and leaves
    // number at 2, so the next append gets "Set-Cookie:2". The while skips any number whose key is
    // already taken.
    std::int32_t number = record != byName_.end() ? record->second.nextNumber : 1;
    fw::String key;
    do
        key = name + ":" + std::to_string(number++);
    while (byKey_.contains(key));
    if (record != byName_.end())
        record->second.nextNumber = number;
    Insert(std::move(key), value);
}

std::int32_t InternetHeaders::NameCount(const fw::String& name) const
{
    const auto found = byName_.find(name);
    return found == byName_.end() ? 0 : static_cast<std::int32_t>(found->second.entries.size());
}

void InternetHeaders::Delete(const fw::String& name)
{
    const auto record = byName_.find(name);
    if (record == byName_.end())
        return;
    // Each byKey_ key is a view into its entry, so it is erased from byKey_ before the entry it
    // views is destroyed.
    for (const Entries::iterator entry : record->second.entries) {
        byKey_.erase(std::string_view(entry->key));
        entries_.erase(entry);
    }
    // Erasing the record also drops nextNumber, so later appends of the name count from 1 again.
    byName_.erase(record);
}

std::vector<fw::String> InternetHeaders::Values(const fw::String& name) const
{
    std::vector<fw::String> values;
    if (const auto record = byName_.find(name); record != byName_.end()) {
        for (const Entries::iterator entry : record->second.entries)
            values.push_back(entry->value);
    }
    return values;
}

fw::String InternetHeaders::Value(const fw::String& name) const
{
    const auto found = byKey_.find(name);
    // Matches the whole key: after two appends of "Set-Cookie", "Set-Cookie" gives the first value
    // and "Set-Cookie:1" the second.
    return found == byKey_.end() ? fw::String{} : found->second->value;
}

void InternetHeaders::ParseHeaders(const fw::String& text)
{
    // Saved before Clear, which leaves rawHeaders_ as it is.
    rawHeaders_ = text;
    Clear();

    auto store = [this](std::string_view line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        std::string_view value = line.substr(colon + 1);
        // Only leading spaces and tabs go. min turns the npos of an all-blank value into its size,
        // leaving it empty. Trailing blanks and the name are kept as given.
        value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
        AppendHeader(fw::String(line.substr(0, colon)), fw::String(value));
    };

    // One pass: a line that begins with a space or a tab joins the one
    // before it, one space standing for the line end and that first byte.
    fw::String line;
    bool joined = false;
    HeaderLines lines;
    while (const std::optional<HeaderLines::Line> found = lines.Next(text, true)) {
        // A continued line's first byte, a space or tab, is dropped. Such a line always has that
        // byte, since joined was set from it, so end - begin cannot wrap. Example: "A: x" then "
        // y" gives "A: x y".
        const std::size_t begin = found->begin + (joined ? 1 : 0);
        line.append(text, begin, found->end - begin);
        // With whole set, a line that joins always has a following line that Next still returns,
        // so the loop never ends holding an unstored line.
        joined = found->next < text.size() && (text[found->next] == ' ' || text[found->next] == '\t');
        if (joined) {
            line += ' ';
            continue;
        }
        store(line);
        line.clear();
    }
}

fw::String InternetHeaders::FormatHTTPHeaders() const
{
    fw::String text;
    for (const Entry& entry : entries_) {
        if (!text.empty())
            text += "\r\n";
        // Only the name part is written, so numbered keys come out as repeated lines of one name.
        text += NameOf(entry.key);
        text += ": ";
        text += entry.value;
    }
    return text;
}

fw::String InternetHeaders::DetermineEOLCharacter(const fw::String& text)
{
    // Any CR LF wins over a lone LF or CR elsewhere: "a\nb\r\n" gives CR LF.
    if (text.find("\r\n") != fw::String::npos)
        return "\r\n";
    if (text.find('\n') != fw::String::npos)
        return "\n";
    if (text.find('\r') != fw::String::npos)
        return "\r";
    return "\r\n";
}

} // namespace routerip
