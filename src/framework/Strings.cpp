/*
 * Text helpers with 1-based positions and counts clamped into range, plus ASCII-only
 * case-insensitive comparison and a hash that agrees with it. FoldedLetter underlies both SameText
 * and TextHash, so texts that SameText calls equal also hash equal. Val and WholeNumber parse and
 * convert numbers with fixed results on bad input: 0 for unparsable text or NaN, and the nearest
 * limit for out-of-range values.
 */
#include "Strings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace routerip::fw {

namespace {

// Only ASCII letters fold, whatever the C locale says.
unsigned char FoldedLetter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool SameLetter(char a, char b)
{
    return FoldedLetter(a) == FoldedLetter(b);
}

// SipHash-1-3: a keyed hash whose collisions cannot be found without the key.
class SipHash {
public:
    SipHash(std::uint64_t k0, std::uint64_t k1)
        : v0_(k0 ^ 0x736f6d6570736575), v1_(k1 ^ 0x646f72616e646f6d), v2_(k0 ^ 0x6c7967656e657261),
          v3_(k1 ^ 0x7465646279746573)
    {
    }

    // One compression round per 8-byte word, and three rounds in Finish, give the 1-3 in the name.
    void Word(std::uint64_t m)
    {
        v3_ ^= m;
        Round();
        v0_ ^= m;
    }

    std::uint64_t Finish(std::uint64_t last)
    {
        Word(last);
        v2_ ^= 0xff;
        Round();
        Round();
        Round();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

private:
    void Round()
    {
        v0_ += v1_;
        v1_ = std::rotl(v1_, 13) ^ v0_;
        v0_ = std::rotl(v0_, 32);
        v2_ += v3_;
        v3_ = std::rotl(v3_, 16) ^ v2_;
        v0_ += v3_;
        v3_ = std::rotl(v3_, 21) ^ v0_;
        v2_ += v1_;
        v1_ = std::rotl(v1_, 17) ^ v2_;
        v2_ = std::rotl(v2_, 32);
    }

    std::uint64_t v0_, v1_, v2_, v3_;
};

std::size_t Clamp(const String& text, std::int32_t count)
{
    // The clamp happens in 64 bits, so any int32 count maps into [0, size]. A negative count gives
    // 0.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(text.size())));
}

} // namespace

std::int32_t InStr(std::int32_t start, const String& source, const String& find)
{
    // A start below 1 counts as 1. The search is case-insensitive for ASCII, so InStr(1, "Hello",
    // "LL") finds index 2 and returns 3.
    const std::size_t from = static_cast<std::size_t>(std::max(start, 1) - 1);
    // An empty find text, or a start past the end, returns 0, which also means not found.
    if (find.empty() || from >= source.size())
        return 0;
    const auto found = std::search(source.begin() + static_cast<std::ptrdiff_t>(from), source.end(),
                                   find.begin(), find.end(), SameLetter);
    if (found == source.end())
        return 0;
    const auto position = found - source.begin() + 1;
    // A position beyond the int32 range is reported as not found.
    return position > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(position);
}

std::int32_t Len(const String& text)
{
    // Lengths beyond the int32 range report the int32 maximum.
    return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max()));
}

String Left(const String& text, std::int32_t count)
{
    return text.substr(0, Clamp(text, count));
}

String Right(const String& text, std::int32_t count)
{
    const std::size_t n = Clamp(text, count);
    // Right("abc", 5) clamps n to 3 and returns the whole text.
    return text.substr(text.size() - n);
}

String NthField(const String& source, const String& separator, std::int32_t index)
{
    // Fields are 1-based. Asking for a field past the last, or using an empty separator, gives an
    // empty String.
    if (separator.empty() || index < 1)
        return {};
    std::size_t start = 0;
    for (std::int32_t field = 1; field < index; ++field) {
        const std::size_t found = source.find(separator, start);
        if (found == String::npos)
            return {};
        start = found + separator.size();
    }
    // For NthField("a,b,c", ",", 2), start becomes 2 and the next comma is at 3, giving "b". For
    // the last field, find returns npos, and substr takes the rest.
    return source.substr(start, source.find(separator, start) - start);
}

double Val(const String& text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    // A leading '+' is skipped because from_chars accepts a '-' sign but not a '+'.
    if (at < text.size() && text[at] == '+')
        ++at;
    double value = 0;
    // Parsing stops at the first character that cannot continue the number, so "  +3.5x" gives
    // 3.5. On failure from_chars leaves the value at 0.
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}

template <class Whole>
Whole WholeNumber(double value)
{
    if (std::isnan(value))
        return 0;
    // Fractions are truncated toward zero, so -3.7 becomes -3.
    const double whole = std::trunc(value);
    // The highest value may round up as a double, so compare with >= and
    // convert only what is strictly inside the range.
    if (whole <= static_cast<double>(std::numeric_limits<Whole>::min()))
        return std::numeric_limits<Whole>::min();
    if (whole >= static_cast<double>(std::numeric_limits<Whole>::max()))
        return std::numeric_limits<Whole>::max();
    return static_cast<Whole>(whole);
}

// Only the 32-bit and 64-bit instantiations exist for callers outside this unit.
template std::int32_t WholeNumber<std::int32_t>(double value);
template std::int64_t WholeNumber<std::int64_t>(double value);

bool SameText(std::string_view a, std::string_view b)
{
    // The texts must be the same length and match byte by byte after ASCII folding.
    return std::ranges::equal(a, b, SameLetter);
}

std::size_t TextHash(std::string_view text)
{
    // The key is drawn once per process, so hash values differ from one run to the next.
    static const std::array<std::uint64_t, 2> key = [] {
        std::random_device random;
        auto word = [&] { return (std::uint64_t{random()} << 32) | random(); };
        return std::array<std::uint64_t, 2>{word(), word()};
    }();
    SipHash hash(key[0], key[1]);
    std::uint64_t word = 0;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        // Folded bytes are packed little-endian, eight to a word, and each full word is fed as
        // soon as it completes.
        word |= std::uint64_t{FoldedLetter(text[at])} << (8 * (at % 8));
        if (at % 8 == 7) {
            hash.Word(word);
            word = 0;
        }
    }
    // The leftover bytes and the length's low byte in the top 8 bits form the final word. For
    // example, "Ab" finishes with 'a' | 'b' << 8 | 2 << 56.
    return static_cast<std::size_t>(hash.Finish(word | (std::uint64_t{text.size()} << 56)));
}

} // namespace routerip::fw
