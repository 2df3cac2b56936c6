#pragma once
// The two ways busgauge copies between device buffers, and the untimed check that a way copies truly.
// The runtime's copy command is what a GPU runs at memory speed; a CPU device's runtime may carry it out
// as one memcpy on one thread, which is why a copy kernel spread over every compute unit is measured too.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "cl.h"

namespace busgauge {

// Enqueues a copy of the first `bytes` bytes of `source` to the start of `target`.
using DeviceCopy = std::function<void(cl::CommandQueue& queue, const cl::Buffer& source, const cl::Buffer& target,
                                      std::uint64_t bytes)>;

// clEnqueueCopyBuffer.
void EnqueueCopyCommand(cl::CommandQueue& queue, const cl::Buffer& source, const cl::Buffer& target,
                        std::uint64_t bytes);

// A copy kernel over 64-byte vectors, one vector per work-item in small work-groups, so that even a
// 64 KiB copy reaches every compute unit; any size is copied exactly, the bytes after the last whole
// vector included. Built once per context (a CPU runtime compiles it on first use and caches it).
class CopyKernel {
 public:
  CopyKernel(const cl::Context& context, const cl::Device& device);
  // Throws std::invalid_argument for sizes of 4 GiB and more, which the kernel's count cannot hold.
  void Enqueue(cl::CommandQueue& queue, const cl::Buffer& source, const cl::Buffer& target, std::uint64_t bytes);

 private:
  cl::Program program_;
  cl::Kernel kernel_;
  std::size_t groupSize_;
};

// A copy that delivered other data than it was given.
class CopyMismatch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Untimed: fills the first `total` bytes of `target` with the inverted pattern, lets `copy` copy
// `copied` bytes from `source` (which must hold FillPattern's data) and reads `target` back. Throws
// CopyMismatch, naming `name` and the first wrong byte, unless exactly the `copied` bytes arrived and
// nothing after them changed.
void CheckDeviceCopy(cl::CommandQueue& queue, const cl::Buffer& source, const cl::Buffer& target, std::uint64_t total,
                     std::uint64_t copied, const DeviceCopy& copy, const std::string& name);

}  // namespace busgauge
