// The built tools, run as the program runs them, on this machine's OpenCL runtime.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cl_device.h"
#include "report_reader.h"
#include "run_tool.h"

namespace {

using tools_test::LeadingNumber;
using tools_test::Pieces;
using tools_test::Right;
using tools_test::RunTool;

const std::string kBusgauge = BUSGAUGE_PATH;
const std::string kSollmark = SOLLMARK_PATH;

// An ICD vendor folder without any vendor file: the loader then finds no OpenCL platform at all.
std::string EmptyVendorFolder() {
  const auto folder = std::filesystem::temp_directory_path() / ("no-opencl-vendors-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::string ExpectedDeviceName() { return tools::ChooseDevice().deviceName; }

TEST(BusgaugeRun, PlainReportCarriesBothRatesOnTheirLines) {
  const auto run = RunTool(kBusgauge, {});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto pieces = Pieces(run.output);
  ASSERT_GE(pieces.size(), 17u) << run.output;
  for (const std::size_t line : {12u, 16u}) {
    const std::string field = Right(pieces[line], 7);
    EXPECT_GT(LeadingNumber(field), 0.0) << "line " << line << ": " << pieces[line];
  }
  EXPECT_NE(run.output.find("Device:          " + ExpectedDeviceName() + "\n"), std::string::npos) << run.output;
}

TEST(BusgaugeRun, ShmooReportCarriesTheLargestSizeOnLine92) {
  const auto run = RunTool(kBusgauge, {"--dtod", "--mode=shmoo"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto pieces = Pieces(run.output);
  ASSERT_GE(pieces.size(), 92u) << run.output;
  EXPECT_EQ(pieces[91].rfind("  67108864 ", 0), 0u) << pieces[91];
  EXPECT_GT(LeadingNumber(Right(pieces[91], 8)), 0.0) << pieces[91];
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
    ASSERT_EQ(pieces.size(), c.readLine + 1 + 8 + 1) << run.output;
    EXPECT_GT(LeadingNumber(Right(pieces[c.readLine], c.width)), 0.0) << run.output;
    EXPECT_NE(pieces[pieces.size() - 8].find("memcpy"), std::string::npos) << run.output;
    EXPECT_NE(pieces[pieces.size() - 4].find("memcpy"), std::string::npos) << run.output;
    EXPECT_GT(LeadingNumber(Right(pieces[pieces.size() - 6], c.width)), 0.0) << run.output;
    EXPECT_GT(LeadingNumber(Right(pieces[pieces.size() - 2], c.width)), 0.0) << run.output;
  }
}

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

TEST(SollmarkRun, EndsWithTheBestFrameRateInTheLast15Characters) {
  const auto run = RunTool(kSollmark, {"aa", "w"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Failed to initialize CL"), std::string::npos);
  EXPECT_NE(run.output.find("\n  second 1: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("1280 x 720"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("4 samples per pixel"), std::string::npos) << run.output;
  const std::string tail = Right(run.output, 15);
  ASSERT_EQ(Right(tail, 3), "fps") << run.output;
  const std::string figure = tail.substr(0, 12);
  const auto first = figure.find_first_not_of(' ');
  ASSERT_NE(first, std::string::npos) << tail;
  EXPECT_GT(LeadingNumber(figure.substr(first)), 0.0) << tail;
}

TEST(SollmarkRun, WithoutOpenCLSaysSoAndFails) {
  const auto run = RunTool(kSollmark, {"aa", "w"}, {{"OCL_ICD_VENDORS", EmptyVendorFolder()}});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output.rfind("Failed to initialize CL", 0), 0u) << run.output;
}

TEST(SollmarkRun, UnknownArgumentsGiveTheUsage) {
  const auto run = RunTool(kSollmark, {"aa", "fullscreen"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output, "usage: OpenCL_Sollmark [aa] [w]\n");
}

}  // namespace
