// busgauge's device-to-device copies on this machine's OpenCL device, in-process: both ways copy every
// size exactly, and the untimed check turns a wrong copy into a failure.
#include "busgauge_copy.h"

#include <gtest/gtest.h>

#include <vector>

#include "busgauge_pattern.h"
#include "cl_device.h"

namespace {

// 262272 bytes: exactly 4098 vectors of 64 bytes, which is two vectors past 64 full work-groups of
// 64 vectors.
constexpr std::uint64_t kTotal = (256 << 10) + 128;

class DeviceCopyTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order. chosen_ must come first because context_, queue_
  // and kernel_ all use chosen_.device.
  DeviceCopyTest()
      : chosen_(tools::ChooseDevice()),
        context_(chosen_.device),
        queue_(context_, chosen_.device),
        source_(context_, CL_MEM_READ_WRITE, kTotal),
        target_(context_, CL_MEM_READ_WRITE, kTotal),
        kernel_(context_, chosen_.device) {
    std::vector<unsigned char> data(kTotal);
    busgauge::FillPattern(data.data(), kTotal);
    // CL_TRUE blocks until the write is done, so source_ holds the pattern before any copy and the
    // local vector can go.
    queue_.enqueueWriteBuffer(source_, CL_TRUE, 0, kTotal, data.data());
  }

  // Check throws CopyMismatch for a wrong copy, as the second test relies on.
  void Check(std::uint64_t copied, const busgauge::DeviceCopy& copy, const std::string& name) {
    busgauge::CheckDeviceCopy(queue_, source_, target_, kTotal, copied, copy, name);
  }

  // Wraps the fixture's CopyKernel in the DeviceCopy signature. It captures this, so it must not
  // outlive the fixture.
  busgauge::DeviceCopy Kernel() {
    return [this](cl::CommandQueue& q, const cl::Buffer& from, const cl::Buffer& to, std::uint64_t bytes) {
      kernel_.Enqueue(q, from, to, bytes);
    };
  }

  tools::ChosenDevice chosen_;
  cl::Context context_;
  cl::CommandQueue queue_;
  cl::Buffer source_;
  cl::Buffer target_;
  busgauge::CopyKernel kernel_;
};

TEST_F(DeviceCopyTest, BothWaysCopyEverySizeExactly) {
  // Below, at and above the kernel's 64-byte vectors and its 64-vector work-groups, and shmoo sizes
  // that end in a part of a vector.
  const std::vector<std::uint64_t> sizes{1,    13,   63,   64,   65,         80,         127,
                                         4095, 4096, 4097, 4160, 65536 + 13, kTotal - 1, kTotal};
  // Among the sizes, 4160 is 65 vectors, one past a work-group. 65536 + 13 and kTotal - 1 end
  // partway through a vector.
  for (const std::uint64_t bytes : sizes) {
    EXPECT_NO_THROW(Check(bytes, Kernel(), "copy kernel")) << bytes;
    EXPECT_NO_THROW(Check(bytes, busgauge::EnqueueCopyCommand, "copy command")) << bytes;
  }
}

TEST_F(DeviceCopyTest, AWrongCopyFailsTheCheckNamingWayAndByte) {
  // 65549 bytes. Traced through the cases: 65549 / 64 * 64 = 65536, so leaving out the tail first
  // goes wrong at byte 65536; copying one byte too many changes byte 65549, which must stay
  // untouched; a wrong source offset or no copy at all shows at byte 0.
  constexpr std::uint64_t kCopied = 65536 + 13;
  struct Case {
    const char* what;
    busgauge::DeviceCopy copy;
    const char* names;
  };
  const std::vector<Case> cases{
      {"tail left out",
       [](cl::CommandQueue& q, const cl::Buffer& from, const cl::Buffer& to, std::uint64_t bytes) {
         q.enqueueCopyBuffer(from, to, 0, 0, bytes / 64 * 64);
       },
       "byte 65536 wrong"},
      {"one byte too many",
       [](cl::CommandQueue& q, const cl::Buffer& from, const cl::Buffer& to, std::uint64_t bytes) {
         q.enqueueCopyBuffer(from, to, 0, 0, bytes + 1);
       },
       "byte 65549 wrong"},
      {"from the wrong place",
       [](cl::CommandQueue& q, const cl::Buffer& from, const cl::Buffer& to, std::uint64_t bytes) {
         q.enqueueCopyBuffer(from, to, 64, 0, bytes);
       },
       "byte 0 wrong"},
      {"nothing copied", [](cl::CommandQueue&, const cl::Buffer&, const cl::Buffer&, std::uint64_t) {}, "byte 0 wrong"},
  };
  for (const Case& c : cases) {
    try {
      Check(kCopied, c.copy, "deliberately wrong copy");
      // Reached only when Check does not throw.
      ADD_FAILURE() << c.what << ": passed the check";
    } catch (const busgauge::CopyMismatch& mismatch) {
      const std::string message = mismatch.what();
      // The message must carry the name passed to Check as well as the first wrong byte.
      EXPECT_NE(message.find("by the deliberately wrong copy"), std::string::npos) << message;
      EXPECT_NE(message.find(c.names), std::string::npos) << c.what << ": " << message;
    }
  }
}

}  // namespace
