// busgauge: memory transfer rates of the machine's OpenCL device. Measures first, then prints the whole
// report at once, so a failure prints only its one line.
#include <iostream>
#include <string>
#include <vector>

#include "busgauge_measure.h"
#include "busgauge_options.h"
#include "busgauge_report.h"
#include "busgauge_run.h"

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
  return busgauge::PrintMeasurement(std::cout, [&options] {
    return options->mode == busgauge::Mode::Shmoo
               ? busgauge::WriteShmooReport(busgauge::MeasureShmoo(options->hostMemcpy))
               : busgauge::WriteHostDeviceReport(busgauge::MeasureHostDevice(options->hostMemcpy));
  });
}
