#pragma once
// The texts and figures the run writes into the window, made from what the readers measured.
#include <cstdint>
#include <string>

// "OS X " and the three version numbers joined by full stops.
std::string OsText(std::int64_t major, std::int64_t minor, std::int64_t third);

// Whether the graphics device's name calls for the Radeon logo: it holds "ATI", "AMD", "Ati" or
// "Radeon" (byte comparison, anywhere in the name).
bool WantsRadeonLogo(const std::string& name);

// The Radeon branch's renames, in order: " Compute Engine" goes, " Unknown Prototype" becomes
// "5xxx/6xxx", "ATI" becomes "AMD".
std::string TidyRadeonName(std::string name);

// The summary line for two devices: graphics name, blank, clock, " --- ", OS text, " --- ", processor.
std::string SummaryLine(const std::string& gpuName, const std::string& gpuClock, const std::string& osText,
                        const std::string& cpuName);

// A rate in GB/s with two decimals by `mask` ("##.00" or "###.00"), followed by " GB/s".
std::string RateText(double gbs, const char* mask);

// The larger of the two host rates (the host rate when equal).
double LargerRate(double hostGBs, double devGBs);

// The bar's width: 5.29 points per GB/s, truncated toward zero. A figure beyond the integer range gives
// the range's end, and one that is no number gives 0, instead of an undefined conversion.
std::int64_t BarWidth(double gbs);
