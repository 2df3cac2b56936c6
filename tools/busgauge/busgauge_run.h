#pragma once
// What busgauge prints for one measurement: the whole report, or, when anything failed (no device, an
// OpenCL error, a copy that delivered other data), only its failure line. A reader that counts lines then
// finds too few rather than a rate from a measurement that went wrong.
#include <functional>
#include <ostream>
#include <string>

namespace busgauge {

// Runs `measure` (which measures and writes the report text) and prints its text or the failure line to
// `out`. Returns the exit status: 0 after a report, 1 after a failure or when `out` failed.
int PrintMeasurement(std::ostream& out, const std::function<std::string()>& measure);

}  // namespace busgauge
