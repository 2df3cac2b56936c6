/*
 * Parses busgauge's arguments into Options. Each argument must be known and appear only once. The
 * two shmoo arguments select shmoo mode only when both are given.
 */
#include "busgauge_options.h"

#include <set>

namespace busgauge {

std::optional<Options> ParseOptions(const std::vector<std::string>& args) {
  static const std::set<std::string> known{"--dtod", "--mode=shmoo", "--memcpy", "-h", "--help"};
  std::set<std::string> seen;
  for (const std::string& arg : args) {
    if (known.count(arg) == 0 || !seen.insert(arg).second) return std::nullopt;
  }
  Options options;
  options.help = seen.count("-h") != 0 || seen.count("--help") != 0;
  options.hostMemcpy = seen.count("--memcpy") != 0;
  const bool dtod = seen.count("--dtod") != 0;
  const bool shmoo = seen.count("--mode=shmoo") != 0;
  // Exactly one of the two shmoo arguments is rejected unless help was asked for. In that case the
  // mode stays HostDevice.
  if (dtod != shmoo && !options.help) return std::nullopt;
  if (dtod && shmoo) options.mode = Mode::Shmoo;
  return options;
}

std::string UsageLine() { return "usage: busgauge [--dtod --mode=shmoo] [--memcpy]"; }

}  // namespace busgauge
