// The Khronos C++ bindings as devscout uses them: failures arrive as cl::Error exceptions. OpenCL 1.2 is
// the floor, so the bindings retain and release devices without first asking each device's platform for
// its version.
#pragma once

#define CL_HPP_ENABLE_EXCEPTIONS
#define CL_HPP_TARGET_OPENCL_VERSION 120
#define CL_HPP_MINIMUM_OPENCL_VERSION 120
#include <CL/opencl.hpp>

namespace devscout {

// The call names that error lines carry, one per step that can fail. The device queries are written
// "clgetDeviceInfo" because readers of earlier reports know them by that name.
namespace call {
inline constexpr const char* get_platform_ids = "clGetPlatformIDs";
inline constexpr const char* get_platform_info = "clGetPlatformInfo";
inline constexpr const char* get_device_ids = "clGetDeviceIDs";
inline constexpr const char* get_device_info = "clgetDeviceInfo";
inline constexpr const char* create_context_from_type = "clCreateContextFromType";
inline constexpr const char* create_context = "clCreateContext";
inline constexpr const char* get_context_info = "clGetContextInfo";
} // namespace call

// Runs one step through the bindings and names any OpenCL failure in it after the step, whatever name the
// bindings gave it.
template <class Step>
decltype(auto) as_call(const char* name, Step&& step)
{
    try {
        return step();
    } catch (const cl::Error& error) {
        throw cl::Error(error.err(), name);
    }
}

} // namespace devscout
