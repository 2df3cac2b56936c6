/*
 * Checks the text that busgauge's report writers produce, cut into pieces with the same fw::Split
 * and fw::Right the run uses to read it. Plain builds a host-device result for a CPU device with
 * two given rates. Shmoo builds one rate for each entry of ShmooSizes. ExpectRateAt is the shared
 * check: a rate piece must end in exactly FitNumber's field, read back near the rate, with a blank
 * before it. The tests hold the rate pieces at their fixed indices against names with line breaks,
 * against the optional memcpy blocks that must follow as eight extra pieces, and against a wrong
 * count of shmoo sizes.
 */
#include "busgauge_report.h"

#include <gtest/gtest.h>

#include <iomanip>

#include <stdexcept>

#include "fixed_field.h"
#include "text.h"

namespace {

// The report cut as the run cuts it, with the run's own text functions.
std::vector<std::string> Pieces(const std::string& text) { return fw::Split(text, "\n").items(); }
std::string Right(const std::string& text, std::int64_t n) { return fw::Right(text, n); }

// The false last field gives the "CPU (platform 0 has no GPU)" note that the test at 234 looks
// for; the device at 227 passes true and must not get it.
busgauge::DeviceInfo Cpu() { return {"Portable Computing Language", "pthread-haswell-Intel(R) Xeon(R)", "CPU", false}; }

busgauge::HostDeviceResult Plain(double hostToDevice, double deviceToHost) {
  busgauge::HostDeviceResult result;
  result.device = Cpu();
  // Byte count and repetitions come from the program's own constants, so only the two rates differ
  // between cases.
  result.bytes = busgauge::kHostDeviceBytes;
  result.repetitions = busgauge::kHostDeviceRepetitions;
  result.hostToDevice = hostToDevice;
  result.deviceToHost = deviceToHost;
  return result;
}

busgauge::ShmooResult Shmoo(double largestRate) {
  busgauge::ShmooResult result;
  result.device = Cpu();
  const auto sizes = busgauge::ShmooSizes();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // The rates run 10, 20, 30, … by index, and only the last size gets largestRate. With 81
    // sizes, i = 0 gives 10.0, i = 79 gives 800.0 and i = 80 gives largestRate.
    result.rates.push_back({sizes[i], i + 1 == sizes.size() ? largestRate : 10.0 * static_cast<double>(i + 1)});
  }
  return result;
}

// The rate cut from its piece as the run cuts it: exactly the writer's field, preceded by a blank.
void ExpectRateAt(const std::vector<std::string>& pieces, std::size_t index, int width, double rate) {
  ASSERT_LT(index, pieces.size());
  const std::string& piece = pieces[index];
  // The piece must be longer than the field so that a character exists before it for the blank
  // check at 196.
  ASSERT_GT(piece.size(), static_cast<std::size_t>(width)) << piece;
  EXPECT_EQ(Right(piece, width), tools::FitNumber(rate, width)) << piece;
  EXPECT_EQ(piece[piece.size() - width - 1], ' ') << "the figure must not run into the size: " << piece;
  // The tolerance covers rounding to the field: 24999.96 in 7 characters reads back as 25000.0,
  // off by 0.04.
  EXPECT_NEAR(fw::Val(Right(piece, width)), rate, 0.06) << piece;
}

struct RatePair {
  double hostToDevice;
  double deviceToHost;
};

// Lets gtest name each parameter by its two rates at ten significant digits.
void PrintTo(const RatePair& r, std::ostream* os) {
  *os << std::setprecision(10) << r.hostToDevice << " / " << r.deviceToHost;
}

class HostDeviceReportTest : public ::testing::TestWithParam<RatePair> {};

TEST_P(HostDeviceReportTest, RatesEndLines13And17InSevenCharacters) {
  const RatePair rates = GetParam();
  const auto pieces = Pieces(busgauge::WriteHostDeviceReport(Plain(rates.hostToDevice, rates.deviceToHost)));
  ASSERT_GE(pieces.size(), 17u);
  ExpectRateAt(pieces, busgauge::kHostToDeviceLine, busgauge::kRateWidth, rates.hostToDevice);
  ExpectRateAt(pieces, busgauge::kDeviceToHostLine, busgauge::kRateWidth, rates.deviceToHost);
}

// PCIe 2 to 5 figures, host memcpy speeds with five integer digits, and a slow link with three.
INSTANTIATE_TEST_SUITE_P(Rates, HostDeviceReportTest,
                         ::testing::Values(RatePair{6123.45, 6451.20}, RatePair{25000.0, 24999.96},
                                           RatePair{14389.2, 12903.2}, RatePair{812.5, 97.25},
                                           RatePair{51234.5, 99999.9}));

// The GPU device (last field true) must be named and must not get the no-GPU note. The text must
// end in a line feed and hold no carriage return.
TEST(HostDeviceReport, NamesTheMeasuredDeviceAndEndsEveryLineWithALineFeed) {
  busgauge::HostDeviceResult result = Plain(6123.45, 6451.2);
  result.device = {"NVIDIA CUDA", "GeForce GT 650M", "GPU", true};
  const std::string text = busgauge::WriteHostDeviceReport(result);
  EXPECT_NE(text.find("GeForce GT 650M"), std::string::npos);
  EXPECT_EQ(text.find("has no GPU"), std::string::npos);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(busgauge::WriteHostDeviceReport(Plain(1, 1)).find("CPU (platform 0 has no GPU)"), std::string::npos);
}

// The platform and device names hold \n and \r\n, which would add pieces if written as they are;
// both rates must still sit at their fixed indices.
TEST(HostDeviceReport, ANameWithLineBreaksDoesNotMoveTheRates) {
  busgauge::HostDeviceResult result = Plain(6123.45, 6451.2);
  result.device.platformName = "Vendor\nPlatform";
  result.device.deviceName = "Device\r\nwith\nbreaks\n";
  const auto pieces = Pieces(busgauge::WriteHostDeviceReport(result));
  ExpectRateAt(pieces, busgauge::kHostToDeviceLine, busgauge::kRateWidth, 6123.45);
  ExpectRateAt(pieces, busgauge::kDeviceToHostLine, busgauge::kRateWidth, 6451.2);
}

// Both memcpy references come after every line readers count, one thread first, each as a block of its
// own whose last line ends with its rate in the report's field width.
void ExpectMemcpyBlocksAfter(const std::vector<std::string>& without, const std::vector<std::string>& with, int width,
                             const std::string& oneThread, const std::string& allCores) {
  // The two memcpy blocks add exactly eight pieces.
  ASSERT_EQ(with.size(), without.size() + 8);
  // Every piece of the plain report except its final empty one must come back unchanged, so the
  // rates keep their place.
  for (std::size_t i = 0; i + 1 < without.size(); ++i) EXPECT_EQ(with[i], without[i]) << "line " << i;
  const std::size_t end = with.size() - 1;  // the empty piece after the last line feed
  EXPECT_NE(with[end - 7].find("memcpy"), std::string::npos) << with[end - 7];
  EXPECT_NE(with[end - 7].find("one thread"), std::string::npos) << with[end - 7];
  // The first block's rate is two pieces below its header, and the second block follows the same
  // layout. 101234.7 has six integer digits, so in 7 characters it becomes the zero-padded
  // "0101235".
  EXPECT_EQ(Right(with[end - 5], width), oneThread);
  EXPECT_NE(with[end - 3].find("memcpy"), std::string::npos) << with[end - 3];
  EXPECT_NE(with[end - 3].find("8 threads"), std::string::npos) << with[end - 3];
  EXPECT_EQ(Right(with[end - 1], width), allCores);
}

TEST(HostDeviceReport, MemcpyReferencesComeAfterTheRatesWithoutMovingThem) {
  busgauge::HostDeviceResult result = Plain(6123.45, 6451.2);
  const auto without = Pieces(busgauge::WriteHostDeviceReport(result));
  result.hostMemcpy = busgauge::HostMemcpyReference{18500.5, 101234.7, 8};
  const auto with = Pieces(busgauge::WriteHostDeviceReport(result));
  // 18500.5 fits the 7-character field as it is, with one decimal.
  ExpectMemcpyBlocksAfter(without, with, busgauge::kRateWidth, "18500.5", "0101235");
}

// Each rate is checked in the 8-character field. 1234567.0 needs zero padding ("01234567"). The
// largest row must begin with two blanks, 67108864 and a blank.
TEST(ShmooReport, LargestSizeEndsLine92InEightCharacters) {
  for (const double rate : {143210.04, 14517.52, 812.0, 1234567.0}) {
    const auto pieces = Pieces(busgauge::WriteShmooReport(Shmoo(rate)));
    ASSERT_GE(pieces.size(), 92u);
    ExpectRateAt(pieces, busgauge::kLargestShmooLine, busgauge::kShmooRateWidth, rate);
    EXPECT_EQ(pieces[busgauge::kLargestShmooLine].rfind("  67108864 ", 0), 0u) << pieces[91];
  }
}

TEST(ShmooReport, EverySizeHasItsRowInOrderUpToLine92) {
  const busgauge::ShmooResult result = Shmoo(15000.0);
  const auto pieces = Pieces(busgauge::WriteShmooReport(result));
  // Rows are expected to be consecutive and to end at kLargestShmooLine, so with 81 rates the
  // first row sits 80 pieces above it.
  const std::size_t first = busgauge::kLargestShmooLine + 1 - result.rates.size();
  for (std::size_t i = 0; i < result.rates.size(); ++i) {
    const std::string& row = pieces[first + i];
    EXPECT_EQ(row.rfind("  " + std::to_string(result.rates[i].bytes) + " ", 0), 0u) << row;
    EXPECT_EQ(Right(row, busgauge::kShmooRateWidth), tools::FitNumber(result.rates[i].rate, 8)) << row;
  }
}

TEST(ShmooReport, MemcpyReferencesComeAfterLine92) {
  busgauge::ShmooResult result = Shmoo(14517.52);
  const auto without = Pieces(busgauge::WriteShmooReport(result));
  result.hostMemcpy = busgauge::HostMemcpyReference{17294.31, 98765.432, 8};
  const auto with = Pieces(busgauge::WriteShmooReport(result));
  ExpectRateAt(with, busgauge::kLargestShmooLine, busgauge::kShmooRateWidth, 14517.52);
  // 98765.432 in 8 characters becomes "98765.43".
  ExpectMemcpyBlocksAfter(without, with, busgauge::kShmooRateWidth, "17294.31", "98765.43");
}

// Both 80 rates (after pop_back) and 82 rates (two added) would shift the row count before the
// largest size, so both must throw invalid_argument.
TEST(ShmooReport, RefusesAResultThatWouldMoveTheLargestSize) {
  busgauge::ShmooResult result = Shmoo(1000.0);
  result.rates.pop_back();
  EXPECT_THROW(busgauge::WriteShmooReport(result), std::invalid_argument);
  result.rates.push_back({1, 1.0});
  result.rates.push_back({2, 2.0});
  EXPECT_THROW(busgauge::WriteShmooReport(result), std::invalid_argument);
}

// 64 bytes to 64 MiB is 20 doublings (64 << 20 = 67108864). Four steps per doubling give 80 steps
// plus the start, 81 sizes. The first step is 64 × 1.25 = 80.
TEST(ShmooSizes, FourPerOctaveFrom64BytesTo64MiB) {
  const auto sizes = busgauge::ShmooSizes();
  ASSERT_EQ(sizes.size(), 81u);
  EXPECT_EQ(sizes.front(), 64u);
  EXPECT_EQ(sizes[1], 80u);
  EXPECT_EQ(sizes.back(), 64u << 20);
  for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_LT(sizes[i - 1], sizes[i]);
}

TEST(FailureLine, IsOneLineAndTooShortForAnyReader) {
  const std::string text = busgauge::WriteFailure("no usable OpenCL device: no OpenCL platform found");
  EXPECT_EQ(text, "busgauge: no usable OpenCL device: no OpenCL platform found\n");
  // One line plus the empty piece after its line feed makes 2 pieces, too few to reach any rate
  // index.
  EXPECT_EQ(Pieces(text).size(), 2u);
}

}  // namespace
