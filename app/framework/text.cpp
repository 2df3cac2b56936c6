/*
 * Implements the framework's text functions over UTF-8 byte strings. CharLen decides how many
 * bytes each character takes, and LenChars and Right both step through text with it, so they agree
 * on character counts even for malformed input. Val scans the numeric prefix itself, hands only
 * that range to std::from_chars, and estimates the magnitude itself when the result is out of
 * range. Format turns the mask into a count of decimals and a minimum integer width, writes with
 * std::to_chars and pads zeros after the sign.
 */
#include "text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace fw {

namespace {

bool IsCont(unsigned char b, unsigned char lo = 0x80, unsigned char hi = 0xBF) { return b >= lo && b <= hi; }

// The length of the well-formed UTF-8 sequence that starts at s[i], or 1 for a byte that starts none
// (a stray continuation byte, an overlong or surrogate form, a sequence cut short by the end).
std::size_t CharLen(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const std::size_t left = s.size() - i;
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  // Lead bytes C0 and C1 would encode ASCII in two bytes (overlong), so they start no sequence.
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && IsCont(b(1)) ? 2 : 1;
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3) return 1;
    // After E0 the second byte must be A0 or above to exclude overlong forms, and after ED at most
    // 9F to exclude surrogates: "\xED\xA0\x80" counts as three one-byte characters.
    const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return IsCont(b(1), lo, hi) && IsCont(b(2)) ? 3 : 1;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4) return 1;
    // After F0 the second byte must be 90 or above (no overlong form), and after F4 at most 8F,
    // which caps the code at U+10FFFF.
    const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return IsCont(b(1), lo, hi) && IsCont(b(2)) && IsCont(b(3)) ? 4 : 1;
  }
  return 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string Chr(std::int64_t code) {
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  const auto u = static_cast<std::uint32_t>(code);
  std::string out;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    // U+00E9 gives 0xC3 0xA9: the top bits 3 go into the lead byte, the low six bits 0x29 into the
    // continuation byte.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

Array<std::string_view> SplitViews(std::string_view source, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (separator.empty()) return Array<std::string_view>(std::vector<std::string_view>{source});
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = source.find(separator, from);
    if (at == std::string_view::npos) break;
    pieces.push_back(source.substr(from, at - from));
    // Searching resumes after the separator, so "a,,b" split on "," gives "a", "" and "b".
    from = at + separator.size();
  }
  pieces.push_back(source.substr(from));
  return Array<std::string_view>(std::move(pieces));
}

StringArray Split(std::string_view source, std::string_view separator) {
  StringArray pieces;
  const Array<std::string_view> views = SplitViews(source, separator);
  for (std::string_view piece : views.items()) pieces.Append(std::string(piece));
  return pieces;
}

std::int64_t InStrB(std::int64_t start, std::string_view source, std::string_view find) {
  if (find.empty()) return 0;
  // Converts to a 0-based offset and back: InStrB(3, "abcabc", "a") searches from offset 2 and
  // returns 4.
  const std::int64_t first = start < 1 ? 0 : start - 1;
  if (first >= static_cast<std::int64_t>(source.size())) return 0;
  const std::size_t at = source.find(find, static_cast<std::size_t>(first));
  return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::string MidB(std::string_view source, std::int64_t start) {
  const std::int64_t first = start < 1 ? 0 : start - 1;
  if (first >= static_cast<std::int64_t>(source.size())) return {};
  return std::string(source.substr(static_cast<std::size_t>(first)));
}

std::int64_t LenChars(std::string_view source) {
  std::int64_t n = 0;
  // CharLen is at least 1, so the loop ends; "é" (two bytes) counts as 1.
  for (std::size_t i = 0; i < source.size(); i += CharLen(source, i)) ++n;
  return n;
}

std::string Right(std::string_view source, std::int64_t count) {
  if (count <= 0) return {};
  const std::int64_t total = LenChars(source);
  if (count >= total) return std::string(source);
  std::size_t i = 0;
  // Skips total−count characters from the front: Right("aéb", 2) skips "a" and returns "éb".
  for (std::int64_t skip = total - count; skip > 0; --skip) i += CharLen(source, i);
  return std::string(source.substr(i));
}

std::string Replace(std::string_view source, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(source);
  std::string out;
  out.reserve(source.size());
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = source.find(find, from);
    if (at == std::string_view::npos) break;
    out.append(source.substr(from, at - from));
    out.append(replacement);
    // Resuming past the match prevents overlap: Replace("aaa", "aa", "b") gives "ba".
    from = at + find.size();
  }
  out.append(source.substr(from));
  return out;
}

double Val(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  // The sign is consumed here and applied at the end, because from_chars rejects a leading '+'.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t begin = i;
  std::size_t digits = 0, intDigits = 0;
  bool nonZeroSeen = false;
  std::int64_t leadingIntZeros = 0, leadingFracZeros = 0;
  // Leading zeros are counted so that the magnitude estimate below can find the first significant
  // digit.
  for (; i < s.size() && IsDigit(s[i]); ++i, ++digits, ++intDigits) {
    if (s[i] != '0')
      nonZeroSeen = true;
    else if (!nonZeroSeen)
      ++leadingIntZeros;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) {
      if (s[i] != '0')
        nonZeroSeen = true;
      else if (!nonZeroSeen)
        ++leadingFracZeros;
    }
  }
  // A lone sign or point gives 0.
  if (digits == 0) return 0.0;
  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
    // An 'e' with no digits after it is left out of the number: "1e" reads as 1.
    if (j < s.size() && IsDigit(s[j])) {
      // Digits are dropped once the exponent reaches a million, so it cannot overflow yet still
      // forces infinity or zero.
      for (; j < s.size() && IsDigit(s[j]); ++j)
        if (exponent < 1'000'000) exponent = exponent * 10 + (s[j] - '0');
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  double value = 0.0;
  const auto [end, ec] = std::from_chars(s.data() + begin, s.data() + i, value, std::chars_format::general);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Overflow or underflow: decided by the decimal magnitude of the first significant digit.
    const std::int64_t significantIntDigits = static_cast<std::int64_t>(intDigits) - leadingIntZeros;
    // For "12e400" the magnitude is 2+400, giving infinity; for "0.0001e-400" it is −3−400, giving
    // 0.
    const std::int64_t magnitude = (significantIntDigits > 0 ? significantIntDigits : -leadingFracZeros) + exponent;
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::string Format(double value, std::string_view mask) {
  const std::size_t point = mask.find('.');
  const std::string_view intMask = mask.substr(0, point);
  const std::string_view fracMask = point == std::string_view::npos ? std::string_view{} : mask.substr(point + 1);
  int minInt = 0, decimals = 0;
  // Only '0' sets the integer minimum; a '#' before the point counts for nothing.
  for (char c : intMask)
    if (c == '0') ++minInt;
  for (char c : fracMask)
    if (c == '0' || c == '#') ++decimals;
  if (minInt < 1) minInt = 1;
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

  char buf[400];
  // to_chars rounds to `decimals` places; a result that does not fit the buffer gives the empty
  // text.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return {};
  std::string text(buf, end);
  const std::size_t signLen = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t dot = text.find('.');
  if (dot == std::string::npos) dot = text.size();
  const int have = static_cast<int>(dot - signLen);
  // Zeros go after the sign: −5 with "000" gives "-005".
  if (have < minInt) text.insert(signLen, static_cast<std::size_t>(minInt - have), '0');
  return text;
}

std::string Str(std::int64_t value) { return std::to_string(value); }

}  // namespace fw
