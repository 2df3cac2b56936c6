// The device report's lines. Each function returns the lines without their line feeds; the caller writes
// them one by one (see output.hpp).
#pragma once

#include "values.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace devscout {

using Lines = std::vector<std::string>;

Lines version_banner(const std::string& build_date, const std::string& build_time);

std::string platform_count_line(std::uint64_t count);
std::string platform_header(std::uint64_t index);
// Name, vendor, version, profile and, when there are any, the extensions on one line.
Lines platform_value_lines(const PlatformValues& platform);

std::string device_count_line(std::uint64_t count);
// The whole device block, from its header to its closing empty line.
Lines device_block(std::uint64_t index, const DeviceValues& device, std::uint32_t cpu_memory_mb);

std::string opencl_error_line(const std::string& call, std::int32_t code);
std::string unknown_error_line();

inline constexpr const char* plain_context_label = "[OpenCL-only Context]";
inline constexpr const char* shared_context_label = "[shared OpenCL+OpenGL Context]";

} // namespace devscout
