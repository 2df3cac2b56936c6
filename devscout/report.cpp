/*
 * Turns values already read from OpenCL into report lines, aligning labels with tabs and
 * formatting numbers through format.hpp's helpers; nothing here queries OpenCL or writes anything.
 * device_block is the only function that branches on the device: a CPU device gets three global
 * memory lines instead of one.
 */
#include "report.hpp"

#include "format.hpp"

namespace devscout {

namespace {
// The CPU bit of an OpenCL device type; it is tested with &, so a device that has other type bits
// as well still counts as a CPU.
constexpr std::uint64_t cpu_type_bit = 2;
}

Lines version_banner(const std::string& build_date, const std::string& build_time)
{
    return {"devscout 0.2 (" + build_date + " " + build_time + ")", ""};
}

std::string platform_count_line(std::uint64_t count)
{
    return counted(count, "OpenCL platform") + " found!";
}

std::string platform_header(std::uint64_t index)
{
    return "[Platform " + decimal(index) + "]";
}

Lines platform_value_lines(const PlatformValues& platform)
{
    Lines lines {
        "\tName: \t\t" + platform.name,
        "\tVendor: \t" + platform.vendor,
        "\tVersion: \t" + platform.version,
        "\tProfile: \t" + platform.profile,
    };
    // Left out when empty, so such a platform shows only four value lines.
    if (!platform.extensions.empty()) lines.push_back("\tExtensions: \t\t\t" + platform.extensions);
    return lines;
}

std::string device_count_line(std::uint64_t count)
{
    return counted(count, "OpenCL device") + " found!";
}

Lines device_block(std::uint64_t index, const DeviceValues& device, std::uint32_t cpu_memory_mb)
{
    Lines lines {
        "[Device " + decimal(index) + "]",
        "\tName: \t\t\t" + device.name,
        "\tVendor: \t\t" + device.vendor,
        "\tType: \t\t\t" + type_words(device.type),
        "\tDevice Version: \t" + device.device_version,
        "\tDriver Version: \t" + device.driver_version,
        "\tCompute Units: \t\t" + decimal(device.compute_units),
        "\tWork Group Size: \t" + decimal(device.work_group_size),
        "\tClock: \t\t\t" + decimal(device.clock_mhz) + " MHz",
    };
    const std::uint64_t global_mb = megabytes(device.global_memory);
    // For example, 16384 MB of host memory and a CPU device claiming 4096 MB give Total 16384,
    // Host 4096 and PCIe 12288.
    if (device.type & cpu_type_bit) {
        // The host's memory less what the device claims; wraps around (unsigned) when the device claims more.
        const std::uint64_t pcie_mb = std::uint64_t {cpu_memory_mb} - global_mb;
        lines.push_back("\tGlobal Memory (Total): \t" + decimal(cpu_memory_mb) + " MB");
        lines.push_back("\tGlobal Memory (Host): \t" + decimal(global_mb) + " MB");
        lines.push_back("\tGlobal Memory (PCIe): \t" + decimal(pcie_mb) + " MB");
    } else {
        lines.push_back("\tGlobal Memory: \t\t" + decimal(global_mb) + " MB");
    }
    lines.push_back("\tLocal Memory: \t\t" + kilobytes(device.local_memory) + " KB");
    lines.push_back("\tCache Size: \t\t" + kilobytes(device.cache_size) + " KB");
    lines.push_back("\tCache Line Size: \t" + decimal(device.cache_line_size) + " Bytes");
    lines.push_back("\tAvailable: \t\t" + yes_no(device.available != 0));
    // A substring test, so any extension whose name contains cl_khr_fp64 also yields yes.
    lines.push_back("\tDouble-Precision: \t" + yes_no(device.extensions.find("cl_khr_fp64") != std::string::npos));
    // Printed even when there are no pieces; otherwise each piece follows on its own line.
    lines.push_back("\tExtensions: ");
    for (const std::string& piece : extension_pieces(device.extensions))
        lines.push_back("\t\t\t\t" + piece);
    lines.push_back("");
    return lines;
}

std::string opencl_error_line(const std::string& call, std::int32_t code)
{
    // For example, call clGetPlatformIDs with code -1001 gives Error: init(): clGetPlatformIDs
    // -1001!
    return "Error: init(): " + call + " " + std::to_string(code) + "!";
}

std::string unknown_error_line()
{
    return "Error: init(): unknown error!";
}

} // namespace devscout
