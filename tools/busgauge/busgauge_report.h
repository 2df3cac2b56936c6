#pragma once
// The text of busgauge's reports. Readers cut the report at line feeds and take figures from fixed line
// positions, so the layout is part of the tool's interface:
//   plain report: line 13 (index 12 counted from 0) ends with the host-to-device rate and line 17
//     (index 16) with the device-to-host rate, each filling exactly the last kRateWidth characters;
//   shmoo report: line 92 (index 91) ends with the rate of the largest size, filling exactly the last
//     kShmooRateWidth characters.
// Every line ends with a line feed; --memcpy only adds lines after those.
#include <cstddef>
#include <string>

#include "busgauge_results.h"

namespace busgauge {

inline constexpr int kRateWidth = 7;
inline constexpr int kShmooRateWidth = 8;
inline constexpr std::size_t kHostToDeviceLine = 12;
inline constexpr std::size_t kDeviceToHostLine = 16;
inline constexpr std::size_t kLargestShmooLine = 91;

std::string WriteHostDeviceReport(const HostDeviceResult& result);

// Throws std::invalid_argument unless the result holds one rate per size of ShmooSizes(): any other count
// would move the largest size off its line.
std::string WriteShmooReport(const ShmooResult& result);

// The single line of a run that could not measure: "busgauge: " + what, with a line feed.
std::string WriteFailure(const std::string& what);

}  // namespace busgauge
