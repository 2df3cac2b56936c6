/*
 * Lists the shmoo transfer sizes smallest first, four per doubling: 64, 80, 96, 112, then 128.
 */
#include "busgauge_results.h"

namespace busgauge {

std::vector<std::uint64_t> ShmooSizes() {
  std::vector<std::uint64_t> sizes;
  for (std::uint64_t octave = 64; octave < (64ull << 20); octave *= 2) {
    for (std::uint64_t quarters = 4; quarters < 8; ++quarters) sizes.push_back(octave * quarters / 4);
  }
  // The loop stops below 64 MiB, so the top size is appended here.
  sizes.push_back(64ull << 20);
  return sizes;
}

}  // namespace busgauge
