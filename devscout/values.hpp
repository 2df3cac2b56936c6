// What devscout reads from OpenCL, as plain numbers and texts; the report writer makes the lines.
#pragma once

#include <cstdint>
#include <string>

namespace devscout {

struct PlatformValues {
    std::string profile;
    std::string version;
    std::string name;
    std::string vendor;
    std::string extensions;
};

struct DeviceValues {
    std::string name;
    std::string vendor;
    std::string device_version;
    std::string driver_version;
    std::string extensions;
    std::uint64_t type = 0;
    std::uint32_t available = 0;
    std::uint32_t compute_units = 0;
    std::uint32_t clock_mhz = 0;
    std::uint64_t global_memory = 0;
    std::uint64_t local_memory = 0;
    std::uint64_t work_group_size = 0;
    std::uint64_t cache_size = 0;
    std::uint32_t cache_line_size = 0;
};

} // namespace devscout
