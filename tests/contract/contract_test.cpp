// The contract between the tools and the run: what the tools' own report writers produce (and what
// devscout's captured reports hold) is read by the run's readers into the figures that were written.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "busgauge_report.h"
#include "run/device_scan.h"
#include "run/tool_reports.h"
#include "sollmark_report.h"
#include "test_support.h"

namespace {

busgauge::DeviceInfo Gpu() { return {"Some Platform", "Some GPU", "GPU", true}; }

busgauge::HostDeviceResult Plain(double hostToDevice, double deviceToHost, bool withMemcpy) {
  busgauge::HostDeviceResult result;
  result.device = Gpu();
  result.bytes = busgauge::kHostDeviceBytes;
  result.repetitions = busgauge::kHostDeviceRepetitions;
  result.hostToDevice = hostToDevice;
  result.deviceToHost = deviceToHost;
  if (withMemcpy) result.hostMemcpy = busgauge::HostMemcpyReference{9876.5, 45678.9, 8};
  return result;
}

busgauge::ShmooResult Shmoo(double largestRate, bool withMemcpy) {
  busgauge::ShmooResult result;
  result.device = Gpu();
  const auto sizes = busgauge::ShmooSizes();
  for (std::size_t i = 0; i < sizes.size(); ++i)
    result.rates.push_back({sizes[i], i + 1 == sizes.size() ? largestRate : 1.5 * static_cast<double>(i + 1)});
  if (withMemcpy) result.hostMemcpy = busgauge::HostMemcpyReference{9876.5, 45678.9, 8};
  return result;
}

// Rates in MB/s as the tools measure them, from a slow bus to past what the field can show.
struct Rates {
  double host, dev, largest;
};
const Rates kRates[] = {
    {0.004, 0.5, 0.25},     {97.25, 812.5, 1234.567}, {6123.45, 6451.2, 143210.0}, {25000.0, 24999.96, 999999.0},
    {1.0e7, 5.0e8, 1.0e12},
};

TEST(Contract, BusgaugeReportsReadAsTheirRates) {
  for (bool withMemcpy : {false, true}) {
    for (const Rates& r : kRates) {
      SCOPED_TRACE(std::to_string(r.host) + " / " + std::to_string(r.dev) + " / " + std::to_string(r.largest) +
                   (withMemcpy ? " with --memcpy" : ""));
      const auto plain = ReadBandwidthReport(busgauge::WriteHostDeviceReport(Plain(r.host, r.dev, withMemcpy)));
      ASSERT_TRUE(plain.has_value());
      const auto shmoo = ReadShmooReport(busgauge::WriteShmooReport(Shmoo(r.largest, withMemcpy)));
      ASSERT_TRUE(shmoo.has_value());
      // What the field can hold: every rate that fits reads back to within its last shown decimal; a rate
      // too large for it reads as the largest figure that fits, never as a small or negative one.
      const struct {
        double written, read;
        int width;
      } figures[] = {{r.host, plain->hostGBs * 1000, busgauge::kRateWidth},
                     {r.dev, plain->devGBs * 1000, busgauge::kRateWidth},
                     {r.largest, shmoo->gbs * 1000, busgauge::kShmooRateWidth}};
      for (const auto& f : figures) {
        const double largest = std::pow(10.0, f.width) - 1;
        if (f.written <= largest) {
          EXPECT_NEAR(f.read, f.written, 0.05 + 1e-9 * f.written) << f.width;
        } else {
          EXPECT_EQ(f.read, largest) << f.width;
        }
      }
    }
  }
}

TEST(Contract, BusgaugeFailureReadsAsTooShort) {
  // A run that could not measure prints one line: the run must say it could not read a rate.
  const std::string failure = busgauge::WriteFailure("no usable OpenCL device: none");
  EXPECT_FALSE(ReadBandwidthReport(failure).has_value());
  EXPECT_FALSE(ReadShmooReport(failure).has_value());
}

TEST(Contract, AnimationOutputReadsAsItsBestFrameRate) {
  const sollmark::FrameSize size{1280, 720};
  for (double fps : {0.0, 0.04, 9.95, 57.3, 312.6, 165.32, 99999.9, 1.0e15}) {
    SCOPED_TRACE(fps);
    std::string output = sollmark::WriteHeader("Some GPU", size, 2);
    for (int second = 1; second <= 4; ++second) output += sollmark::WriteSecond(second, 57, 57.3);
    output += sollmark::WriteBest(fps);
    const AnimationReading reading = ReadAnimationReport(output);
    EXPECT_FALSE(reading.failed);
    EXPECT_EQ(reading.fpsText, sollmark::FpsField(fps));
    EXPECT_EQ(reading.fpsText.size(), static_cast<std::size_t>(sollmark::kFpsWidth));
  }
  EXPECT_TRUE(ReadAnimationReport(sollmark::WriteInitFailure("no OpenCL platform")).failed);
}

TEST(Contract, DevscoutReportsReadAsTheirDevices) {
  // Device 0 is taken bare; devices 1 and 2 keep the blank and tabs they are shown with.
  struct Case {
    const char* report;
    std::int64_t found;
    std::array<std::string, 3> names, clocks;
  } cases[] = {
      {"two_platforms", 2, {"Zero CPU", " \t\t\tZero GPU", ""}, {"2400 MHz", "\t\t850 MHz", ""}},
      {"sharing_candidates",
       3,
       {"Sharing CPU", " \t\t\tSharing GPU", "\t\t\tPlain CPU"},
       {"2400 MHz", "\t2400 MHz", "\t2400 MHz"}},
      {"third_device_query_fails", 2, {"CPU Zero", " \t\t\tCPU One", ""}, {"2400 MHz", "\t2400 MHz", ""}},
      {"memory_probe_zero", 1, {"Fake CPU", "", ""}, {"2400 MHz", "", ""}},
      {"no_platform", 0, {"", "", ""}, {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const std::string report = test_support::ReadFile(std::string(DEVSCOUT_EXPECTED) + "/" + c.report + ".txt");
    ASSERT_FALSE(report.empty());
    const DeviceScan scan = ScanDevices(report);
    EXPECT_EQ(scan.found, c.found);
    EXPECT_EQ(scan.names, c.names);
    EXPECT_EQ(scan.clocks, c.clocks);
  }
}

}  // namespace
