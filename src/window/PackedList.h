#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace routerip {

// Writes a packed property list at compile time: entries of a name, a space
// and the value's bytes, back to back.
class PackedList {
public:
    constexpr PackedList& Integer(std::string_view name, std::int32_t value)
    {
        Name(name);
        BigEndian(static_cast<std::uint32_t>(value));
        return *this;
    }

    constexpr PackedList& Boolean(std::string_view name, bool value)
    {
        Name(name);
        Byte(value ? 1 : 0);
        return *this;
    }

    constexpr PackedList& Color(std::string_view name, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        Name(name);
        Byte(red);
        Byte(green);
        Byte(blue);
        return *this;
    }

    constexpr PackedList& String(std::string_view name, std::string_view text)
    {
        Name(name);
        BigEndian(static_cast<std::uint32_t>(text.size()));
        for (char c : text)
            bytes_[size_++] = c;
        return *this;
    }

    constexpr std::string_view Bytes() const { return {bytes_.data(), size_}; }

private:
    constexpr void Name(std::string_view name)
    {
        for (char c : name)
            bytes_[size_++] = c;
        bytes_[size_++] = ' ';
    }

    constexpr void Byte(std::uint32_t value) { bytes_[size_++] = static_cast<char>(value & 0xFF); }

    constexpr void BigEndian(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            Byte(value >> shift);
    }

    // Enough for any list of this window; a longer one fails to compile.
    std::array<char, 512> bytes_{};
    std::size_t size_ = 0;
};

} // namespace routerip
