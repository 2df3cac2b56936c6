#pragma once
// The test data that busgauge's copies carry, and the check of a copy's result. Pure: the measuring code
// reads device memory back into host memory and asks these functions whether the copy was true.
#include <cstdint>
#include <optional>

namespace busgauge {

// Fills `bytes` bytes with data that differ from word to word (8 bytes at a time, then the tail), so that
// a copy to the wrong place or from the wrong place shows; `inverted` writes the complement of every
// byte instead, which differs from the data at every single byte.
void FillPattern(unsigned char* data, std::uint64_t bytes, bool inverted = false);

// The check of a copy of the first `copied` bytes of the pattern into memory that held the inverted
// pattern over `total` bytes: the offset of the first byte that is wrong, or nothing when bytes
// [0, copied) hold the pattern and bytes [copied, total) still hold the inverted pattern. So a byte
// left out (a missing tail) and a byte written past the end are both found.
std::optional<std::uint64_t> FirstWrongByte(const unsigned char* data, std::uint64_t copied, std::uint64_t total);

}  // namespace busgauge
