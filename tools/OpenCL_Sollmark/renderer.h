#pragma once
// Renders frames of the animation on the chosen OpenCL device into an off-screen buffer and reads each
// finished frame back to the host, as a program that shows it would.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "cl_device.h"
#include "sollmark_options.h"

namespace sollmark {

// OpenCL could not be set up: no platform or device, no context, or a kernel that does not build.
class InitFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Renderer {
 public:
  // Chooses the device, builds `kernelSource` (its kernel must be named "render" and take the
  // arguments of the built-in one) and renders one untimed frame, so that a runtime that compiles lazily
  // does so now. Throws InitFailure.
  Renderer(FrameSize size, int samplesPerAxis, const std::string& kernelSource);

  // Renders the frame of animation time `seconds` and waits until it is back on the host.
  // Throws cl::Error.
  void RenderFrame(double seconds);

  const std::string& DeviceName() const { return chosen_.deviceName; }
  FrameSize Size() const { return size_; }
  // The last frame read back, RGBA, one 32-bit pixel per entry, row by row.
  const std::vector<std::uint32_t>& Frame() const { return frame_; }

 private:
  FrameSize size_;
  int samples_;
  tools::ChosenDevice chosen_;
  cl::Context context_;
  cl::CommandQueue queue_;
  cl::Program program_;
  cl::Kernel kernel_;
  cl::Buffer pixels_;
  std::vector<std::uint32_t> frame_;
};

}  // namespace sollmark
