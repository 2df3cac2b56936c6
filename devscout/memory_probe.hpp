// The machine's memory size, read from a command's "name: byte count" output through a pipe.
#pragma once

#include <cstdint>
#include <string>

namespace devscout {

// Everything the command writes to its standard output; nothing when it cannot be started.
std::string command_output(const char* command);

// MiB from the byte count after the first blank (the whole text when there is no blank); 0 without a number.
std::uint32_t memory_mb_from(const std::string& text);

// Runs the platform's memory command and reads it.
std::uint32_t probe_memory_mb();

} // namespace devscout
