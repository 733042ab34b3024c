#pragma once

#include "framework/ClassInfo.h"
#include "framework/Strings.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace routerip {

// A store of HTTP headers that lists them in the order in which they were
// first stored. Names match without regard to case, as HTTP's do. A name may
// hold several values: the first is kept under the name itself, each further
// one under the name, ":" and the first free number from 1.
class InternetHeaders : public fw::Object {
public:
    static const fw::ClassInfo& StaticClass();
    const fw::ClassInfo& Class() const override { return StaticClass(); }

    // An empty store.
    void Constructor();

    // Stores the value under the name, replacing a single earlier value in its
    // place; a name that held several values keeps only this one.
    void SetHeader(const fw::String& name, const fw::String& value);
    // Stores a further value under the name.
    void AppendHeader(const fw::String& name, const fw::String& value);
    std::int32_t NameCount(const fw::String& name) const;
    void Delete(const fw::String& name);
    // The first value of the name; the empty text when it has none.
    fw::String Value(const fw::String& name) const;
    // Every value of the name, in the order stored.
    std::vector<fw::String> Values(const fw::String& name) const;

    // Replaces the store with the header lines of a response's header block,
    // split as HeaderLines splits them; a continued line joins the one before
    // it, lines without ":" are skipped.
    void ParseHeaders(const fw::String& text);
    // "Name: value" lines joined by CR LF, with no line end after the last.
    fw::String FormatHTTPHeaders() const;
    // The text a parsed store was made from.
    const fw::String& RawHeaders() const { return rawHeaders_; }

    // The line end a text uses: CR LF, else LF, else CR, and CR LF for a text
    // without any.
    static fw::String DetermineEOLCharacter(const fw::String& text);

private:
    struct Entry {
        fw::String key;
        fw::String value;
    };
    struct TextHashing {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return fw::TextHash(text); }
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return fw::SameText(a, b); }
    };
    template <class Key, class Value>
    using ByText = std::unordered_map<Key, Value, TextHashing, TextEqual>;
    using Entries = std::list<Entry>;
    // The entries of one name, whatever their keys.
    struct NameRecord {
        std::vector<Entries::iterator> entries;
        // Every number below this one already makes a key of the name.
        std::int32_t nextNumber = 1;
    };

    void Clear();
    void Insert(fw::String key, const fw::String& value);

    Entries entries_; // in the order first stored
    ByText<std::string_view, Entries::iterator> byKey_; // views of the entries' keys
    ByText<fw::String, NameRecord> byName_;              // by the key up to its first ":"
    fw::String rawHeaders_;
};

} // namespace routerip
