#pragma once
#include <optional>
#include <string>
#include <vector>

namespace busgauge {

enum class Mode { HostDevice, Shmoo };

struct Options {
  Mode mode = Mode::HostDevice;
  bool hostMemcpy = false;  // also measure a plain host memcpy of the same size, for comparison
  bool help = false;
};

// No arguments: plain mode. "--dtod" together with "--mode=shmoo" (either order): shmoo mode.
// "--memcpy" adds the host memcpy reference; "-h"/"--help" asks for the usage. Anything else, a repeated
// argument, or only one of the two shmoo arguments gives no options.
std::optional<Options> ParseOptions(const std::vector<std::string>& args);

std::string UsageLine();

}  // namespace busgauge
