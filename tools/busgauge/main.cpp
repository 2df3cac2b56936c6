// busgauge: memory transfer rates of the machine's OpenCL device. Measures first, then prints the whole
// report at once, so a failure prints only its one line.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cl_device.h"
#include "busgauge_measure.h"
#include "busgauge_options.h"
#include "busgauge_report.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto options = busgauge::ParseOptions(args);
  if (!options) {
    std::cout << busgauge::UsageLine() << std::endl;
    return 2;
  }
  if (options->help) {
    std::cout << busgauge::UsageLine() << std::endl;
    return 0;
  }
  std::string report;
  try {
    report = options->mode == busgauge::Mode::Shmoo
                 ? busgauge::WriteShmooReport(busgauge::MeasureShmoo(options->hostMemcpy))
                 : busgauge::WriteHostDeviceReport(busgauge::MeasureHostDevice(options->hostMemcpy));
  } catch (const tools::NoDevice& error) {
    std::cout << busgauge::WriteFailure(std::string("no usable OpenCL device: ") + error.what()) << std::flush;
    return 1;
  } catch (const cl::Error& error) {
    std::cout << busgauge::WriteFailure("measurement failed: " + tools::Describe(error)) << std::flush;
    return 1;
  } catch (const std::bad_alloc&) {
    std::cout << busgauge::WriteFailure("measurement failed: out of memory") << std::flush;
    return 1;
  } catch (const std::exception& error) {
    std::cout << busgauge::WriteFailure(std::string("measurement failed: ") + error.what()) << std::flush;
    return 1;
  }
  std::cout << report << std::flush;
  return std::cout ? 0 : 1;
}
