/*
 * Finds the machine's memory in whole MiB. The memory command's standard output is gathered
 * through a pipe, and the number after its first blank is read as bytes.
 */
#include "memory_probe.hpp"

#include <cstdio>
#include <cstdlib>

namespace devscout {

std::string command_output(const char* command)
{
    std::string text;
    FILE* pipe = ::popen(command, "r");
    if (pipe == nullptr) return text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    ::pclose(pipe);
    return text;
}

std::uint32_t memory_mb_from(const std::string& text)
{
    const std::string::size_type blank = text.find(' ');
    const std::string number = blank == std::string::npos ? text : text.substr(blank + 1);
    const unsigned long bytes = std::strtoul(number.c_str(), nullptr, 10);
    // Shifting by 20 rounds down to whole MiB, e.g. 8589934592 bytes give 8192; text without a
    // leading number gives 0.
    return static_cast<std::uint32_t>(bytes >> 20);
}

std::uint32_t probe_memory_mb()
{
    return memory_mb_from(command_output(memory_command()));
}

} // namespace devscout
