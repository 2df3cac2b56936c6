#pragma once
// Reading the device report: the first three device blocks in numbering order.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the scan took: `found` devices (0 to 3); names[k] and clocks[k] hold device k's texts for
// k < found, cut as the later steps show them (device 0's name bare; device 1's with the blank and three
// tabs before it, device 2's with the three tabs; the clock's last 8 or 9 characters).
struct DeviceScan {
  std::int64_t found = 0;
  std::array<std::string, 3> names;
  std::array<std::string, 3> clocks;
};

// Scans the report line by line: a "[Device 0]" header is taken while nothing was found, then the
// first "[Device 1]" after it, then the first "[Device 2]" after that, which ends the scan. A header with
// fewer than eight lines after it is passed over, and the last piece is never examined, so no line past
// the report is read. `endOfPass` runs at the end of every pass (the framework's background turn).
DeviceScan ScanDevices(std::string_view report, const std::function<void()>& endOfPass = {});
