// The renderer in-process on the real OpenCL runtime: frames are really computed, and a kernel that does
// not build is an initialisation failure.
#include "renderer.h"

#include <gtest/gtest.h>

#include <set>

#include "mandelbrot_kernel.h"

namespace {

// A 160 × 90 frame with 2 samples per axis must hold 14400 pixels, more than 20 distinct values
// and alpha 0xff in every pixel. Rendering again at time 2.5 must give a different frame.
TEST(Renderer, FramesAreComputedAndChangeWithTime) {
  sollmark::Renderer renderer({160, 90}, 2, sollmark::kMandelbrotSource);
  const std::vector<std::uint32_t> first = renderer.Frame();
  ASSERT_EQ(first.size(), 160u * 90u);
  EXPECT_GT(std::set<std::uint32_t>(first.begin(), first.end()).size(), 20u) << "a picture, not a fill";
  for (const std::uint32_t pixel : first) ASSERT_EQ(pixel >> 24, 0xffu) << "every pixel written (alpha)";
  renderer.RenderFrame(2.5);
  EXPECT_NE(renderer.Frame(), first);
}

// Same size and kernel: 1 and 2 samples per axis must not give identical frames.
TEST(Renderer, SupersamplingChangesThePicture) {
  sollmark::Renderer plain({160, 90}, 1, sollmark::kMandelbrotSource);
  sollmark::Renderer smooth({160, 90}, 2, sollmark::kMandelbrotSource);
  EXPECT_NE(plain.Frame(), smooth.Frame());
}

// Caught by hand so the message can be checked: a build failure's InitFailure must name "the
// kernel does not build".
TEST(Renderer, AKernelThatDoesNotBuildIsAnInitFailure) {
  try {
    sollmark::Renderer renderer({16, 16}, 1, "__kernel void render(__global uchar4* f) { this is not C }");
    FAIL() << "built a broken kernel";
  } catch (const sollmark::InitFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("the kernel does not build"), std::string::npos) << failure.what();
  }
}

// A program that builds but has no render kernel must throw InitFailure as well; its message is
// not checked.
TEST(Renderer, AProgramWithoutTheRenderKernelIsAnInitFailure) {
  EXPECT_THROW(sollmark::Renderer({16, 16}, 1, "__kernel void other(__global int* x) { x[0] = 1; }"),
               sollmark::InitFailure);
}

}  // namespace
