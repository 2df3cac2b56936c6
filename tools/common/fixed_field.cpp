#include "fixed_field.h"

#include <cmath>
#include <cstdio>

namespace tools {
namespace {

// printf's %f follows LC_NUMERIC; the tools never call setlocale, so it is the C locale's point
// whatever the desktop's language.
std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

std::string FitNumber(double value, int width) {
  if (width < 1) return {};
  if (!(value >= 0.0)) value = 0.0;  // NaN and negatives
  // Most decimals first; rounding may add an integer digit (9999.996 -> 10000.00), so each candidate is
  // measured rather than computed.
  for (int decimals = width - 2; decimals >= 1; --decimals) {
    const std::string text = Fixed(value, decimals);
    if (static_cast<int>(text.size()) == width) return text;
    if (static_cast<int>(text.size()) < width) break;  // cannot happen with fewer decimals either
  }
  std::string whole = Fixed(value, 0);
  if (static_cast<int>(whole.size()) <= width && std::isfinite(value)) {
    return std::string(static_cast<std::size_t>(width) - whole.size(), '0') + whole;
  }
  return std::string(static_cast<std::size_t>(width), '9');
}

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    line.push_back(u < 0x20 || u == 0x7f ? ' ' : c);
  }
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "(unnamed)";
  const auto last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1);
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

}  // namespace tools
