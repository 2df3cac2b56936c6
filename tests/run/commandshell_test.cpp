// The command-shell runner: both modes, what it collects, and that no child outlives its shell.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QTimer>

#include "commandshell.h"
#include "test_support.h"

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

using test_support::ProcessAlive;
bool GroupAlive(pid_t pgid) { return kill(-pgid, 0) == 0; }

// Waits (bounded) until no process of the group is left.
bool GroupGone(pid_t pgid) {
  for (int i = 0; i < 300; ++i) {
    if (!GroupAlive(pgid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The id of a background process the command printed.
pid_t ReadPid(const std::string& path) {
  for (int i = 0; i < 300; ++i) {
    std::ifstream in(path);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

TEST(Shell, SynchronousCollectsStandardOutputOnly) {
  struct Case {
    std::string command, want;
  } cases[] = {
      {"printf 'a\\nb\\n'", "a\nb\n"},
      {"printf 'no line feed'", "no line feed"},
      {"echo out; echo err >&2", "out\n"},        // error output is not collected
      {"printf 'x\\000y\\377'", "x\0y\xFF"s},     // bytes pass unchanged, NUL included
      {"exit 3", ""},                             // no exit status, no output
      {"cd /nonexistent-folder;echo after", ""},  // a failed cd ends the command line
      {"./no-such-tool", ""},
      {"read x || echo \"[$x] at its end\"", "[] at its end\n"},  // input is empty, nothing waits for a terminal
  };
  for (const auto& c : cases) {
    fw::Shell sh;
    sh.SetMode(0);
    sh.Execute(c.command);
    EXPECT_EQ(sh.Result(), c.want) << c.command;
    EXPECT_FALSE(sh.IsRunning());
  }
}

TEST(Shell, ResultHoldsOnlyTheLastCommand) {
  fw::Shell sh;
  sh.Execute("echo first");
  EXPECT_EQ(sh.Result(), "first\n");
  sh.Execute("echo second");
  EXPECT_EQ(sh.Result(), "second\n");
}

TEST(Shell, OutputIsKeptWithinItsBudget) {
  // Up to the budget everything is kept; beyond it the start and the end, with a line in between that
  // counts what was left out. The flood also shows that the pipe never stalls the command.
  constexpr std::size_t tail = fw::Shell::kTailBytes;
  struct Case {
    std::string print;
    std::size_t size, head;  // head: what is kept of the start once the budget is passed
  } cases[] = {
      // Numbered lines of 10 bytes: the line limit comes first.
      {"seq -w 100000000", 3000, 0},
      {"seq -w 100000000", fw::Shell::kHeadLines * 10 + tail, 0},
      {"seq -w 100000000", fw::Shell::kHeadLines * 10 + tail + 1, fw::Shell::kHeadLines * 10},
      {"seq -w 100000000", 30'000'000, fw::Shell::kHeadLines * 10},
      // Lines of 100 bytes: the byte limit comes first.
      {"seq -f %099.0f 100000000", 3'000'000, fw::Shell::kHeadBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.print + " " + std::to_string(c.size));
    fw::Shell sh;
    sh.Execute(c.print + " | head -c " + std::to_string(c.size));
    const std::string r = sh.Result();
    fw::Shell whole;  // the same stream, short enough to be kept whole
    whole.Execute(c.print + " | head -c " + std::to_string(c.head == 0 ? c.size : c.head));
    // Compared as a whole rather than printed: a failure would dump megabytes.
    if (c.head == 0) {
      EXPECT_TRUE(r == whole.Result()) << r.size() << " bytes kept";
      continue;
    }
    const std::string notice = fw::BoundedOutput::CutNotice(c.size - c.head - tail);
    ASSERT_EQ(r.size(), c.head + notice.size() + tail);
    EXPECT_TRUE(r.substr(0, c.head) == whole.Result());
    EXPECT_EQ(r.substr(c.head, notice.size()), notice);
    // The kept end is the stream's last bytes: its last whole line is the one at the stream's end.
    const std::size_t lineSize = c.head == fw::Shell::kHeadBytes ? 100 : 10;
    const std::string lastLine = r.substr(r.size() - lineSize - c.size % lineSize, lineSize);
    EXPECT_EQ(std::stoull(lastLine), c.size / lineSize);
  }
}

TEST(BoundedOutput, PiecesOfAnySizeGiveTheSameText) {
  // However the stream arrives, the kept text is the same: its first bytes (up to a byte and a line
  // limit) and its last bytes.
  std::string stream;
  for (int i = 0; stream.size() < 5000; ++i) stream += std::to_string(i) + (i % 10 == 9 ? "\n" : ",");
  struct Limits {
    std::size_t bytes, lines, keptHead;
  } limits[] = {{1000, 1000, 1000}, {1000, 3, stream.find('\n', stream.find('\n', stream.find('\n') + 1) + 1) + 1}};
  for (const auto& l : limits) {
    for (std::size_t chunk : {1u, 7u, 100u, 4096u}) {
      SCOPED_TRACE(std::to_string(l.lines) + " lines, chunks of " + std::to_string(chunk));
      fw::BoundedOutput out(l.bytes, l.lines, 300);
      for (std::size_t at = 0; at < stream.size(); at += chunk)
        out.Append(stream.data() + at, std::min(chunk, stream.size() - at));
      const std::size_t dropped = stream.size() - l.keptHead - 300;
      EXPECT_EQ(out.Text(), stream.substr(0, l.keptHead) + fw::BoundedOutput::CutNotice(dropped) +
                                stream.substr(stream.size() - 300));
      out.Clear();
      out.Append("x\ny", 3);
      EXPECT_EQ(out.Text(), "x\ny");
    }
  }
}

TEST(Shell, AsynchronousReturnsAtOnceAndCollectsWhenEnded) {
  fw::Shell sh;
  sh.SetMode(1);
  sh.Execute("echo start; sleep 0.3; echo end");
  EXPECT_TRUE(sh.IsRunning());  // Execute did not wait for the end
  while (sh.IsRunning()) {
    sh.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(sh.Result(), "start\nend\n");
}

TEST(Shell, AsynchronousOutputLargerThanThePipeNeedsNoPoll) {
  // A tool that writes more than the pipe holds ends without a Poll; IsRunning only looks.
  fw::Shell sh;
  sh.SetMode(1);
  sh.Execute("head -c 200000 /dev/zero | tr '\\0' 'y'");
  for (int i = 0; i < 500 && sh.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(sh.IsRunning());
  EXPECT_EQ(sh.Result().size(), 200000u);
}

// A tool that prints far more than a pipe holds, then notes that it got to its end. Whatever the
// program does meanwhile (sleeps without looking, as the animation's head start does, or spends long in
// an event handler while a command is waited for), the tool is never held on a full pipe.
class ToolNeverHeld : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }
  std::string Command() const {
    return "head -c " + std::to_string(kBytes) + " /dev/zero | tr '\\0' y; : > " + Marker();
  }
  std::string Marker() const { return dir_.Path() + "/ended"; }
  // Waits (bounded) for the tool to get to its end, without a look at the shell.
  bool ToolEnded() const {
    return test_support::WaitFor([&] { return fs::exists(Marker()); }, std::chrono::seconds(20));
  }
  // All of it was read: the kept start and end, and what was left out between them.
  static void ExpectWhole(const std::string& r) {
    const std::string notice = fw::BoundedOutput::CutNotice(kBytes - fw::Shell::kHeadBytes - fw::Shell::kTailBytes);
    EXPECT_EQ(r.size(), fw::Shell::kHeadBytes + notice.size() + fw::Shell::kTailBytes);
    EXPECT_NE(r.find(notice), std::string::npos);
  }
  static constexpr std::size_t kBytes = 20'000'000;
  test_support::TempDir dir_{"shell-test"};
};

TEST_P(ToolNeverHeld, WhileTheProgramLooksElsewhere) {
  fw::Shell sh;
  sh.SetMode(GetParam());
  if (GetParam() == 1) {
    sh.Execute(Command());
    EXPECT_TRUE(ToolEnded());
    // The marker comes a moment before the shell's end.
    for (int i = 0; i < 500 && sh.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } else {
    // The event handler runs inside the synchronous wait, and waits there for the tool's end.
    int argc = 1;
    char name[] = "commandshell_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    bool ended = false;
    QTimer::singleShot(0, [&] { ended = ToolEnded(); });
    sh.Execute(Command());
    EXPECT_TRUE(ended);
  }
  EXPECT_FALSE(sh.IsRunning());
  ExpectWhole(sh.Result());
}

INSTANTIATE_TEST_SUITE_P(Modes, ToolNeverHeld, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return "Mode" + std::to_string(info.param); });

TEST(Shell, ReleasingAShellEndsItsRunningCommand) {
  const test_support::TempDir tmp("shell-test");
  ASSERT_FALSE(tmp.Path().empty());
  const std::string pidfile = tmp.Path() + "/pid";
  pid_t pgid = 0, tool = 0;
  {
    fw::Shell sh;
    sh.SetMode(1);
    // The tool ignores TERM, so the release has to kill it.
    sh.Execute("sh -c 'trap \"\" TERM; echo $$ > " + pidfile + "; exec sleep 60'");
    pgid = sh.ProcessGroup();
    tool = ReadPid(pidfile);
    ASSERT_GT(tool, 0);
    EXPECT_TRUE(ProcessAlive(tool));
  }
  EXPECT_TRUE(GroupGone(pgid));
  EXPECT_FALSE(ProcessAlive(tool));
}

TEST(Shell, BackgroundLeftoversOfAnEndedCommandAreEnded) {
  // In the command's group, in a session of their own (out of reach of the group's signal), and
  // orphaned at once by a subshell that has already ended.
  const std::string cases[] = {
      "sleep 600 & echo $! > PID; echo done",
      "setsid sleep 600 & echo $! > PID; echo done",
      "(setsid sleep 600 & echo $! > PID); echo done",
  };
  for (const auto& command : cases) {
    SCOPED_TRACE(command);
    const test_support::TempDir tmp("shell-test");
    ASSERT_FALSE(tmp.Path().empty());
    const std::string pidfile = tmp.Path() + "/pid";
    std::string line = command;
    line.replace(line.find("PID"), 3, pidfile);
    fw::Shell sh;
    // The background sleep keeps the output pipe open; the command still ends with its shell (a
    // runner that waited for the pipe to close would hang here until the alarm ends the test).
    alarm(120);
    sh.Execute(line);
    alarm(0);
    EXPECT_EQ(sh.Result(), "done\n");
    const pid_t bg = ReadPid(pidfile);
    ASSERT_GT(bg, 0);
    for (int i = 0; i < 300 && ProcessAlive(bg); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(ProcessAlive(bg));
  }
}

TEST(Shell, AWriterOutOfReachDoesNotKeepTheCommandFromEnding) {
  // A process that the clean-up cannot end (this test's own) gets hold of the command's output pipe and
  // writes to it without pause. Once the command's shell has ended, what the pipe holds is read and the
  // command is over: waiting for the pipe to end, or for a pause in what comes, would never end.
  const test_support::TempDir tmp("shell-test");
  ASSERT_FALSE(tmp.Path().empty());
  const std::string pidfile = tmp.Path() + "/pid";
  std::atomic<bool> stop{false}, holding{false};
  std::thread writer([&] {
    sigset_t pipe;  // a write after the reader has gone fails instead of ending the test
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const pid_t shell = ReadPid(pidfile);
    const int fd = open(("/proc/" + std::to_string(shell) + "/fd/1").c_str(), O_WRONLY | O_CLOEXEC);
    holding = fd >= 0;
    const std::string line(4096, 'w');
    while (fd >= 0 && !stop && write(fd, line.data(), line.size()) > 0) {
    }
    if (fd >= 0) close(fd);
  });
  fw::Shell sh;
  alarm(60);  // a runner that never stopped reading would hang here (the alarm ends the test)
  sh.Execute("echo $$ > " + pidfile + "; sleep 1; echo done");
  alarm(0);
  const std::string r = sh.Result();
  stop = true;
  writer.join();
  EXPECT_TRUE(holding);
  EXPECT_FALSE(sh.IsRunning());
  EXPECT_GT(r.size(), 0u);
}

TEST(Shell, StartingTheNextCommandEndsTheRunningOne) {
  fw::Shell sh;
  sh.SetMode(1);
  sh.Execute("sleep 60");
  const pid_t first = sh.ProcessGroup();
  sh.SetMode(0);
  sh.Execute("echo next");
  EXPECT_EQ(sh.Result(), "next\n");
  EXPECT_TRUE(GroupGone(first));
}

TEST(Shell, ProgramExitEndsRunningCommands) {
  const test_support::TempDir tmp("shell-test");
  ASSERT_FALSE(tmp.Path().empty());
  const std::string pidfile = tmp.Path() + "/pid";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A program that quits while its shell (never released) still runs a tool.
    auto* sh = new fw::Shell;
    sh->SetMode(1);
    sh->Execute("echo $$ > " + pidfile + "; exec sleep 60");
    for (int i = 0; i < 300; ++i) {
      std::ifstream in(pidfile);
      pid_t p = 0;
      if (in >> p && p > 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const pid_t tool = ReadPid(pidfile);
  ASSERT_GT(tool, 0);
  for (int i = 0; i < 300 && ProcessAlive(tool); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(ProcessAlive(tool));
}

TEST(Shell, ProgramEndedByASignalEndsRunningCommands) {
  // Every signal that ends a process by default, and a tool child in a session of its own.
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE, SIGRTMIN + 3}) {
    SCOPED_TRACE(sig);
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (now.sa_handler == SIG_IGN) continue;  // ignored where the tests were started: nothing to end
    const test_support::TempDir tmp("shell-test");
    ASSERT_FALSE(tmp.Path().empty());
    const std::string dir = tmp.Path();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      auto* sh = new fw::Shell;
      sh->SetMode(1);
      // The tools are the shell's children, not the shell itself.
      sh->Execute("sleep 60 & echo $! > " + dir + "/a; setsid sleep 60 & echo $! > " + dir + "/b; wait");
      alarm(30);  // never outlive a failing test
      for (;;) pause();
    }
    const pid_t inGroup = ReadPid(dir + "/a"), ownSession = ReadPid(dir + "/b");
    ASSERT_GT(inGroup, 0);
    ASSERT_GT(ownSession, 0);
    kill(child, sig);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    for (pid_t tool : {inGroup, ownSession}) {
      for (int i = 0; i < 300 && ProcessAlive(tool); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_FALSE(ProcessAlive(tool)) << tool;
    }
  }
}

// A program killed outright runs no clean-up; its direct child is still taken along.
TEST(Shell, ProgramKilledTakesItsDirectChildAlong) {
  const test_support::TempDir tmp("shell-test");
  ASSERT_FALSE(tmp.Path().empty());
  const std::string pidfile = tmp.Path() + "/pid";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* sh = new fw::Shell;
    sh->SetMode(1);
    sh->Execute("echo $$ > " + pidfile + "; exec sleep 60");
    pause();
    _exit(0);
  }
  const pid_t tool = ReadPid(pidfile);
  ASSERT_GT(tool, 0);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  for (int i = 0; i < 300 && ProcessAlive(tool); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(ProcessAlive(tool));
}

TEST(Shell, IdleShellIsNotRunning) {
  fw::Shell sh;
  EXPECT_FALSE(sh.IsRunning());
  sh.Poll();
  EXPECT_EQ(sh.Result(), "");
}

}  // namespace
