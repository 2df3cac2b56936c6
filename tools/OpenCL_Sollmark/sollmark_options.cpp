/*
 * Turns the command-line arguments into Options and derives the frame size and the samples per
 * axis from them; both derived values depend only on the two flags.
 */
#include "sollmark_options.h"

#include <set>

namespace sollmark {

std::optional<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::set<std::string> seen;
  for (const std::string& arg : args) {
    // A repeated argument ends the parse before it is even looked at, so "aa aa" gives no options
    // although "aa" alone is known.
    if (!seen.insert(arg).second) return std::nullopt;
    if (arg == "aa") {
      options.antiAliasing = true;
    } else if (arg == "w") {
      options.windowed = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

std::string UsageLine() { return "usage: OpenCL_Sollmark [aa] [w]"; }

FrameSize FrameSizeFor(const Options& options) {
  return options.windowed ? FrameSize{1280, 720} : FrameSize{1920, 1080};
}

int SamplesPerAxis(const Options& options) { return options.antiAliasing ? 2 : 1; }

}  // namespace sollmark
