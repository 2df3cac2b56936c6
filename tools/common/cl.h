#pragma once
// The Khronos C++ bindings with exceptions; the version macros come from the toolcl target so that every
// file of the tools sees the same API level.
#include <CL/opencl.hpp>
