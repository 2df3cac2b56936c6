#pragma once
#include <stdexcept>
#include <string>

#include "cl.h"

namespace tools {

// The device a tool measures on: platform 0's first GPU, or platform 0's first device when it has no GPU.
struct ChosenDevice {
  cl::Platform platform;
  cl::Device device;
  std::string platformName;  // as the runtime reports them, made safe for one line
  std::string deviceName;
  std::string typeName;  // "GPU", "CPU", "accelerator", "custom" or "other"
  bool isGpu = false;
};

// Raised when there is nothing to measure on (no platform, no device); the text says which.
class NoDevice : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws NoDevice, or cl::Error for a failing OpenCL query.
ChosenDevice ChooseDevice();

// "clGetPlatformIDs failed (error -1001)": the failing call and its code, for one-line failure reports.
std::string Describe(const cl::Error& error);

}  // namespace tools
