#pragma once
// The measurements of busgauge on the chosen OpenCL device (platform 0's first GPU, else its first
// device). Each returns numbers only; the report writer makes the text.
// Failures: tools::NoDevice when there is nothing to measure on, cl::Error from the runtime,
// std::runtime_error when data read back differ from what was sent (CopyMismatch for a device-to-device
// copy), std::bad_alloc.
#include <cstdint>

#include "busgauge_results.h"

namespace busgauge {

// Host to device and device to host over a kHostDeviceBytes buffer of pinned host memory,
// kHostDeviceRepetitions transfers per direction after an untimed round trip that also checks the data.
HostDeviceResult MeasureHostDevice(bool withHostMemcpy);

// Device-to-device buffer copies for every size of ShmooSizes(), by the runtime's copy command and by a
// copy kernel, each checked once untimed; each size's rate is the faster of the two. Each size is
// repeated until one batch takes long enough to time.
ShmooResult MeasureShmoo(bool withHostMemcpy);

// A plain host memcpy between two buffers of `bytes`, `repetitions` times after one untimed copy, on one
// thread and then split over one thread per core: the machine's own limits for moving that much memory,
// to compare the OpenCL figures with.
HostMemcpyReference MeasureHostMemcpy(std::uint64_t bytes, int repetitions);

}  // namespace busgauge
