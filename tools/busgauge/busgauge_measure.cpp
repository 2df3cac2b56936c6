#include "busgauge_measure.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "cl_device.h"

namespace busgauge {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double MegabytesPerSecond(std::uint64_t bytes, double seconds) {
  // A batch too short for the clock still yields a finite, if large, figure.
  if (seconds <= 0.0) seconds = 1e-9;
  return static_cast<double>(bytes) / seconds / 1e6;
}

DeviceInfo InfoOf(const tools::ChosenDevice& chosen) {
  return DeviceInfo{chosen.platformName, chosen.deviceName, chosen.typeName, chosen.isGpu};
}

// Test data that differ from word to word, written and checked a 64-bit word at a time so that even
// 64 MiB take only milliseconds. Sizes here are multiples of 8 bytes; a tail would stay unchecked.
std::uint64_t Pattern(std::uint64_t word) { return (word + 1) * 0x9E3779B97F4A7C15ull; }

void FillPattern(unsigned char* data, std::uint64_t bytes) {
  for (std::uint64_t w = 0; w < bytes / 8; ++w) {
    const std::uint64_t value = Pattern(w);
    std::memcpy(data + w * 8, &value, 8);
  }
}

// Whether `data` holds the pattern as FillPattern wrote it, from word `firstWord` on.
bool HoldsPattern(const unsigned char* data, std::uint64_t bytes, std::uint64_t firstWord = 0) {
  for (std::uint64_t w = 0; w < bytes / 8; ++w) {
    std::uint64_t value;
    std::memcpy(&value, data + w * 8, 8);
    if (value != Pattern(firstWord + w)) return false;
  }
  return true;
}

struct Session {
  tools::ChosenDevice chosen;
  cl::Context context;
  cl::CommandQueue queue;

  Session() : chosen(tools::ChooseDevice()), context(chosen.device), queue(context, chosen.device) {}
};

// Host memory that the runtime allocates and maps: on a discrete GPU this is the pinned memory that DMA
// transfers need to reach the bus's speed; the mapping is released when the object goes.
class PinnedHostMemory {
 public:
  PinnedHostMemory(Session& session, std::uint64_t bytes)
      : queue_(session.queue),
        buffer_(session.context, CL_MEM_READ_WRITE | CL_MEM_ALLOC_HOST_PTR, bytes),
        data_(static_cast<unsigned char*>(
            queue_.enqueueMapBuffer(buffer_, CL_TRUE, CL_MAP_READ | CL_MAP_WRITE, 0, bytes))) {}
  ~PinnedHostMemory() {
    try {
      queue_.enqueueUnmapMemObject(buffer_, data_);
      queue_.finish();
    } catch (const cl::Error&) {
      // Nothing useful to do while unwinding; the context goes right after.
    }
  }
  PinnedHostMemory(const PinnedHostMemory&) = delete;
  PinnedHostMemory& operator=(const PinnedHostMemory&) = delete;
  unsigned char* data() { return data_; }

 private:
  cl::CommandQueue queue_;
  cl::Buffer buffer_;
  unsigned char* data_;
};

}  // namespace

HostDeviceResult MeasureHostDevice(bool withHostMemcpy) {
  Session session;
  const std::uint64_t bytes = kHostDeviceBytes;
  const int repetitions = kHostDeviceRepetitions;
  PinnedHostMemory host(session, bytes);
  cl::Buffer device(session.context, CL_MEM_READ_WRITE, bytes);
  cl::CommandQueue& queue = session.queue;

  // Untimed round trip: it makes the runtime commit the device memory (first touches are page faults,
  // not transfers) and proves that the data really travel both ways.
  FillPattern(host.data(), bytes);
  queue.enqueueWriteBuffer(device, CL_TRUE, 0, bytes, host.data());
  std::memset(host.data(), 0, bytes);
  queue.enqueueReadBuffer(device, CL_TRUE, 0, bytes, host.data());
  if (!HoldsPattern(host.data(), bytes)) throw std::runtime_error("data read back from the device differ");

  HostDeviceResult result;
  result.device = InfoOf(session.chosen);
  result.bytes = bytes;
  result.repetitions = repetitions;

  auto start = Clock::now();
  for (int i = 0; i < repetitions; ++i) queue.enqueueWriteBuffer(device, CL_FALSE, 0, bytes, host.data());
  queue.finish();
  result.hostToDevice = MegabytesPerSecond(bytes * repetitions, SecondsSince(start));

  start = Clock::now();
  for (int i = 0; i < repetitions; ++i) queue.enqueueReadBuffer(device, CL_FALSE, 0, bytes, host.data());
  queue.finish();
  result.deviceToHost = MegabytesPerSecond(bytes * repetitions, SecondsSince(start));

  if (withHostMemcpy) result.hostMemcpy = MeasureHostMemcpy(bytes, repetitions);
  return result;
}

ShmooResult MeasureShmoo(bool withHostMemcpy) {
  // A batch must last this long before its time is trusted; with 81 sizes this keeps the whole mode
  // near a second while small copies still get hundreds of repetitions.
  constexpr double kMinBatchSeconds = 0.004;
  constexpr int kMaxRepetitions = 1 << 16;

  Session session;
  const std::vector<std::uint64_t> sizes = ShmooSizes();
  const std::uint64_t largest = sizes.back();
  cl::CommandQueue& queue = session.queue;
  cl::Buffer source(session.context, CL_MEM_READ_WRITE, largest);
  cl::Buffer target(session.context, CL_MEM_READ_WRITE, largest);

  // Untimed: real data into the source (memory never written could be served from a shared zero page and
  // copy unrealistically fast), written through a mapping so that no host copy of 64 MiB is needed, then
  // one full copy, which commits the target; its last block is checked to prove the copy happens.
  auto* data = static_cast<unsigned char*>(queue.enqueueMapBuffer(source, CL_TRUE, CL_MAP_WRITE, 0, largest));
  FillPattern(data, largest);
  queue.enqueueUnmapMemObject(source, data);
  queue.enqueueCopyBuffer(source, target, 0, 0, largest);
  constexpr std::uint64_t kCheckBytes = 64 * 1024;
  std::vector<unsigned char> check(kCheckBytes);
  queue.enqueueReadBuffer(target, CL_TRUE, largest - kCheckBytes, kCheckBytes, check.data());
  if (!HoldsPattern(check.data(), kCheckBytes, (largest - kCheckBytes) / 8)) {
    throw std::runtime_error("device-to-device copy gave other data");
  }

  ShmooResult result;
  result.device = InfoOf(session.chosen);
  // The previous size's time per copy predicts the count for the next, slightly larger, size, so most
  // sizes need a single batch; a batch that still comes out too short is repeated with twice the count.
  double secondsPerCopy = 0.0;
  for (const std::uint64_t bytes : sizes) {
    // The largest size is the figure readers take, so it gets as many copies as the plain mode's transfers.
    const int minRepetitions = bytes == largest ? kHostDeviceRepetitions : 1;
    int repetitions = minRepetitions;
    if (secondsPerCopy > 0.0) {
      const double predicted = kMinBatchSeconds / secondsPerCopy;
      repetitions = static_cast<int>(
          std::clamp(predicted, static_cast<double>(minRepetitions), static_cast<double>(kMaxRepetitions)));
    }
    double seconds = 0.0;
    for (;;) {
      const auto start = Clock::now();
      for (int i = 0; i < repetitions; ++i) queue.enqueueCopyBuffer(source, target, 0, 0, bytes);
      queue.finish();
      seconds = SecondsSince(start);
      if (seconds >= kMinBatchSeconds || repetitions >= kMaxRepetitions) break;
      repetitions = std::min(repetitions * 2, kMaxRepetitions);
    }
    secondsPerCopy = seconds / repetitions;
    result.rates.push_back(SizedRate{bytes, MegabytesPerSecond(bytes * repetitions, seconds)});
  }
  if (withHostMemcpy) result.hostMemcpy = MeasureHostMemcpy(largest, kHostDeviceRepetitions);
  return result;
}

double MeasureHostMemcpy(std::uint64_t bytes, int repetitions) {
  std::vector<unsigned char> from(bytes);
  std::vector<unsigned char> to(bytes);  // value-initialised: its pages are committed before timing
  FillPattern(from.data(), bytes);
  std::memcpy(to.data(), from.data(), bytes);
  const auto start = Clock::now();
  for (int i = 0; i < repetitions; ++i) std::memcpy(to.data(), from.data(), bytes);
  const double seconds = SecondsSince(start);
  if (!HoldsPattern(to.data(), bytes)) throw std::runtime_error("host memcpy gave other data");
  return MegabytesPerSecond(bytes * static_cast<std::uint64_t>(repetitions), seconds);
}

}  // namespace busgauge
