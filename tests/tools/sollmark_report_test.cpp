/*
 * Checks sollmark's output writers and AnimationSeconds. WholeOutput assembles a full output
 * (header, two per-second lines, then the best rate), and ShownFigure reads it back with
 * ReadAnimationReport, the reader the run uses. The figure that reader returns is 12 characters:
 * blanks, then the rate at one decimal. The header and per-second lines must be whole lines, and
 * an init failure must be a single line with the text the run looks for.
 */
#include "sollmark_report.h"

#include <gtest/gtest.h>

#include <limits>

#include "run/tool_reports.h"
#include "sollmark_timing.h"
#include "text.h"

namespace {

std::string Right(const std::string& text, std::int64_t n) { return fw::Right(text, n); }

// What the window shows, as the run reads it.
std::string ShownFigure(const std::string& output) { return ReadAnimationReport(output).fpsText; }

std::string WholeOutput(double best) {
  std::string out = sollmark::WriteHeader("pthread-haswell", {1280, 720}, 2);
  out += sollmark::WriteSecond(1, 57, 57.31);
  out += sollmark::WriteSecond(2, 58, 58.04);
  out += sollmark::WriteBest(best);
  return out;
}

TEST(SollmarkReport, OutputEndsWithTheBestRateAndFpsInTheLast15Characters) {
  struct Case {
    double fps;
    const char* shown;
  };
  // 99.96 rounds up to "100.0". Values from 9999999999.9 upward, and infinity, show as
  // 9999999999.9. NaN and negatives show as 0.0.
  for (const Case& c : {Case{58.04, "        58.0"}, Case{6.1, "         6.1"}, Case{0.04, "         0.0"},
                        Case{1234.56, "      1234.6"}, Case{99.96, "       100.0"}, Case{9999999999.9, "9999999999.9"},
                        Case{1e12, "9999999999.9"}, Case{std::numeric_limits<double>::infinity(), "9999999999.9"},
                        Case{std::numeric_limits<double>::quiet_NaN(), "         0.0"}, Case{-5.0, "         0.0"}}) {
    const std::string out = WholeOutput(c.fps);
    // The output must end in "fps" with nothing after it.
    EXPECT_EQ(Right(out, 3), "fps") << "no line feed or blank may follow";
    EXPECT_EQ(ShownFigure(out), c.shown) << c.fps;
  }
}

TEST(SollmarkReport, ShownFigureIsBlanksAndTheNumberOnly) {
  const std::string shown = ShownFigure(WholeOutput(57.31));
  const auto first = shown.find_first_not_of(' ');
  ASSERT_NE(first, std::string::npos);
  EXPECT_DOUBLE_EQ(fw::Val(shown.substr(first)), 57.3);
  EXPECT_EQ(shown.find_first_not_of("0123456789.", first), std::string::npos) << shown;
}

TEST(SollmarkReport, HeaderAndSecondLinesAreWholeLines) {
  const std::string header = sollmark::WriteHeader("name\nwith break", {1920, 1080}, 1);
  // A line break inside the device name must not add a line.
  EXPECT_EQ(fw::Split(header, "\n").items().size(), 5u);  // four lines and the empty piece after the last
  EXPECT_NE(header.find("1920 x 1080"), std::string::npos);
  EXPECT_NE(header.find("Anti-aliasing:  off"), std::string::npos);
  EXPECT_NE(sollmark::WriteHeader("d", {1280, 720}, 2).find("4 samples per pixel"), std::string::npos);
  // The figure 43.9 is right-aligned, ending twelve characters after "frames".
  EXPECT_EQ(sollmark::WriteSecond(3, 44, 43.9), "  second 3:   44 frames        43.9 fps\n");
}

TEST(SollmarkReport, InitFailureHoldsTheTextTheRunLooksFor) {
  const std::string out = sollmark::WriteInitFailure("the kernel does not build:\nerror: x\n");
  EXPECT_EQ(out.rfind("Failed to initialize CL: ", 0), 0u);
  // Whatever line feeds the reason holds, the failure stays one line plus the empty piece after
  // it.
  EXPECT_EQ(fw::Split(out, "\n").items().size(), 2u) << "one line, whatever the reason holds";
  // A render failure must not carry the init-failure text, so the two failures stay distinct.
  EXPECT_EQ(sollmark::WriteRenderFailure("clEnqueueNDRangeKernel failed (error -5)").find(sollmark::kInitFailure),
            std::string::npos);
}

TEST(AnimationSeconds, FillsAboutFourSecondsWithWholeSeconds) {
  struct Case {
    double setup;
    int seconds;
  };
  for (const Case& c :
       {Case{0.0, 4}, Case{0.2, 4}, Case{0.3, 3}, Case{0.6, 3}, Case{1.4, 2}, Case{2.8, 1}, Case{3.9, 1}, Case{30.0, 1},
        Case{-1.0, 4}, Case{std::numeric_limits<double>::quiet_NaN(), 4}}) {
    // The table bounds the result between 1 and 4 seconds; negative and NaN setup times give the
    // full 4.
    EXPECT_EQ(sollmark::AnimationSeconds(c.setup), c.seconds) << c.setup;
  }
}

}  // namespace
