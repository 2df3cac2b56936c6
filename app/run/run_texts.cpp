/*
 * Pure helpers that turn the readers' figures and the device names into the window's texts and the
 * bar width. None of them reaches the window, and each gives the same result for the same input.
 */
#include "run_texts.h"

#include <cmath>
#include <limits>

#include "text.h"

std::string OsText(std::int64_t major, std::int64_t minor, std::int64_t third) {
  return "OS X " + fw::Str(major) + "." + fw::Str(minor) + "." + fw::Str(third);
}

bool WantsRadeonLogo(const std::string& name) {
  for (const char* vendor : {"ATI", "AMD", "Ati", "Radeon"})
    if (fw::InStrB(0, name, vendor) > 0) return true;
  return false;
}

// The renames run in table order, each on the already renamed text: "ATI Radeon Compute Engine"
// first loses " Compute Engine" and then becomes "AMD Radeon".
std::string TidyRadeonName(std::string name) {
  static const struct {
    const char* find;
    const char* replacement;
  } kRenames[] = {{" Compute Engine", ""}, {" Unknown Prototype", "5xxx/6xxx"}, {"ATI", "AMD"}};
  for (const auto& r : kRenames)
    if (fw::InStrB(0, name, r.find) > 0) name = fw::Replace(name, r.find, r.replacement);
  return name;
}

std::string SummaryLine(const std::string& gpuName, const std::string& gpuClock, const std::string& osText,
                        const std::string& cpuName) {
  return gpuName + " " + gpuClock + " --- " + osText + " --- " + cpuName;
}

std::string RateText(double gbs, const char* mask) { return fw::Format(gbs, mask) + " GB/s"; }

double LargerRate(double hostGBs, double devGBs) { return devGBs <= hostGBs ? hostGBs : devGBs; }

std::int64_t BarWidth(double gbs) {
  // Example: 12.5 GB/s gives 5.29 × 12.5 = 66.125, which truncates to 66 points; -0.5 gives
  // -2.645, which truncates to -2.
  const double w = std::trunc(5.29 * gbs);
  if (std::isnan(w)) return 0;
  // 2^63 is the first double past the range; every double below it converts exactly.
  if (w >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (w < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(w);
}
