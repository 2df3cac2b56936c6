// Everything devscout asks OpenCL. Each function throws cl::Error named after its step (see cl_bindings.hpp).
#pragma once

#include "cl_bindings.hpp"
#include "values.hpp"

#include <vector>

namespace devscout {

std::vector<cl::Platform> list_platforms();
PlatformValues read_platform(const cl::Platform& platform);
std::vector<cl::Device> list_all_devices(const cl::Platform& platform);

// All of a device's values, in the order the report's readers have always seen them queried.
DeviceValues read_device(const cl::Device& device);

// A device can share with OpenGL when it has the CPU bit and its extensions name the sharing extension;
// other devices get no further query.
bool is_sharing_candidate(const cl::Device& device, const char* sharing_extension);

// Contexts are created through the C API so that no property is added behind our back; a handle that a
// failing creation still returned is released. The caller owns the returned handle.
cl_context create_context_of_all_types();
cl_context create_context_on(const std::vector<cl::Device>& devices, const cl_context_properties* properties);
std::vector<cl::Device> devices_of(cl_context context);

} // namespace devscout
