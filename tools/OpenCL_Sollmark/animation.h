#pragma once
// The timed part of OpenCL_Sollmark: renders frames for a number of whole seconds and measures the frame
// rate of each second. Returns numbers; the caller writes them.
#include <functional>
#include <vector>

#include "renderer.h"
#include "sollmark_timing.h"

namespace sollmark {

struct SecondRate {
  int second = 0;  // 1 for the first second of animation
  int frames = 0;  // frames finished in it
  double fps = 0.0;
};

struct AnimationResult {
  std::vector<SecondRate> seconds;
  double best = 0.0;  // the highest of the per-second rates
};

// Renders for `seconds` whole seconds, calling `onSecond` after each with its rate.
// Throws cl::Error from the renderer.
AnimationResult Animate(Renderer& renderer, int seconds, const std::function<void(const SecondRate&)>& onSecond);

}  // namespace sollmark
