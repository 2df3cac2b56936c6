// The X server goes away under a running Corvane (the session ends, a remote display drops): the
// program must end by itself, not by a crash, with a non-zero status and one line of its own on standard
// error, and take its running tool along. Each test starts a private Xvfb of its own, so that it can end
// it mid-run, and the real program in a temporary bundle whose tools are tiny shell scripts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "fake_bundle.h"
#include "test_support.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using test_support::ProcessAlive;
using test_support::WaitFor;

// Which tool is running, and how the server ends.
enum class Moment { Devscout, Busgauge, HeadStart };

struct Case {
  const char* name;
  Moment moment;
  int serverSignal;  // KILL: the server dies; TERM: it shuts down in order
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DisplayLostTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    resources_ =
        x11_test::LayOutFakeBundle(root_, {"devscout_two_devices.txt", "busgauge_bandwidth.txt", "busgauge_shmoo.txt"});
    fs::create_directories(root_ / "runtime");
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
  }

  void TearDown() override {
    for (pid_t* pid : {&corvane_, &xvfb_}) {
      if (*pid > 0) {
        kill(*pid, SIGKILL);
        waitpid(*pid, nullptr, 0);
      }
    }
  }

  void Tool(const std::string& name, const std::string& body) const { x11_test::WriteTool(resources_ / name, body); }

  // A private Xvfb that picks a free display number itself; returns that number.
  std::string StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const std::string log = (root_ / "xvfb.log").string();
      if (std::freopen(log.c_str(), "w", stderr) == nullptr) _exit(126);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number;
  }

  void StartCorvane(const std::string& display) {
    const std::string exe = (root_ / "bundle/Corvane.app/Contents/MacOS/Corvane").string();
    const std::string out = (root_ / "corvane.out").string(), err = (root_ / "corvane.err").string();
    corvane_ = fork();
    ASSERT_GE(corvane_, 0);
    if (corvane_ == 0) {
      setenv("DISPLAY", (":" + display).c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      if (chdir(root_.c_str()) != 0) _exit(126);
      if (std::freopen(out.c_str(), "w", stdout) == nullptr || std::freopen(err.c_str(), "w", stderr) == nullptr)
        _exit(126);
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  pid_t HangingPid() const {
    const std::string text = test_support::ReadFile((resources_ / "hanging.pid").string());
    return text.empty() ? 0 : static_cast<pid_t>(std::atol(text.c_str()));
  }

  // How long ago the animation started, by its own note of the system's uptime; negative before the note.
  double SecondsSinceTheAnimationStarted() const {
    const std::string text = test_support::ReadFile((resources_ / "animation.started").string());
    if (text.empty()) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - std::atof(text.c_str());
  }

  const test_support::TempDir dir_{"corvane-display"};
  const fs::path root_ = dir_.Path();
  fs::path resources_;
  pid_t corvane_ = 0, xvfb_ = 0;
};

TEST_P(DisplayLostTest, EndsWithOneLineAndTakesItsToolAlong) {
  const Case& c = GetParam();
  // The tool's own child hangs, so that only ending the tool's whole process group stops it.
  const std::string hang = "sleep 600 & echo $! > hanging.pid; wait";
  Tool("devscout", c.moment == Moment::Devscout ? hang : "cat devscout_two_devices.txt");
  Tool("busgauge", c.moment == Moment::Busgauge
                       ? hang
                       : "if [ \"$1\" = --dtod ]; then cat busgauge_shmoo.txt; else cat busgauge_bandwidth.txt; fi");
  Tool("OpenCL_Sollmark", "cut -d' ' -f1 /proc/uptime > animation.started; " + hang);

  const std::string display = StartXvfb();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start\n" << test_support::ReadFile((root_ / "xvfb.log").string());
  StartCorvane(display);
  ASSERT_TRUE(WaitFor([&] { return HangingPid() > 0; }, std::chrono::seconds(30))) << "the tool never started";
  if (c.moment == Moment::HeadStart) {
    // Well inside the animation's head start (5.1 s from its start), which the run waits out with the
    // window answering; a test that saw the start too late would be testing the polls instead.
    ASSERT_TRUE(WaitFor([&] { return SecondsSinceTheAnimationStarted() >= 1.5; }, std::chrono::seconds(30)));
    ASSERT_LT(SecondsSinceTheAnimationStarted(), 3.5) << "the animation's start was seen too late";
  }
  const auto errorsBefore = fs::file_size(root_ / "corvane.err");

  kill(xvfb_, c.serverSignal);
  waitpid(xvfb_, nullptr, 0);
  xvfb_ = 0;

  int status = 0;
  const bool ended = WaitFor([&] { return waitpid(corvane_, &status, WNOHANG) == corvane_; }, std::chrono::seconds(30));
  ASSERT_TRUE(ended) << "Corvane still runs without its display";
  corvane_ = 0;
  const std::string errors = test_support::ReadFile((root_ / "corvane.err").string());
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << errors;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(errors.substr(errorsBefore), "Corvane: the connection to the display was lost\n");
  EXPECT_TRUE(WaitFor([&] { return !ProcessAlive(HangingPid()); }, std::chrono::seconds(5)))
      << "the running tool outlived the program";
}

INSTANTIATE_TEST_SUITE_P(Moments, DisplayLostTest,
                         testing::Values(Case{"ServerKilledDuringDevscout", Moment::Devscout, SIGKILL},
                                         Case{"ServerEndedDuringBusgauge", Moment::Busgauge, SIGTERM},
                                         Case{"ServerKilledDuringTheHeadStart", Moment::HeadStart, SIGKILL}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
