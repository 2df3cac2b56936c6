#pragma once
// Reads a tool's report the way Corvane does: pieces cut at every line feed (a final line feed gives an
// empty last piece), the last n characters of a piece, and the number such a cut begins with.
#include <cstdlib>
#include <string>
#include <vector>

namespace tools_test {

inline std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

inline std::string Right(const std::string& text, std::size_t n) {
  return text.size() <= n ? text : text.substr(text.size() - n);
}

// The decimal number the text begins with, like the run's reading; blanks are NOT skipped, so a field
// that begins with a blank reads as zero here and would fail the tests.
inline double LeadingNumber(const std::string& text) {
  if (text.empty() || text.front() == ' ') return 0.0;
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace tools_test
