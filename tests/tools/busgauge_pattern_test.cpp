#include "busgauge_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Source(std::uint64_t bytes) {
  Bytes data(bytes);
  busgauge::FillPattern(data.data(), bytes);
  return data;
}

// A target that held the inverted pattern, after a true copy of `copied` bytes.
Bytes AfterTrueCopy(std::uint64_t copied, std::uint64_t total) {
  Bytes target(total);
  busgauge::FillPattern(target.data(), total, true);
  const Bytes source = Source(total);
  std::copy_n(source.begin(), copied, target.begin());
  return target;
}

TEST(CopyCheck, ATrueCopyPassesWhateverItsSize) {
  // Sizes around the 8-byte words of the pattern and the kernel's 64-byte vectors.
  for (const std::uint64_t copied : {0u, 1u, 7u, 8u, 9u, 63u, 64u, 65u, 80u, 4095u, 4096u, 4109u}) {
    for (const std::uint64_t total : {copied, copied + 1, copied + 13, copied + 64}) {
      const Bytes target = AfterTrueCopy(copied, total);
      EXPECT_EQ(busgauge::FirstWrongByte(target.data(), copied, total), std::nullopt) << copied << " of " << total;
    }
  }
}

TEST(CopyCheck, FindsTheFirstWrongByteOfAWrongCopy) {
  constexpr std::uint64_t kCopied = 4096 + 13;  // whole vectors and a tail
  constexpr std::uint64_t kTotal = kCopied + 51;
  const Bytes source = Source(kTotal);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;  // applied to the target after a true copy
    std::uint64_t firstWrong;
  };
  const std::vector<Case> cases{
      {"tail left out",
       [&](Bytes& t) {
         busgauge::FillPattern(t.data(), kTotal, true);
         std::memcpy(t.data(), source.data(), 4096);
       },
       4096},
      {"last byte left out", [](Bytes& t) { t[kCopied - 1] = static_cast<unsigned char>(~t[kCopied - 1]); },
       kCopied - 1},
      {"one byte written past the end", [&](Bytes& t) { t[kCopied] = source[kCopied]; }, kCopied},
      {"the rest of the last vector written past the end",
       [&](Bytes& t) { std::memcpy(t.data() + kCopied, source.data() + kCopied, 51); }, kCopied},
      {"one bit flipped in the middle", [](Bytes& t) { t[1000] ^= 0x10; }, 1000},
      {"copied from one byte further on", [&](Bytes& t) { std::memcpy(t.data(), source.data() + 1, kCopied); }, 0},
      {"two vectors swapped",
       [&](Bytes& t) {
         std::memcpy(t.data() + 128, source.data() + 192, 64);
         std::memcpy(t.data() + 192, source.data() + 128, 64);
       },
       128},
      {"nothing copied", [](Bytes& t) { busgauge::FillPattern(t.data(), kTotal, true); }, 0},
      {"zeros copied", [](Bytes& t) { std::memset(t.data(), 0, kCopied); }, 0},
  };
  for (const Case& c : cases) {
    Bytes target = AfterTrueCopy(kCopied, kTotal);
    c.spoil(target);
    EXPECT_EQ(busgauge::FirstWrongByte(target.data(), kCopied, kTotal), std::optional<std::uint64_t>(c.firstWrong))
        << c.what;
  }
}

TEST(CopyCheck, TheInvertedPatternDiffersAtEveryByte) {
  // Why any byte that a copy leaves out is found, whatever its value.
  constexpr std::uint64_t kBytes = 1000 + 5;
  const Bytes data = Source(kBytes);
  Bytes inverted(kBytes);
  busgauge::FillPattern(inverted.data(), kBytes, true);
  for (std::uint64_t i = 0; i < kBytes; ++i) ASSERT_NE(data[i], inverted[i]) << "byte " << i;
  // And the pattern does not repeat from word to word, so a copy from the wrong place shows.
  for (std::uint64_t i = 8; i + 8 <= kBytes; i += 8)
    ASSERT_NE(std::memcmp(&data[i - 8], &data[i], 8), 0) << "word " << i / 8;
}

}  // namespace
