#include "animation.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace sollmark {

AnimationResult Animate(Renderer& renderer, int seconds, const std::function<void(const SecondRate&)>& onSecond) {
  using Clock = std::chrono::steady_clock;
  AnimationResult result;
  const auto animationStart = Clock::now();
  for (int second = 1; second <= seconds; ++second) {
    const auto start = Clock::now();
    int frames = 0;
    double elapsed = 0.0;
    // A second ends with the first frame that finishes after it: every frame counted is a whole one.
    while (elapsed < 1.0) {
      renderer.RenderFrame(std::chrono::duration<double>(Clock::now() - animationStart).count());
      ++frames;
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    const SecondRate rate{second, frames, frames / elapsed};
    result.best = std::max(result.best, rate.fps);
    result.seconds.push_back(rate);
    if (onSecond) onSecond(rate);
  }
  return result;
}

}  // namespace sollmark
