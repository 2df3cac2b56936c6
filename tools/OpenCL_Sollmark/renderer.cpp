#include "renderer.h"

#include <cmath>

namespace sollmark {
namespace {

// The zoom dives towards a point on the border of the set; float precision carries it for about eight
// seconds of zooming, so the animation starts over after that.
constexpr float kCentreX = -0.743643887f;
constexpr float kCentreY = 0.131825904f;
constexpr double kStartHeight = 2.5;
constexpr double kHalvingsPerSecond = 1.0;
constexpr double kLoopSeconds = 8.0;
constexpr int kMaxIterations = 96;

// Build logs can run to pages; the start says what went wrong.
std::string Shortened(const std::string& text, std::size_t length) {
  return text.size() <= length ? text : text.substr(0, length) + "...";
}

}  // namespace

Renderer::Renderer(FrameSize size, int samplesPerAxis, const std::string& kernelSource)
    : size_(size), samples_(samplesPerAxis) {
  try {
    chosen_ = tools::ChooseDevice();
    context_ = cl::Context(chosen_.device);
    queue_ = cl::CommandQueue(context_, chosen_.device);
    program_ = cl::Program(context_, kernelSource);
    try {
      program_.build(std::vector<cl::Device>{chosen_.device});
    } catch (const cl::Error& error) {
      std::string log;
      try {
        log = program_.getBuildInfo<CL_PROGRAM_BUILD_LOG>(chosen_.device);
      } catch (const cl::Error&) {
        // No log to add.
      }
      throw InitFailure("the kernel does not build (" + tools::Describe(error) + "): " + Shortened(log, 300));
    }
    kernel_ = cl::Kernel(program_, "render");
    const auto pixels = static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height);
    pixels_ = cl::Buffer(context_, CL_MEM_WRITE_ONLY, pixels * sizeof(std::uint32_t));
    frame_.assign(pixels, 0);
    RenderFrame(0.0);
  } catch (const tools::NoDevice& error) {
    throw InitFailure(error.what());
  } catch (const cl::Error& error) {
    throw InitFailure(tools::Describe(error));
  }
}

void Renderer::RenderFrame(double seconds) {
  const double t = std::fmod(seconds, kLoopSeconds);
  const auto viewHeight = static_cast<float>(kStartHeight * std::exp2(-kHalvingsPerSecond * t));
  kernel_.setArg(0, pixels_);
  kernel_.setArg(1, size_.width);
  kernel_.setArg(2, size_.height);
  kernel_.setArg(3, samples_);
  kernel_.setArg(4, kCentreX);
  kernel_.setArg(5, kCentreY);
  kernel_.setArg(6, viewHeight);
  kernel_.setArg(7, kMaxIterations);
  queue_.enqueueNDRangeKernel(
      kernel_, cl::NullRange,
      cl::NDRange(static_cast<std::size_t>(size_.width), static_cast<std::size_t>(size_.height)));
  queue_.enqueueReadBuffer(pixels_, CL_TRUE, 0, frame_.size() * sizeof(std::uint32_t), frame_.data());
}

}  // namespace sollmark
