#pragma once
// The framework's text functions. A String is a std::string of UTF-8 bytes. Byte functions (InStrB,
// MidB) count bytes; Right counts characters. Positions start at 1. Numbers are read and written in the
// C locale whatever the desktop's locale.
#include <cstdint>
#include <string>
#include <string_view>

#include "array.h"

namespace fw {

// The character with the given code point, as UTF-8 (Chr(10) is the line feed). A code outside
// Unicode's range, or a surrogate, gives the empty text.
std::string Chr(std::int64_t code);

// The pieces of `source` between the occurrences of `separator`, index 0 first. Every separator ends a
// piece, so a separator at the very end gives an empty last piece and the empty text gives one empty
// piece. An empty separator gives the whole text as the one piece.
StringArray Split(std::string_view source, std::string_view separator);

// The same pieces as Split, as views into `source` (which must outlive them): a long report is walked
// without copying each line.
Array<std::string_view> SplitViews(std::string_view source, std::string_view separator);

// The 1-based byte position of the first `find` in `source` at or after byte `start`; 0 when there is
// none. A start of 0 (or below) searches the whole text. An empty `find` is never found.
std::int64_t InStrB(std::int64_t start, std::string_view source, std::string_view find);

// The bytes of `source` from the 1-based byte position `start` to the end. A start below 1 counts as 1;
// one past the end gives the empty text.
std::string MidB(std::string_view source, std::int64_t start);

// The last `count` characters of `source`, counted in UTF-8 characters; the whole text when it has
// fewer, the empty text for a count of 0 or less. A byte that is not part of a well-formed UTF-8
// sequence counts as one character of its own, so malformed text is cut, never read past its end.
std::string Right(std::string_view source, std::int64_t count);

// The number of characters of `source` as Right counts them.
std::int64_t LenChars(std::string_view source);

// `source` with every occurrence of `find` replaced by `replacement`, taken left to right without
// overlap; byte comparison, so case matters. An empty `find` leaves the text unchanged.
std::string Replace(std::string_view source, std::string_view find, std::string_view replacement);

// The decimal number that `source` begins with, after any blanks and tabs: an optional sign, digits
// with an optional decimal point and an optional exponent. 0 when the text does not begin with a
// number. A number too large for a double gives plus or minus infinity.
double Val(std::string_view source);

// `value` written by a digit mask such as "##.00": the number of '0' and '#' after the decimal point is
// the number of decimals (rounded to nearest), the '0' before it the minimum number of integer digits
// (at least one, so 0.5 with "##.00" is "0.50"). Integer digits beyond the mask are all written. The
// point is always a full stop. Infinity and NaN are written "inf", "-inf" and "nan".
std::string Format(double value, std::string_view mask);

// The integer as plain decimal text.
std::string Str(std::int64_t value);

}  // namespace fw
