#include "busgauge_copy.h"

#include <algorithm>
#include <limits>

#include "busgauge_pattern.h"

namespace busgauge {
namespace {

// uint16 is 64 bytes, the widest vector OpenCL has and a cache line on most devices; 32-bit elements need
// no 64-bit integer support.
const char* const kCopyKernelSource = R"CL(
kernel void copy_wide(global const uint16* restrict source, global uint16* restrict target, uint bytes) {
  const uint whole = bytes / 64;
  const size_t item = get_global_id(0);
  if (item < whole) {
    target[item] = source[item];
  } else if (item == whole) {
    global const uchar* from = (global const uchar*)source;
    global uchar* to = (global uchar*)target;
    for (uint at = whole * 64; at < bytes; ++at) to[at] = from[at];
  }
}
)CL";

constexpr std::uint64_t kVectorBytes = 64;
// One size only: a CPU runtime compiles the kernel again for every new work-group size. 64 vectors are
// 4 KiB per group, so 64 KiB already give 16 groups.
constexpr std::size_t kGroupSize = 64;

}  // namespace

void EnqueueCopyCommand(cl::CommandQueue& queue, const cl::Buffer& source, const cl::Buffer& target,
                        std::uint64_t bytes) {
  queue.enqueueCopyBuffer(source, target, 0, 0, bytes);
}

CopyKernel::CopyKernel(const cl::Context& context, const cl::Device& device) : program_(context, kCopyKernelSource) {
  try {
    program_.build({device});
  } catch (const cl::BuildError& error) {
    std::string log;
    for (const auto& [built, text] : error.getBuildLog()) log += text;
    throw std::runtime_error("the copy kernel does not build: " + log);
  }
  kernel_ = cl::Kernel(program_, "copy_wide");
  groupSize_ = std::min(kGroupSize, kernel_.getWorkGroupInfo<CL_KERNEL_WORK_GROUP_SIZE>(device));
}

void CopyKernel::Enqueue(cl::CommandQueue& queue, const cl::Buffer& source, const cl::Buffer& target,
                         std::uint64_t bytes) {
  if (bytes > std::numeric_limits<cl_uint>::max()) throw std::invalid_argument("copy kernel: size too large");
  const std::uint64_t items = (bytes + kVectorBytes - 1) / kVectorBytes;
  // Whole groups (OpenCL 1.x needs them); the items past the end do nothing.
  const std::uint64_t global = (items + groupSize_ - 1) / groupSize_ * groupSize_;
  kernel_.setArg(0, source);
  kernel_.setArg(1, target);
  kernel_.setArg(2, static_cast<cl_uint>(bytes));
  queue.enqueueNDRangeKernel(kernel_, cl::NullRange, cl::NDRange(static_cast<std::size_t>(global)),
                             cl::NDRange(groupSize_));
}

void CheckDeviceCopy(cl::CommandQueue& queue, const cl::Buffer& source, const cl::Buffer& target, std::uint64_t total,
                     std::uint64_t copied, const DeviceCopy& copy, const std::string& name) {
  // Through mappings rather than a host buffer: on a CPU device they are the device memory itself, so the
  // check needs no second 64 MiB of host memory, whose first touch would cost more than the check.
  auto* data = static_cast<unsigned char*>(queue.enqueueMapBuffer(target, CL_TRUE, CL_MAP_WRITE, 0, total));
  FillPattern(data, total, true);
  queue.enqueueUnmapMemObject(target, data);
  copy(queue, source, target, copied);
  data = static_cast<unsigned char*>(queue.enqueueMapBuffer(target, CL_TRUE, CL_MAP_READ, 0, total));
  const auto wrong = FirstWrongByte(data, copied, total);
  queue.enqueueUnmapMemObject(target, data);
  queue.finish();
  if (wrong) {
    throw CopyMismatch("device-to-device copy by the " + name + " gave other data (" + std::to_string(copied) +
                       " bytes copied, byte " + std::to_string(*wrong) + " wrong)");
  }
}

}  // namespace busgauge
