#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace routerip::fw {

// Framework strings are byte strings holding UTF-8. The functions below count
// in bytes, all in the same unit, with 1-based positions.
using String = std::string;

// The position of the first occurrence of find in source at or after start
// (0 and 1 both mean the first byte); 0 when there is none or find is empty.
// ASCII letters match without regard to case, as HTML's tags do.
std::int32_t InStr(std::int32_t start, const String& source, const String& find);
std::int32_t Len(const String& text);
// The first, or last, count bytes; the empty text for a count below 1.
String Left(const String& text, std::int32_t count);
String Right(const String& text, std::int32_t count);
// The index-th (1-based) of the fields that separator divides source into;
// the empty text when there is no such field or the separator is empty.
String NthField(const String& source, const String& separator, std::int32_t index);
// The number that the text begins with, after leading blanks; 0 when none.
double Val(const String& text);
// The framework's conversion of a number to a whole one: toward zero, and
// held to the type's range; 0 for a value that is no number. Defined for
// std::int32_t and std::int64_t.
template <class Whole>
Whole WholeNumber(double value);

// Whether two texts are the same when ASCII letters are compared without
// regard to case; other bytes must match exactly.
bool SameText(std::string_view a, std::string_view b);
// A hash that texts the same to SameText share. It is keyed afresh in each
// process, so that no one can choose in advance texts that collide.
std::size_t TextHash(std::string_view text);

} // namespace routerip::fw
