// OpenCL_Sollmark: renders an OpenCL animation into off-screen frames for about four seconds, prints the
// frame rate of each second and ends its output with the best one followed by "fps".
// Arguments: "aa" (supersampling), "w" (windowed frame size).
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "animation.h"
#include "cl_device.h"
#include "mandelbrot_kernel.h"
#include "renderer.h"
#include "sollmark_options.h"
#include "sollmark_report.h"

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto options = sollmark::ParseOptions(args);
  if (!options || options->help) {
    std::cout << sollmark::UsageLine() << std::endl;
    return options ? 0 : 2;
  }
  const sollmark::FrameSize size = sollmark::FrameSizeFor(*options);
  const int samples = sollmark::SamplesPerAxis(*options);

  std::unique_ptr<sollmark::Renderer> renderer;
  try {
    renderer = std::make_unique<sollmark::Renderer>(size, samples, sollmark::kMandelbrotSource);
  } catch (const std::exception& error) {  // InitFailure, or bad_alloc for the frame
    std::cout << sollmark::WriteInitFailure(error.what()) << std::flush;
    return 1;
  }
  std::cout << sollmark::WriteHeader(renderer->DeviceName(), size, samples) << std::flush;

  const double setup = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  try {
    const sollmark::AnimationResult result =
        sollmark::Animate(*renderer, sollmark::AnimationSeconds(setup), [](const sollmark::SecondRate& rate) {
          std::cout << sollmark::WriteSecond(rate.second, rate.frames, rate.fps) << std::flush;
        });
    std::cout << sollmark::WriteBest(result.best) << std::flush;
  } catch (const cl::Error& error) {
    std::cout << sollmark::WriteRenderFailure(tools::Describe(error)) << std::flush;
    return 1;
  }
  return std::cout ? 0 : 1;
}
