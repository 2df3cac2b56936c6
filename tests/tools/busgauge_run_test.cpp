// What busgauge prints for a measurement that succeeds or fails, without an OpenCL runtime: the failures
// are raised by stand-in measurements.
#include "busgauge_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "busgauge_copy.h"
#include "busgauge_report.h"
#include "cl_device.h"

namespace {

struct Printed {
  int status;
  std::string text;
};

// Runs PrintMeasurement into a string stream and keeps both its returned status and all it wrote.
Printed Print(const std::function<std::string()>& measure) {
  std::ostringstream out;
  const int status = busgauge::PrintMeasurement(out, measure);
  return {status, out.str()};
}

// A measure that returns a report must have it printed unchanged, with status 0.
TEST(PrintMeasurement, PrintsTheWholeReportOfAGoodMeasurement) {
  busgauge::ShmooResult result;
  for (const auto bytes : busgauge::ShmooSizes()) result.rates.push_back({bytes, 40000.0});
  const std::string report = busgauge::WriteShmooReport(result);
  const Printed printed = Print([&] { return report; });
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.text, report);
}

// Each exception type maps to a one-line message. CopyMismatch, cl::Error and bad_alloc come under
// "measurement failed:", and NoDevice comes under "no usable OpenCL device:". The cl::Error text
// gives the call name and the numeric code, so CL_BUILD_PROGRAM_FAILURE shows as -11. All four
// return status 1.
TEST(PrintMeasurement, AFailurePrintsOnlyItsLineSoReadersFindTooFewLines) {
  struct Case {
    const char* what;
    std::function<std::string()> measure;
    const char* line;
  };
  const std::vector<Case> cases{
      {"wrong copy",
       []() -> std::string {
         // The thrown text is copied into the printed line word for word after its prefix.
         throw busgauge::CopyMismatch(
             "device-to-device copy by the copy kernel gave other data (67108863 bytes copied, byte 67108800 wrong)");
       },
       "busgauge: measurement failed: device-to-device copy by the copy kernel gave other data (67108863 bytes "
       "copied, byte 67108800 wrong)\n"},
      {"no device", []() -> std::string { throw tools::NoDevice("no OpenCL platform found"); },
       "busgauge: no usable OpenCL device: no OpenCL platform found\n"},
      {"OpenCL error", []() -> std::string { throw cl::Error(CL_BUILD_PROGRAM_FAILURE, "clBuildProgram"); },
       "busgauge: measurement failed: clBuildProgram failed (error -11)\n"},
      {"out of memory", []() -> std::string { throw std::bad_alloc(); },
       "busgauge: measurement failed: out of memory\n"},
  };
  for (const Case& c : cases) {
    const Printed printed = Print(c.measure);
    EXPECT_EQ(printed.status, 1) << c.what;
    EXPECT_EQ(printed.text, c.line) << c.what;  // one line: no rate, fewer pieces than any reader needs
  }
}

}  // namespace
