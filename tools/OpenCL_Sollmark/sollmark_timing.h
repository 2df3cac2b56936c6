#pragma once

namespace sollmark {

// The tool as a whole should end about this long after it started, so that a caller that gives it a
// head start of about five seconds usually finds it done.
inline constexpr double kTargetRunSeconds = 4.0;

// Whole seconds of animation that fit in what is left of kTargetRunSeconds after `setupSeconds` (OpenCL
// set up, kernel built, first frame rendered), rounded so that the run ends within about a quarter second
// of the target; never fewer than one, so a slow start still measures something.
int AnimationSeconds(double setupSeconds);

}  // namespace sollmark
