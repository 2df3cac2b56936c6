#pragma once
// Reading the outside tools' reports. Each reader takes the whole output as the shell collected it and
// gives the texts it cuts and the numbers it reads; it reads no line past the report's end.
#include <optional>
#include <string>
#include <string_view>

// busgauge without arguments: piece 12 ends with the host-to-device rate and piece 16 with the
// device-to-host rate, both in MB/s (pieces between line feeds, from 0). Nothing when the report has
// fewer than 17 pieces.
struct BandwidthReading {
  std::string hostText;  // the last 7 characters of piece 12, as cut
  std::string devText;   // the last 7 characters of piece 16, as cut
  double hostGBs = 0;    // the rates in GB/s (MB/s / 1000)
  double devGBs = 0;
};
std::optional<BandwidthReading> ReadBandwidthReport(std::string_view report);

// busgauge --dtod --mode=shmoo: piece 91 ends with the device-to-device rate in MB/s. Nothing when the
// report has fewer than 92 pieces.
struct ShmooReading {
  std::string text;  // the last 8 characters of piece 91, as cut
  double gbs = 0;
};
std::optional<ShmooReading> ReadShmooReport(std::string_view report);

// OpenCL_Sollmark: failed when "Failed to initialize CL" stands anywhere in it; otherwise the frame-rate
// text is its last 15 characters with "fps" taken out.
struct AnimationReading {
  bool failed = false;
  std::string fpsText;
};
AnimationReading ReadAnimationReport(std::string_view report);
