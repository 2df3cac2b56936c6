/*
 * Writes busgauge's plain and shmoo reports as fixed-width text: label fields for the device and
 * settings, then blocks of a column header and rate rows. Any host memcpy blocks come last.
 */
#include "busgauge_report.h"

#include <stdexcept>

#include "fixed_field.h"

namespace busgauge {
namespace {

// The longest label, "Transfer sizes:", has 15 characters, so every value starts in the same
// column after at least two blanks.
constexpr std::size_t kLabelWidth = 17;
// The header is 42 characters: two blanks, 21 for the size title, three blanks and 16 for the rate
// title.
constexpr std::size_t kRowWidth = 42;  // the rate column ends under the end of the column header

// Values may come from the runtime (names); a line break in one must not move the lines readers count.
std::string Field(const std::string& label, const std::string& value) {
  return tools::PadRight(label, kLabelWidth) + tools::OneLine(value) + "\n";
}

std::string DeviceLines(const DeviceInfo& device) {
  return Field("Platform 0:", device.platformName) + Field("Device:", device.deviceName) +
         Field("Device type:", device.isGpu ? device.typeName : device.typeName + " (platform 0 has no GPU)");
}

std::string ColumnHeader() { return "  Transfer size (bytes)   Bandwidth (MB/s)\n"; }

std::string Row(std::uint64_t bytes, double rate, int width) {
  // The size field gets whatever the two leading blanks and a rate of `width` characters leave,
  // that is 40 minus `width`.
  const std::size_t sizeWidth = kRowWidth - 2 - static_cast<std::size_t>(width);
  // A size longer than its column still keeps a blank before the rate.
  return "  " + tools::PadRight(std::to_string(bytes) + " ", sizeWidth) + tools::FitNumber(rate, width) + "\n";
}

std::string Block(const std::string& title, std::uint64_t bytes, double rate, int width) {
  return title + "\n" + ColumnHeader() + Row(bytes, rate, width);
}

// The one-thread figure first, then the all-core one; both after every line that readers count.
std::string MemcpyBlocks(const std::string& which, std::uint64_t bytes, const HostMemcpyReference& reference,
                         int width) {
  // Each memcpy block starts after a blank line, just like the blocks that come before it.
  return "\n" + Block("Host memcpy of " + which + ", one thread (reference)", bytes, reference.oneThread, width) +
         "\n" +
         Block("Host memcpy of " + which + ", " + std::to_string(reference.threads) + " threads (reference)", bytes,
               reference.allCores, width);
}

const char* const kUnits = "MB/s, 1 MB = 1000000 bytes, each byte transferred counted once";

}  // namespace

std::string WriteHostDeviceReport(const HostDeviceResult& result) {
  std::string text = "busgauge: OpenCL memory transfer rates\n\n";
  text += DeviceLines(result.device);
  text += Field("Host memory:", "pinned (allocated by the OpenCL runtime, mapped)");
  text += Field("Transfer size:", std::to_string(result.bytes) + " bytes");
  text += Field("Repetitions:", std::to_string(result.repetitions) + " per direction, timed together");
  text += Field("Rates:", kUnits);
  text += "\n";
  text += Block("Host to device bandwidth", result.bytes, result.hostToDevice, kRateWidth);
  text += "\n";
  text += Block("Device to host bandwidth", result.bytes, result.deviceToHost, kRateWidth);
  if (result.hostMemcpy) text += MemcpyBlocks("the same size", result.bytes, *result.hostMemcpy, kRateWidth);
  return text;
}

std::string WriteShmooReport(const ShmooResult& result) {
  const std::vector<std::uint64_t> sizes = ShmooSizes();
  // A count of rates other than the count of ShmooSizes() would contradict the sizes line of the
  // header, so the function throws rather than write the table.
  if (result.rates.size() != sizes.size()) {
    throw std::invalid_argument("shmoo report needs " + std::to_string(sizes.size()) + " rates, got " +
                                std::to_string(result.rates.size()));
  }
  std::string text = "busgauge: OpenCL memory transfer rates, shmoo mode\n\n";
  text += DeviceLines(result.device);
  text += Field("Transfer:", "device to device, per size the faster of copy command and copy kernel");
  text += Field("Transfer sizes:", std::to_string(sizes.front()) + " to " + std::to_string(sizes.back()) + " bytes, " +
                                       std::to_string(sizes.size()) + " sizes");
  text += Field("Rates:", kUnits);
  text += "\n";
  text += "Device to device bandwidth\n";
  text += ColumnHeader();
  // Rows follow the order of result.rates and print each stored size as it is.
  for (const SizedRate& sized : result.rates) text += Row(sized.bytes, sized.rate, kShmooRateWidth);
  if (result.hostMemcpy) {
    // The memcpy reference carries the largest size, the size that MeasureShmoo times it at.
    text += MemcpyBlocks("the largest size", sizes.back(), *result.hostMemcpy, kShmooRateWidth);
  }
  return text;
}

// Unlike Field values, `what` is not joined into a single line.
std::string WriteFailure(const std::string& what) { return "busgauge: " + what + "\n"; }

}  // namespace busgauge
