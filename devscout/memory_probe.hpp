// The machine's memory size, read from a command's "name: byte count" output through a pipe.
#pragma once

#include <cstdint>
#include <string>

namespace devscout {

// Everything the command writes to its standard output; nothing when it cannot be started.
std::string command_output(const char* command);

// MiB from the byte count after the first blank (the whole text when there is no blank); 0 without a number.
std::uint32_t memory_mb_from(const std::string& text);

// The command that prints the machine's memory as "hw.memsize: <bytes>" (memory_command.cpp).
const char* memory_command();

#if !defined(__APPLE__)
// That command over a file in the form of /proc/meminfo: MemTotal, in bytes.
std::string meminfo_memory_command(const std::string& meminfo);
#endif

// Runs the memory command and reads it.
std::uint32_t probe_memory_mb();

} // namespace devscout
