/*
 * Picks the device a tool measures on and turns OpenCL errors into one-line text. ChooseDevice
 * takes the first platform and asks it for GPUs. Only when it has none does it ask for devices of
 * any type, keeping the first found. Names pass through OneLine and the type bits through
 * TypeName. A missing platform or device becomes NoDevice, while other failing queries propagate
 * as cl::Error.
 */
#include "cl_device.h"

#include <vector>

#include "fixed_field.h"

namespace tools {
namespace {

// getDevices raises CL_DEVICE_NOT_FOUND for a type the platform lacks; that only means "none".
std::vector<cl::Device> DevicesOfType(const cl::Platform& platform, cl_device_type type) {
  std::vector<cl::Device> devices;
  try {
    platform.getDevices(type, &devices);
  } catch (const cl::Error& error) {
    if (error.err() != CL_DEVICE_NOT_FOUND) throw;
    devices.clear();
  }
  return devices;
}

std::string TypeName(cl_device_type type) {
  // A device may report several type bits; the first match in this order wins, so GPU plus CPU
  // reads "GPU".
  if (type & CL_DEVICE_TYPE_GPU) return "GPU";
  if (type & CL_DEVICE_TYPE_CPU) return "CPU";
  if (type & CL_DEVICE_TYPE_ACCELERATOR) return "accelerator";
  if (type & CL_DEVICE_TYPE_CUSTOM) return "custom";
  return "other";
}

}  // namespace

ChosenDevice ChooseDevice() {
  std::vector<cl::Platform> platforms;
  try {
    cl::Platform::get(&platforms);
  } catch (const cl::Error& error) {
    // The ICD loader reports "no platform" as an error of its own (-1001) rather than an empty list.
    throw NoDevice("no OpenCL platform found (" + Describe(error) + ")");
  }
  if (platforms.empty()) throw NoDevice("no OpenCL platform found");

  ChosenDevice chosen;
  chosen.platform = platforms.front();
  chosen.platformName = OneLine(chosen.platform.getInfo<CL_PLATFORM_NAME>());
  std::vector<cl::Device> devices = DevicesOfType(chosen.platform, CL_DEVICE_TYPE_GPU);
  // This is set before the fallback query, so it is true only when the GPU query itself found a
  // device.
  chosen.isGpu = !devices.empty();
  if (devices.empty()) devices = DevicesOfType(chosen.platform, CL_DEVICE_TYPE_ALL);
  if (devices.empty()) throw NoDevice("OpenCL platform 0 (" + chosen.platformName + ") has no device");
  chosen.device = devices.front();
  chosen.deviceName = OneLine(chosen.device.getInfo<CL_DEVICE_NAME>());
  chosen.typeName = TypeName(chosen.device.getInfo<CL_DEVICE_TYPE>());
  return chosen;
}

std::string Describe(const cl::Error& error) {
  const char* call = error.what();
  return std::string(call != nullptr && *call != '\0' ? call : "OpenCL call") + " failed (error " +
         std::to_string(error.err()) + ")";
}

}  // namespace tools
