// Quitting Corvane while its run measures, as its user does it in a real X server: the window manager's
// close message (WM_DELETE_WINDOW) and the Ctrl+Q key, at several moments of the run. The program is
// the real executable in a temporary bundle whose tools are tiny shell scripts. Each moment is found by
// what the test sees of the run (a tool's note that it started and when, that Corvane collected its
// end), not by waiting a fixed time from Corvane's start: a slow machine must not test another moment
// unnoticed.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fake_bundle.h"
#include "test_support.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kTitle = "Corvane Sollmark & bandwidth 2.1";
const char* const kBoxTitle = "Corvane";
// The run's head start before its first look at the animation, and how far past it the test quits in the
// polls: Corvane's own timer being that late would mean a machine too loaded for any of these moments.
constexpr double kHeadStartSeconds = 5.1;
constexpr double kPollMargin = 1.5;

std::string ReadFile(const fs::path& path) { return test_support::ReadFile(path.string()); }
using test_support::ProcessAlive;
using test_support::WaitFor;

// The X side: finds the program's windows by title and sends what a window manager or a keyboard
// would.
class X {
 public:
  X() : d_(XOpenDisplay(nullptr)) {}
  ~X() {
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  bool Ok() const { return d_ != nullptr; }

  // The first mapped top-level window with exactly this title, 0 when none.
  Window Find(const std::string& title) {
    Window root = DefaultRootWindow(d_), parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d_, root, &root, &parent, &children, &n) == 0) return 0;
    for (unsigned int i = 0; i < n && found == 0; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(d_, children[i], &a) == 0 || a.map_state != IsViewable) continue;
      char* name = nullptr;
      if (XFetchName(d_, children[i], &name) != 0 && name != nullptr) {
        if (title == name) found = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  void SendClose(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, w, False, NoEventMask, &e);
    XFlush(d_);
  }

  void PressCtrlQ(Window focus) {
    XSetInputFocus(d_, focus, RevertToParent, CurrentTime);
    XSync(d_, False);
    const KeyCode ctrl = XKeysymToKeycode(d_, XK_Control_L), q = XKeysymToKeycode(d_, XK_q);
    XTestFakeKeyEvent(d_, ctrl, True, 0);
    XTestFakeKeyEvent(d_, q, True, 0);
    XTestFakeKeyEvent(d_, q, False, 0);
    XTestFakeKeyEvent(d_, ctrl, False, 0);
    XFlush(d_);
  }

 private:
  Display* d_;
};

enum class Moment { Devscout, Busgauge, Shmoo, HeadStart, Polls, MessageBox, AfterTheRun };
enum class Request { WindowManagerClose, CtrlQ };

struct Case {
  const char* name;
  Moment moment;
  Request request;
  std::vector<std::string> calls;  // the tools' arguments, one entry per start, when the quit is over
};

std::string Name(const testing::TestParamInfo<Case>& info) { return info.param.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class QuitTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    resources_ = x11_test::LayOutFakeBundle(
        root_, {"devscout_two_devices.txt", "busgauge_bandwidth.txt", "busgauge_shmoo.txt", "sollmark_ok.txt"});
    fs::create_directories(root_ / "start");
  }

  void TearDown() override {
    if (corvane_ > 0 && ProcessAlive(corvane_)) {
      kill(corvane_, SIGKILL);
      waitpid(corvane_, nullptr, 0);
    }
  }

  // A fake tool: notes its arguments in calls.log, then runs `body`.
  void Tool(const std::string& name, const std::string& body) const {
    x11_test::WriteTool(resources_ / name, "echo \"[$*]\" >> calls.log\n" + body);
  }

  void Start() {
    const std::string exe = (root_ / "bundle/Corvane.app/Contents/MacOS/Corvane").string();
    const std::string out = (root_ / "corvane.out").string();
    corvane_ = fork();
    ASSERT_GE(corvane_, 0);
    if (corvane_ == 0) {
      if (chdir((root_ / "start").c_str()) != 0) _exit(126);
      FILE* f = std::freopen(out.c_str(), "w", stdout);
      if (f == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(resources_ / "calls.log"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  pid_t HangingPid() const {
    std::istringstream in(ReadFile(resources_ / "hanging.pid"));
    pid_t pid = 0;
    in >> pid;
    return pid;
  }

  // The shell that Corvane started for the animation's command, from the animation's own note of its
  // process and parent (the shell may have run the tool in its own process); 0 before the note.
  pid_t AnimationCommandShell() const {
    std::istringstream in(ReadFile(resources_ / "animation.pid"));
    pid_t self = 0, parent = 0;
    if (!(in >> self >> parent)) return 0;
    return parent == corvane_ ? self : parent;
  }

  // How long ago the animation started, by its own note of the system's uptime; negative before the note.
  double SecondsSinceTheAnimationStarted() const {
    std::istringstream in(ReadFile(resources_ / "animation.started"));
    double started = 0;
    if (!(in >> started)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started;
  }

  const test_support::TempDir dir_{"corvane-x11"};
  const fs::path root_ = dir_.Path();
  fs::path resources_;
  pid_t corvane_ = 0;
};

TEST_P(QuitTest, EndsTheProgramAndItsTools) {
  const Case& c = GetParam();
  X x;
  ASSERT_TRUE(x.Ok()) << "no X server (run through tests/x11/with_xvfb.sh)";

  const std::string hang = "echo $$ > hanging.pid; exec sleep 600";
  Tool("devscout", c.moment == Moment::Devscout ? hang : "cat devscout_two_devices.txt");
  Tool("busgauge", c.moment == Moment::Busgauge ? hang
                   : c.moment == Moment::Shmoo
                       ? "if [ \"$1\" = --dtod ]; then " + hang + "; fi; cat busgauge_shmoo.txt"
                       : "if [ \"$1\" = --dtod ]; then cat busgauge_shmoo.txt; else cat busgauge_bandwidth.txt; fi");
  // The animation notes when it started (the system's uptime, the clock the test reads too). Corvane starts
  // it just before its head start, so the head start ends no earlier than 5.1 s after that note.
  const std::string hangNotingTheStart =
      "echo $$ > hanging.pid; cut -d' ' -f1 /proc/uptime > animation.started; exec sleep 600";
  const bool hangingAnimation = c.moment == Moment::HeadStart || c.moment == Moment::Polls;
  Tool("OpenCL_Sollmark", hangingAnimation ? hangNotingTheStart : "echo $$ $PPID > animation.pid; cat sollmark_ok.txt");
  if (c.moment == Moment::MessageBox) fs::remove(resources_ / "devscout");

  Start();
  ASSERT_TRUE(WaitFor([&] { return x.Find(kTitle) != 0; }, std::chrono::seconds(30))) << "the window never showed";
  const Window main = x.Find(kTitle);
  Window target = main;
  switch (c.moment) {
    case Moment::MessageBox:
      ASSERT_TRUE(WaitFor([&] { return x.Find(kBoxTitle) != 0; }, std::chrono::seconds(20))) << "no message box";
      if (c.request == Request::CtrlQ) target = x.Find(kBoxTitle);  // the key goes to the box, which has the focus
      break;
    case Moment::AfterTheRun: {
      ASSERT_TRUE(WaitFor([&] { return AnimationCommandShell() > 0; }, std::chrono::seconds(20)))
          << "the animation never started";
      // Corvane collects the command's shell when its poll finds the animation ended, the run's last wait.
      const std::string shell = "/proc/" + std::to_string(AnimationCommandShell());
      ASSERT_TRUE(WaitFor([&] { return !fs::exists(shell); }, std::chrono::seconds(30)))
          << "Corvane never collected the animation's end";
      break;
    }
    default:
      ASSERT_TRUE(WaitFor([&] { return HangingPid() > 0; }, std::chrono::seconds(20))) << "the tool never started";
      if (c.moment == Moment::HeadStart) {
        ASSERT_TRUE(WaitFor([&] { return SecondsSinceTheAnimationStarted() >= 0; }, std::chrono::seconds(20)));
        // Well inside the 5.1 s head start; a test that saw the note this late would no longer be.
        ASSERT_LT(SecondsSinceTheAnimationStarted(), kHeadStartSeconds - 2)
            << "the animation's start was seen too late to quit within its head start";
      }
      if (c.moment == Moment::Polls) {
        // The animation runs for ten minutes: past its head start, Corvane polls it every 0.3 s.
        ASSERT_TRUE(WaitFor([&] { return SecondsSinceTheAnimationStarted() > kHeadStartSeconds + kPollMargin; },
                            std::chrono::seconds(30)))
            << "the animation never started, or its start was never noted";
      }
      break;
  }

  const auto asked = Clock::now();
  if (c.request == Request::WindowManagerClose) {
    x.SendClose(main);
  } else {
    x.PressCtrlQ(target);
  }
  int status = 0;
  const bool ended = WaitFor([&] { return waitpid(corvane_, &status, WNOHANG) == corvane_; }, std::chrono::seconds(10));
  const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
  RecordProperty("seconds_to_exit", std::to_string(seconds));
  std::printf("%s: ended %.3f s after the request\n", c.name, seconds);
  ASSERT_TRUE(ended) << "Corvane still runs after the request\n" << ReadFile(root_ / "corvane.out");
  corvane_ = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(root_ / "corvane.out");
  if (HangingPid() > 0) {
    EXPECT_FALSE(ProcessAlive(HangingPid())) << "the running tool outlived the program";
  }
  EXPECT_EQ(Calls(), c.calls);
}

const std::vector<std::string> kAll = {"[]", "[]", "[--dtod --mode=shmoo]", "[aa w]"};

INSTANTIATE_TEST_SUITE_P(
    Moments, QuitTest,
    testing::Values(Case{"CloseDuringDevscout", Moment::Devscout, Request::WindowManagerClose, {"[]"}},
                    Case{"CtrlQDuringDevscout", Moment::Devscout, Request::CtrlQ, {"[]"}},
                    Case{"CloseDuringBusgauge", Moment::Busgauge, Request::WindowManagerClose, {"[]", "[]"}},
                    Case{"CtrlQDuringShmoo", Moment::Shmoo, Request::CtrlQ, {"[]", "[]", "[--dtod --mode=shmoo]"}},
                    Case{"CloseDuringHeadStart", Moment::HeadStart, Request::WindowManagerClose, kAll},
                    Case{"CtrlQDuringPolls", Moment::Polls, Request::CtrlQ, kAll},
                    Case{"CloseWhileAMessageIsOpen", Moment::MessageBox, Request::WindowManagerClose, {}},
                    Case{"CtrlQWhileAMessageIsOpen", Moment::MessageBox, Request::CtrlQ, {}},
                    Case{"CloseAfterTheRun", Moment::AfterTheRun, Request::WindowManagerClose, kAll},
                    Case{"CtrlQAfterTheRun", Moment::AfterTheRun, Request::CtrlQ, kAll}),
    Name);

}  // namespace
