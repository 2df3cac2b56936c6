#include "busgauge_measure.h"

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cstring>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "busgauge_copy.h"
#include "busgauge_pattern.h"
#include "cl_device.h"

namespace busgauge {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double MegabytesPerSecond(std::uint64_t bytes, double seconds) {
  // A batch too short for the clock still yields a finite, if large, figure.
  if (seconds <= 0.0) seconds = 1e-9;
  return static_cast<double>(bytes) / seconds / 1e6;
}

DeviceInfo InfoOf(const tools::ChosenDevice& chosen) {
  return DeviceInfo{chosen.platformName, chosen.deviceName, chosen.typeName, chosen.isGpu};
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

struct NamedCopy {
  const char* name;
  DeviceCopy enqueue;
};

struct TimedBatch {
  int repetitions = 0;
  double seconds = 0.0;
};

// Times back-to-back copies of `bytes`. A batch must last kMinBatchSeconds before its time is trusted;
// the previous size's time per copy predicts the count, so most sizes need a single batch, and a batch
// that still comes out too short is repeated with twice the count.
TimedBatch TimeCopies(cl::CommandQueue& queue, const cl::Buffer& source, const cl::Buffer& target, std::uint64_t bytes,
                      const DeviceCopy& copy, int minRepetitions, double lastSecondsPerCopy) {
  // With 81 sizes and two ways each, this keeps the timed copies near half a second while small copies
  // still get hundreds of repetitions.
  constexpr double kMinBatchSeconds = 0.002;
  constexpr int kMaxRepetitions = 1 << 16;
  // One untimed copy first, so that the batch does not pay for what the other way left behind: on a CPU
  // device, worker threads that went idle and the target's lines in another core's cache.
  copy(queue, source, target, bytes);
  queue.finish();
  TimedBatch batch;
  batch.repetitions = minRepetitions;
  if (lastSecondsPerCopy > 0.0) {
    batch.repetitions =
        static_cast<int>(std::clamp(kMinBatchSeconds / lastSecondsPerCopy, static_cast<double>(minRepetitions),
                                    static_cast<double>(kMaxRepetitions)));
  }
  for (;;) {
    const auto start = Clock::now();
    for (int i = 0; i < batch.repetitions; ++i) copy(queue, source, target, bytes);
    queue.finish();
    batch.seconds = SecondsSince(start);
    if (batch.seconds >= kMinBatchSeconds || batch.repetitions >= kMaxRepetitions) return batch;
    batch.repetitions = std::min(batch.repetitions * 2, kMaxRepetitions);
  }
}

// `repetitions` copies of `bytes` from `from` to `to` by `threads` threads, each copying its own
// contiguous part. Every copy is whole before the next begins, as with copies on a device queue: a thread
// that is done with its part waits for the others rather than running ahead into the next copy. The
// threads first copy their part once untimed; the time runs from their common start to the last copy's end.
double TimeHostCopies(const unsigned char* from, unsigned char* to, std::uint64_t bytes, int repetitions,
                      unsigned threads) {
  constexpr std::uint64_t kLine = 64;  // parts begin on cache lines, so no line is written by two threads
  const std::uint64_t part = (bytes / threads + kLine - 1) / kLine * kLine;
  const auto parties = static_cast<std::ptrdiff_t>(threads);
  std::barrier start(parties + 1);
  std::barrier copied(parties);
  std::vector<std::jthread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const std::uint64_t begin = std::min(bytes, t * part);
    const std::uint64_t length = std::min(bytes, begin + part) - begin;
    workers.emplace_back([&start, &copied, from, to, begin, length, repetitions] {
      std::memcpy(to + begin, from + begin, length);
      start.arrive_and_wait();
      for (int i = 0; i < repetitions; ++i) {
        std::memcpy(to + begin, from + begin, length);
        copied.arrive_and_wait();
      }
    });
  }
  start.arrive_and_wait();
  const auto begun = Clock::now();
  workers.clear();  // joins
  return MegabytesPerSecond(bytes * static_cast<std::uint64_t>(repetitions), SecondsSince(begun));
}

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
  if (FirstWrongByte(host.data(), bytes, bytes)) throw std::runtime_error("data read back from the device differ");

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
  Session session;
  const std::vector<std::uint64_t> sizes = ShmooSizes();
  const std::uint64_t largest = sizes.back();
  cl::CommandQueue& queue = session.queue;
  cl::Buffer source(session.context, CL_MEM_READ_WRITE, largest);
  cl::Buffer target(session.context, CL_MEM_READ_WRITE, largest);
  // A CPU runtime compiles the kernel on its first use, which takes about a second; it compiles while the
  // source is filled.
  auto building =
      std::async(std::launch::async, [&session] { return CopyKernel(session.context, session.chosen.device); });

  // Untimed: real data into the source (memory never written could be served from a shared zero page and
  // copy unrealistically fast), written through a mapping so that no host copy of 64 MiB is needed. Then
  // each way copies all but the last byte, so that the kernel's tail is checked too; this also commits the
  // target's memory before any copy is timed.
  auto* data = static_cast<unsigned char*>(queue.enqueueMapBuffer(source, CL_TRUE, CL_MAP_WRITE, 0, largest));
  FillPattern(data, largest);
  queue.enqueueUnmapMemObject(source, data);
  CopyKernel kernel = building.get();
  const std::vector<NamedCopy> copies{
      {"copy command", EnqueueCopyCommand},
      {"copy kernel", [&kernel](cl::CommandQueue& q, const cl::Buffer& from, const cl::Buffer& to,
                                std::uint64_t bytes) { kernel.Enqueue(q, from, to, bytes); }},
  };
  for (const NamedCopy& copy : copies) {
    CheckDeviceCopy(queue, source, target, largest, largest - 1, copy.enqueue, copy.name);
  }

  ShmooResult result;
  result.device = InfoOf(session.chosen);
  std::vector<double> secondsPerCopy(copies.size(), 0.0);
  for (const std::uint64_t bytes : sizes) {
    // The largest size is the figure readers take, so it gets as many copies as the plain mode's transfers.
    const int minRepetitions = bytes == largest ? kHostDeviceRepetitions : 1;
    double best = 0.0;
    for (std::size_t way = 0; way < copies.size(); ++way) {
      const TimedBatch batch =
          TimeCopies(queue, source, target, bytes, copies[way].enqueue, minRepetitions, secondsPerCopy[way]);
      secondsPerCopy[way] = batch.seconds / batch.repetitions;
      best = std::max(best, MegabytesPerSecond(bytes * batch.repetitions, batch.seconds));
    }
    result.rates.push_back(SizedRate{bytes, best});
  }
  if (withHostMemcpy) result.hostMemcpy = MeasureHostMemcpy(largest, kHostDeviceRepetitions);
  return result;
}

HostMemcpyReference MeasureHostMemcpy(std::uint64_t bytes, int repetitions) {
  std::vector<unsigned char> from(bytes);
  std::vector<unsigned char> to(bytes);  // value-initialised: its pages are committed before timing
  FillPattern(from.data(), bytes);
  HostMemcpyReference reference;
  reference.oneThread = TimeHostCopies(from.data(), to.data(), bytes, repetitions, 1);
  reference.threads = std::max(1u, std::thread::hardware_concurrency());
  reference.allCores = TimeHostCopies(from.data(), to.data(), bytes, repetitions, reference.threads);
  if (FirstWrongByte(to.data(), bytes, bytes)) throw std::runtime_error("host memcpy gave other data");
  return reference;
}

}  // namespace busgauge
