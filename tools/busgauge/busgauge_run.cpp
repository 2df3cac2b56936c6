#include "busgauge_run.h"

#include <exception>
#include <new>

#include "busgauge_report.h"
#include "cl_device.h"

namespace busgauge {

int PrintMeasurement(std::ostream& out, const std::function<std::string()>& measure) {
  // The whole report is made before anything is printed, so a failure prints only its one line.
  std::string failure;
  try {
    const std::string report = measure();
    out << report << std::flush;
    return out ? 0 : 1;
  } catch (const tools::NoDevice& error) {
    failure = std::string("no usable OpenCL device: ") + error.what();
  } catch (const cl::Error& error) {
    failure = "measurement failed: " + tools::Describe(error);
  } catch (const std::bad_alloc&) {
    failure = "measurement failed: out of memory";
  } catch (const std::exception& error) {
    failure = std::string("measurement failed: ") + error.what();
  }
  out << WriteFailure(failure) << std::flush;
  return 1;
}

}  // namespace busgauge
