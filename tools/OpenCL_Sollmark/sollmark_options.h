#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sollmark {

struct Options {
  bool antiAliasing = false;  // "aa": 2 x 2 supersampling, four samples per pixel
  bool windowed = false;      // "w": the windowed frame size instead of the full-screen one
  bool help = false;          // "-h" / "--help"
};

// "aa" and "w" in any order, each at most once; anything else gives no options.
std::optional<Options> ParseOptions(const std::vector<std::string>& args);

std::string UsageLine();

struct FrameSize {
  int width = 0;
  int height = 0;
};

// 1280 x 720 windowed, 1920 x 1080 full screen (frames are off-screen; no display is needed).
FrameSize FrameSizeFor(const Options& options);

// Samples per pixel along each axis: 2 with anti-aliasing, else 1.
int SamplesPerAxis(const Options& options);

}  // namespace sollmark
