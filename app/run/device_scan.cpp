#include "device_scan.h"

#include "text.h"

namespace {

struct DeviceHeader {
  const char* header;
  std::int64_t nameStart;   // MidB position in the Name line (one line after the header)
  std::int64_t clockChars;  // Right count of the Clock line (eight lines after the header)
};

constexpr DeviceHeader kDevices[3] = {
    {"[Device 0]", 11, 8},
    {"[Device 1]", 7, 9},
    {"[Device 2]", 8, 9},
};

}  // namespace

DeviceScan ScanDevices(std::string_view report, const std::function<void()>& endOfPass) {
  DeviceScan scan;
  const auto lines = fw::SplitViews(report, "\n");
  for (std::int64_t i = 0; i < lines.UBound(); ++i) {
    const bool blockFits = i + 8 <= lines.UBound();
    bool takenLast = false;
    for (std::int64_t k = 0; k < 3; ++k) {
      if (fw::InStrB(0, lines(i), kDevices[k].header) > 0 && scan.found == k && blockFits) {
        scan.names[static_cast<std::size_t>(k)] = fw::MidB(lines(i + 1), kDevices[k].nameStart);
        scan.clocks[static_cast<std::size_t>(k)] = fw::Right(lines(i + 8), kDevices[k].clockChars);
        ++scan.found;
        takenLast = k == 2;
        break;
      }
    }
    if (takenLast) break;
    if (endOfPass) endOfPass();
  }
  return scan;
}
