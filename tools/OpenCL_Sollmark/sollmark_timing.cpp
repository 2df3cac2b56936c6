/*
 * Works out how many whole seconds of animation fit after setup.
 */
#include "sollmark_timing.h"

#include <algorithm>
#include <cmath>

namespace sollmark {

int AnimationSeconds(double setupSeconds) {
  if (!(setupSeconds >= 0.0)) setupSeconds = 0.0;
  const double left = kTargetRunSeconds - setupSeconds;
  // For example, 1.8 s of setup leaves 2.2; floor(2.45) gives 2 seconds.
  return std::max(1, static_cast<int>(std::floor(left + 0.25)));
}

}  // namespace sollmark
