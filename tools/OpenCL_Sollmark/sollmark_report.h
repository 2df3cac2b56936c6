#pragma once
// The output of OpenCL_Sollmark. Readers take the last kTailWidth characters of the whole output and
// expect the best frame rate followed by "fps" there, so the output ends with the best-rate line and no
// line feed after it; with "fps" taken away, what remains of that tail is blanks and the figure.
// A run that cannot set up OpenCL prints kInitFailure (followed by the reason) instead.
#include <string>

#include "sollmark_options.h"

namespace sollmark {

inline constexpr std::size_t kTailWidth = 15;
inline constexpr int kFpsWidth = 12;  // kTailWidth less "fps"
inline constexpr const char* kInitFailure = "Failed to initialize CL";

// The first lines: what is rendered, where and how large.
std::string WriteHeader(const std::string& deviceName, const FrameSize& size, int samplesPerAxis);

// One line per second of animation: "  second 2:  57 frames   57.3 fps".
std::string WriteSecond(int second, int frames, double fps);

// The last line, without a line feed: "Best frame rate:" then the rate in kFpsWidth characters, then "fps".
std::string WriteBest(double fps);

// A frame rate with one decimal, right-aligned in kFpsWidth characters (C locale). NaN and negatives read
// 0.0; a rate too large for the field reads as the largest figure that fits.
std::string FpsField(double fps);

// "Failed to initialize CL: " + reason, with a line feed.
std::string WriteInitFailure(const std::string& reason);

// A failure after OpenCL was set up (a frame that could not be rendered), with a line feed.
std::string WriteRenderFailure(const std::string& reason);

}  // namespace sollmark
