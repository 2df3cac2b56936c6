/*
 * Checks sollmark's arguments: "aa" and "w" may each appear once, in any order, as separate
 * lowercase words, and anything else is refused. It also checks the frame size and samples derived
 * from the options: by default 1920 × 1080 at 1 sample per axis, and windowed with anti-aliasing
 * 1280 × 720 at 2.
 */
#include "sollmark_options.h"

#include <gtest/gtest.h>

namespace {

TEST(SollmarkOptions, AntiAliasingAndWindowedInAnyOrder) {
  struct Case {
    std::vector<std::string> args;
    bool valid;
    bool aa;
    bool windowed;
  };
  const std::vector<Case> cases{
      {{}, true, false, false},        {{"aa"}, true, true, false},
      {{"w"}, true, false, true},      {{"aa", "w"}, true, true, true},
      {{"w", "aa"}, true, true, true}, {{"AA"}, false, false, false},
      {{"aa w"}, false, false, false}, {{"aa", "aa"}, false, false, false},
      {{"-w"}, false, false, false},   {{"aa", "w", "x"}, false, false, false},
  };
  for (const Case& c : cases) {
    const auto options = sollmark::ParseOptions(c.args);
    // Prints the argument list so a failing case can be told apart.
    ASSERT_EQ(options.has_value(), c.valid) << ::testing::PrintToString(c.args);
    if (!options) continue;
    EXPECT_EQ(options->antiAliasing, c.aa);
    EXPECT_EQ(options->windowed, c.windowed);
  }
}

TEST(SollmarkOptions, FrameSizeAndSamplesFollowTheOptions) {
  sollmark::Options options;
  EXPECT_EQ(sollmark::FrameSizeFor(options).width, 1920);
  EXPECT_EQ(sollmark::FrameSizeFor(options).height, 1080);
  EXPECT_EQ(sollmark::SamplesPerAxis(options), 1);
  options.windowed = true;
  options.antiAliasing = true;
  EXPECT_EQ(sollmark::FrameSizeFor(options).width, 1280);
  EXPECT_EQ(sollmark::FrameSizeFor(options).height, 720);
  EXPECT_EQ(sollmark::SamplesPerAxis(options), 2);
}

}  // namespace
