// The system's version answers, sleeping and the background-task turn, and their seams.
#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "seam_guard.h"
#include "system.h"

namespace {

// Each case pairs a release string with the three numbers expected from it. A part that is missing
// or unreadable stays empty. In "6.x.1", reading stops at "x", so the 1 after it is lost as well.
// A first part too large to fit gives no numbers at all.
TEST(System, KernelReleaseNumbers) {
  using A = fw::System::VersionAnswers;
  struct Case {
    std::string release;
    A want;
  } cases[] = {
      {"6.1.0-18-amd64", {6, 1, 0}},
      {"5.10.209", {5, 10, 209}},
      {"6.18.44-fc-v2771", {6, 18, 44}},
      {"4.19", {4, 19, std::nullopt}},
      {"7", {7, std::nullopt, std::nullopt}},
      {"", {}},
      {"abc", {}},
      {"6.x.1", {6, std::nullopt, std::nullopt}},
      {"99999999999999999999.1.2", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::ParseKernelRelease(c.release), c.want) << c.release;
}

// The expected major number comes from uname's release on the machine running the test, so this
// test follows whatever kernel is there.
TEST(System, GestaltAnswersFromTheRunningKernel) {
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  const auto want = fw::ParseKernelRelease(u.release);
  std::int64_t v = -1;
  ASSERT_TRUE(want[0].has_value());
  EXPECT_TRUE(fw::System::Gestalt("sys1", v));
  EXPECT_EQ(v, *want[0]);
}

// The seam sets the answers to 10, 8 and nothing. The "sys3" and "cput" calls report false and
// leave c at 77 and d at 5, while sys1 and sys2 write 10 and 8.
TEST(System, GestaltSeamAndUnansweredSelectors) {
  test_support::SeamGuard seams;
  fw::System::SetVersionAnswersForTest(fw::System::VersionAnswers{10, 8, std::nullopt});
  std::int64_t a = 0, b = 0, c = 77, d = 5;
  EXPECT_TRUE(fw::System::Gestalt("sys1", a));
  EXPECT_TRUE(fw::System::Gestalt("sys2", b));
  EXPECT_FALSE(fw::System::Gestalt("sys3", c));  // not answered: untouched
  EXPECT_FALSE(fw::System::Gestalt("cput", d));
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(c, 77);
  EXPECT_EQ(d, 5);
}

// The handler takes the place of the real wait, so both requests arrive in call order and no time
// passes.
TEST(System, SleepIsRecordedThroughTheSeam) {
  test_support::SeamGuard seams;
  std::vector<std::int64_t> slept;
  fw::SetSleepHandlerForTest([&](std::int64_t ms) { slept.push_back(ms); });
  fw::SleepCurrentThread(5100);
  fw::SleepCurrentThread(300);
  EXPECT_EQ(slept, (std::vector<std::int64_t>{5100, 300}));
}

// QTimer needs the application object, so it is made first. The zero-delay timer fires only when
// pending events are handled. The loop turns the background task at most 50 times until it fires,
// and the observer shows at least one turn happened.
TEST(System, BackgroundTaskHandlesPendingEvents) {
  int argc = 1;
  char name[] = "system_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  test_support::SeamGuard seams;
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  int turns = 0;
  fw::SetBackgroundTaskObserverForTest([&] { ++turns; });
  for (int i = 0; i < 50 && !fired; ++i) fw::RuntimeBackgroundTask();
  EXPECT_TRUE(fired);
  EXPECT_GE(turns, 1);
}

}  // namespace
