// The main of every test program that needs the window: the framework's runtime (a QApplication on the
// offscreen platform) around the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "runtime.h"
#include "seam_guard.h"
#include "shell/testing.h"

namespace {

// Every test, also one without a fixture of its own, starts with the seams in their test defaults (no
// test may wait for a person to dismiss a box) and leaves them at the program's defaults.
class SeamsPerTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { guard_.emplace(); }
  void OnTestEnd(const testing::TestInfo&) override { guard_.reset(); }

 private:
  std::optional<test_support::SeamGuard> guard_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Also when the test list is read, which happens without the tests' environment: there is no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  fw::RuntimeInit(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SeamsPerTest);
  const int result = RUN_ALL_TESTS();
  ResetProgramForTest();
  fw::RuntimeEnd();
  return result;
}
