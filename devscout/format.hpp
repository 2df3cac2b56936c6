// Pure text helpers of the device report: every number and word form the report uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devscout {

// Unsigned decimal digits, nothing else.
std::string decimal(std::uint64_t value);

// A byte count in whole MiB, rounded down.
std::uint64_t megabytes(std::uint64_t bytes);

// A byte count in KiB as the report writes it: counted in single precision, then written with six
// significant digits in the general form (exponent form for large and tiny values).
std::string kilobytes(std::uint64_t bytes);

// "<count> <noun>" with the plural "s" from 2 on, e.g. "2 OpenCL devices".
std::string counted(std::uint64_t count, const std::string& noun);

// The words of a device type bit set, each with its trailing blank: CPU, GPU, Accelerator, Default.
std::string type_words(std::uint64_t type);

std::string yes_no(bool value);

// The pieces of an extension text cut at every blank; a piece ending at a blank counts even when it is
// empty, the rest after the last blank only when it is not.
std::vector<std::string> extension_pieces(const std::string& text);

// The text up to its first NUL.
std::string up_to_nul(const std::string& text);

} // namespace devscout
