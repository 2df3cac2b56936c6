#pragma once
// What busgauge measures, as numbers. The measuring code fills these; the report writer turns them into
// text. Rates are in MB/s with 1 MB = 1,000,000 bytes, each byte transferred counted once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace busgauge {

struct DeviceInfo {
  std::string platformName;
  std::string deviceName;
  std::string typeName;  // "GPU", "CPU", "accelerator", ...
  bool isGpu = false;
};

// A plain host memcpy of the measured size, the machine's own limit for moving that much memory: once
// on one thread (what a runtime's single transfer can reach) and once spread over `threads` threads, one
// per core (what a device that uses all of the processor can reach).
struct HostMemcpyReference {
  double oneThread = 0.0;
  double allCores = 0.0;
  unsigned threads = 0;
};

// Plain mode: host to device and device to host over one large buffer.
struct HostDeviceResult {
  DeviceInfo device;
  std::uint64_t bytes = 0;
  int repetitions = 0;
  double hostToDevice = 0.0;
  double deviceToHost = 0.0;
  std::optional<HostMemcpyReference> hostMemcpy;  // only when asked for with --memcpy
};

struct SizedRate {
  std::uint64_t bytes = 0;
  double rate = 0.0;
};

// Shmoo mode: device-to-device copies over the transfer sizes of ShmooSizes(), in that order; each rate
// is the faster of the runtime's copy command and a copy kernel at that size.
struct ShmooResult {
  DeviceInfo device;
  std::vector<SizedRate> rates;
  std::optional<HostMemcpyReference> hostMemcpy;  // of the largest size, only with --memcpy
};

// The buffer of plain mode and its number of timed transfers per direction.
inline constexpr std::uint64_t kHostDeviceBytes = 64ull << 20;
inline constexpr int kHostDeviceRepetitions = 10;

// The transfer sizes of shmoo mode: four per octave (x1, x1.25, x1.5, x1.75) from 64 bytes up to 64 MiB,
// 81 sizes, smallest first.
std::vector<std::uint64_t> ShmooSizes();

}  // namespace busgauge
