// How an OpenCL context is tied to the current OpenGL context, which differs between a Mac and Linux, and
// the standard descriptors at start.
#pragma once

#include <CL/cl.h>

#include <vector>

namespace devscout {

// The device extension that says a device can share with this platform's OpenGL contexts.
const char* gl_sharing_extension();

// CL_CONTEXT_PLATFORM with the given platform, then the property (or pair) naming the current OpenGL
// context, ended by 0.
std::vector<cl_context_properties> gl_shared_context_properties(cl_platform_id platform);

// Libraries devscout loads (OpenCL drivers, EGL) may chat on standard error; the report's readers expect
// standard output alone, so standard error goes nowhere. Standard input and output, when closed, are left on
// /dev/null, so that no file opened later takes their place.
void silence_standard_error();

} // namespace devscout
