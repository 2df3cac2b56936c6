#include "busgauge_pattern.h"

#include <cstring>

namespace busgauge {
namespace {

std::uint64_t Word(std::uint64_t index, bool inverted) {
  const std::uint64_t word = (index + 1) * 0x9E3779B97F4A7C15ull;
  return inverted ? ~word : word;
}

// Byte `offset` of the pattern as FillPattern lays it out in memory.
unsigned char ByteAt(std::uint64_t offset, bool inverted) {
  const std::uint64_t word = Word(offset / 8, inverted);
  unsigned char bytes[8];
  std::memcpy(bytes, &word, 8);
  return bytes[offset % 8];
}

// The first byte in [from, to) that differs from the pattern. Whole words are compared a word at a time,
// so that 64 MiB take only milliseconds; the bytes before the first and after the last whole word one by one.
std::optional<std::uint64_t> FirstDifference(const unsigned char* data, std::uint64_t from, std::uint64_t to,
                                             bool inverted) {
  std::uint64_t at = from;
  for (; at < to && at % 8 != 0; ++at) {
    if (data[at] != ByteAt(at, inverted)) return at;
  }
  for (; at + 8 <= to; at += 8) {
    std::uint64_t value;
    std::memcpy(&value, data + at, 8);
    if (value != Word(at / 8, inverted)) break;  // the byte loop below names the byte
  }
  for (; at < to; ++at) {
    if (data[at] != ByteAt(at, inverted)) return at;
  }
  return std::nullopt;
}

}  // namespace

void FillPattern(unsigned char* data, std::uint64_t bytes, bool inverted) {
  const std::uint64_t words = bytes / 8;
  for (std::uint64_t w = 0; w < words; ++w) {
    const std::uint64_t value = Word(w, inverted);
    std::memcpy(data + w * 8, &value, 8);
  }
  for (std::uint64_t at = words * 8; at < bytes; ++at) data[at] = ByteAt(at, inverted);
}

std::optional<std::uint64_t> FirstWrongByte(const unsigned char* data, std::uint64_t copied, std::uint64_t total) {
  if (copied > total) copied = total;
  if (const auto wrong = FirstDifference(data, 0, copied, false)) return wrong;
  return FirstDifference(data, copied, total, true);
}

}  // namespace busgauge
