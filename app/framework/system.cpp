/*
 * Answers version selectors from the kernel release, sleeps the caller inside a nested event loop,
 * and limits how often the background-task turn hands events to the toolkit, each behind a test
 * seam. The seams are function-local statics, made on first use, that the test setters overwrite.
 * Gestalt reads the override when one is set and otherwise parses uname's release with
 * ParseKernelRelease.
 */
#include "system.h"

#include <sys/utsname.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "runtime.h"

namespace fw {

namespace {

std::optional<System::VersionAnswers>& VersionOverride() {
  static std::optional<System::VersionAnswers> answers;
  return answers;
}

std::function<void(std::int64_t)>& SleepHandler() {
  static std::function<void(std::int64_t)> handler;
  return handler;
}

std::function<void()>& BackgroundObserver() {
  static std::function<void()> observer;
  return observer;
}

}  // namespace

System::VersionAnswers ParseKernelRelease(std::string_view release) {
  System::VersionAnswers out;
  std::size_t i = 0;
  // Reads up to three numbers, each but the first after a full stop; a missing dot or digit stops
  // the scan and leaves the rest empty, so "6.1" gives 6, 1 and nothing.
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (k > 0) {
      if (i >= release.size() || release[i] != '.') break;
      ++i;
    }
    if (i >= release.size() || release[i] < '0' || release[i] > '9') break;
    std::int64_t n = 0;
    bool tooLarge = false;
    for (; i < release.size() && release[i] >= '0' && release[i] <= '9'; ++i) {
      // The bound (max−9)/10 keeps n*10+9 within int64; once it is passed, digits are still
      // consumed but this number and the later ones stay empty.
      if (n > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
        tooLarge = true;
      else
        n = n * 10 + (release[i] - '0');
    }
    if (tooLarge) break;
    out[k] = n;
  }
  return out;
}

bool System::Gestalt(const std::string& selector, std::int64_t& value) {
  std::size_t k;
  if (selector == "sys1")
    k = 0;
  else if (selector == "sys2")
    k = 1;
  else if (selector == "sys3")
    k = 2;
  else
    return false;
  VersionAnswers answers;
  if (VersionOverride()) {
    answers = *VersionOverride();
  } else {
    utsname u{};
    // A failed uname answers nothing and leaves value untouched.
    if (uname(&u) != 0) return false;
    answers = ParseKernelRelease(u.release);
  }
  if (!answers[k]) return false;
  value = *answers[k];
  return true;
}

void System::SetVersionAnswersForTest(std::optional<VersionAnswers> answers) { VersionOverride() = answers; }

void SleepCurrentThread(std::int64_t ms) {
  // The test handler sees every call, even for 0 ms or while quitting.
  if (SleepHandler()) {
    SleepHandler()(ms);
    return;
  }
  if (ms <= 0 || QuitRequested()) return;
  // Clamped to the int milliseconds QTimer takes.
  const int wait = static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
  // Without an application object there is no loop to run, so the thread just sleeps and a quit
  // cannot shorten it.
  if (QCoreApplication::instance() == nullptr) {
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    return;
  }
  // The main thread waits in an event loop of its own, so the window answers meanwhile; a quit leaves
  // every running loop, and with it this sleep.
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(wait);
  loop.exec();
}

void SetSleepHandlerForTest(std::function<void(std::int64_t)> handler) { SleepHandler() = std::move(handler); }

void RuntimeBackgroundTask() {
  if (BackgroundObserver()) BackgroundObserver()();
  // A loop takes a turn per pass, however short its passes: handing the toolkit its events every few
  // milliseconds keeps the window responsive without making a long scan slow.
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last{};
  const auto now = Clock::now();
  // Calls within 5 ms of the last processed turn return at once, though the observer still sees
  // each one; last starts at the clock's zero point, so a first call is normally not held back.
  if (now - last < std::chrono::milliseconds(5)) return;
  last = now;
  ProcessPendingEvents();
}

void SetBackgroundTaskObserverForTest(std::function<void()> observer) { BackgroundObserver() = std::move(observer); }

}  // namespace fw
