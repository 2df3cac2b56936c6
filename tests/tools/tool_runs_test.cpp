// The built tools, run as the program runs them, on this machine's OpenCL runtime.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cl_device.h"
#include "run/tool_reports.h"
#include "test_support.h"
#include "text.h"

namespace {

struct ToolRun {
  int exitCode;
  std::string output;
};

// Standard output and error together, as a command shell hands them to its caller; an empty value
// removes the variable.
ToolRun RunTool(const std::string& path, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& environment = {}) {
  // Wraps test_support::RunProcess with standard error merged into the output and keeps its exit
  // status.
  test_support::RunOptions options;
  options.env = environment;
  options.errorIntoOutput = true;
  const auto result = test_support::RunProcess(path, args, options);
  return {result.exitStatus, result.out};
}

std::vector<std::string> Pieces(const std::string& text) { return fw::Split(text, "\n").items(); }
// Reads the number in a piece's last width characters, as the readers do: " 6123.45" with width 7
// gives 6123.45.
double RateAtEnd(const std::string& piece, std::int64_t width) { return fw::Val(fw::Right(piece, width)); }

const std::string kBusgauge = BUSGAUGE_PATH;
const std::string kSollmark = SOLLMARK_PATH;

// An ICD vendor folder without any vendor file: the loader then finds no OpenCL platform at all.
std::string EmptyVendorFolder() {
  // The process id keeps parallel test processes apart. create_directories does nothing when the
  // folder exists, so repeated calls in one process reuse it.
  const auto folder = std::filesystem::temp_directory_path() / ("no-opencl-vendors-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder.string();
}

// The run should report the device that ChooseDevice picks in this process.
std::string ExpectedDeviceName() { return tools::ChooseDevice().deviceName; }

TEST(BusgaugeRun, PlainReportCarriesBothRatesOnTheirLines) {
  const auto run = RunTool(kBusgauge, {});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto rates = ReadBandwidthReport(run.output);
  ASSERT_TRUE(rates.has_value()) << run.output;
  EXPECT_GT(rates->hostGBs, 0.0) << run.output;
  EXPECT_GT(rates->devGBs, 0.0) << run.output;
  // The device line is "Device:" padded with blanks, then the name, then a line feed.
  EXPECT_NE(run.output.find("Device:          " + ExpectedDeviceName() + "\n"), std::string::npos) << run.output;
}

TEST(BusgaugeRun, ShmooReportCarriesTheLargestSizeOnLine92) {
  const auto run = RunTool(kBusgauge, {"--dtod", "--mode=shmoo"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto pieces = Pieces(run.output);
  ASSERT_GE(pieces.size(), 92u) << run.output;
  EXPECT_EQ(pieces[91].rfind("  67108864 ", 0), 0u) << pieces[91];
  const auto rate = ReadShmooReport(run.output);
  ASSERT_TRUE(rate.has_value()) << run.output;
  EXPECT_GT(rate->gbs, 0.0) << pieces[91];
}

TEST(BusgaugeRun, MemcpyReferencesAreMeasuredInTheSameRunAfterTheReadLines) {
  struct Case {
    std::vector<std::string> args;
    std::size_t readLine;  // the last line readers take a rate from, counted from 0
    std::size_t width;
  };
  for (const Case& c : {Case{{"--memcpy"}, 16, 7}, Case{{"--dtod", "--mode=shmoo", "--memcpy"}, 91, 8}}) {
    const auto run = RunTool(kBusgauge, c.args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto pieces = Pieces(run.output);
    // The pieces are the lines through readLine, the eight memcpy lines and the final empty piece.
    // For --memcpy that is 16 + 1 + 8 + 1 = 26; for shmoo it is 101. Counted from the end, the
    // headers and rates then sit where the report test expects them.
    ASSERT_EQ(pieces.size(), c.readLine + 1 + 8 + 1) << run.output;
    EXPECT_GT(RateAtEnd(pieces[c.readLine], c.width), 0.0) << run.output;
    EXPECT_NE(pieces[pieces.size() - 8].find("memcpy"), std::string::npos) << run.output;
    EXPECT_NE(pieces[pieces.size() - 4].find("memcpy"), std::string::npos) << run.output;
    EXPECT_GT(RateAtEnd(pieces[pieces.size() - 6], c.width), 0.0) << run.output;
    EXPECT_GT(RateAtEnd(pieces[pieces.size() - 2], c.width), 0.0) << run.output;
  }
}

// Each failure must end with a nonzero status and exactly one line. The cases are no platform (an
// empty vendor folder), a device variable naming a driver that does not exist, and refused
// arguments, which print the usage.
TEST(BusgaugeRun, FailsWithOneClearLine) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    const char* begins;
  };
  const std::vector<Case> cases{
      {{}, {{"OCL_ICD_VENDORS", EmptyVendorFolder()}}, "busgauge: no usable OpenCL device: no OpenCL platform"},
      {{"--dtod", "--mode=shmoo"}, {{"OCL_ICD_VENDORS", EmptyVendorFolder()}}, "busgauge: no usable OpenCL device"},
      {{}, {{"POCL_DEVICES", "no-such-driver"}}, "busgauge: no usable OpenCL device"},
      {{"--dtod"}, {}, "usage: busgauge "},
      {{"--bogus"}, {}, "usage: busgauge "},
  };
  for (const Case& c : cases) {
    const auto run = RunTool(kBusgauge, c.args, c.environment);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind(c.begins, 0), 0u) << run.output;
    EXPECT_EQ(Pieces(run.output).size(), 2u) << "one line only: " << run.output;
  }
}

// Windowed with anti-aliasing, the output must show 1280 x 720 and 4 samples per pixel (2 per
// axis, squared), at least one per-second line and a positive figure before the closing "fps".
TEST(SollmarkRun, EndsWithTheBestFrameRateInTheLast15Characters) {
  const auto run = RunTool(kSollmark, {"aa", "w"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Failed to initialize CL"), std::string::npos);
  EXPECT_NE(run.output.find("\n  second 1: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("1280 x 720"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("4 samples per pixel"), std::string::npos) << run.output;
  ASSERT_EQ(fw::Right(run.output, 3), "fps") << run.output;
  const AnimationReading reading = ReadAnimationReport(run.output);
  EXPECT_FALSE(reading.failed);
  EXPECT_GT(fw::Val(reading.fpsText), 0.0) << reading.fpsText;
}

TEST(SollmarkRun, WithoutOpenCLSaysSoAndFails) {
  // With no vendor file the loader finds no platform, so output must begin with the init-failure
  // text.
  const auto run = RunTool(kSollmark, {"aa", "w"}, {{"OCL_ICD_VENDORS", EmptyVendorFolder()}});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output.rfind("Failed to initialize CL", 0), 0u) << run.output;
}

TEST(SollmarkRun, UnknownArgumentsGiveTheUsage) {
  const auto run = RunTool(kSollmark, {"aa", "fullscreen"});
  EXPECT_NE(run.exitCode, 0);
  // An unknown word must give exactly the usage line and nothing else.
  EXPECT_EQ(run.output, "usage: OpenCL_Sollmark [aa] [w]\n");
}

}  // namespace
