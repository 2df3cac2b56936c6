// The command-shell runner: both modes, what it collects, and that no child outlives its shell.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "commandshell.h"

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Alive: the process exists and is no zombie waiting for its parent.
bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}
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
      {"echo out; echo err >&2", "out\n"},       // error output is not collected
      {"printf 'x\\000y\\377'", "x\0y\xFF"s},    // bytes pass unchanged, NUL included
      {"exit 3", ""},                            // no exit status, no output
      {"cd /nonexistent-folder;echo after", "after\n"},
      {"./no-such-tool", ""},
      {"read x; echo \"[$x]\"", "[]\n"},         // input is empty, nothing waits for a terminal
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

TEST(Shell, LargeOutputIsCollectedWhole) {
  fw::Shell sh;
  sh.Execute("head -c 3000000 /dev/zero | tr '\\0' 'x'; echo END");
  const std::string r = sh.Result();
  EXPECT_EQ(r.size(), 3000004u);
  EXPECT_EQ(r.substr(r.size() - 4), "END\n");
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
  // IsRunning alone keeps the pipe flowing, so a tool that writes much ends without a Poll.
  fw::Shell sh;
  sh.SetMode(1);
  sh.Execute("head -c 1000000 /dev/zero | tr '\\0' 'y'");
  for (int i = 0; i < 500 && sh.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(sh.IsRunning());
  EXPECT_EQ(sh.Result().size(), 1000000u);
}

TEST(Shell, ReleasingAShellEndsItsRunningCommand) {
  char tmpl[] = "/tmp/shell-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string pidfile = std::string(tmpl) + "/pid";
  pid_t pgid = 0, tool = 0;
  {
    fw::Shell sh;
    sh.SetMode(1);
    // The tool ignores TERM, so the release has to kill it.
    sh.Execute("sh -c 'trap \"\" TERM; echo $$ > " + pidfile + "; exec sleep 60'");
    pgid = sh.ProcessGroup();
    tool = ReadPid(pidfile);
    ASSERT_GT(tool, 0);
    EXPECT_TRUE(Alive(tool));
  }
  EXPECT_TRUE(GroupGone(pgid));
  EXPECT_FALSE(Alive(tool));
  fs::remove_all(tmpl);
}

TEST(Shell, BackgroundLeftoversOfAnEndedCommandAreEnded) {
  char tmpl[] = "/tmp/shell-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string pidfile = std::string(tmpl) + "/pid";
  fw::Shell sh;
  // The background sleep keeps the output pipe open; the command still ends with its shell (a
  // runner that waited for the pipe to close would hang here until the alarm ends the test).
  alarm(120);
  sh.Execute("sleep 600 & echo $! > " + pidfile + "; echo done");
  alarm(0);
  EXPECT_EQ(sh.Result(), "done\n");
  const pid_t bg = ReadPid(pidfile);
  ASSERT_GT(bg, 0);
  for (int i = 0; i < 300 && Alive(bg); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(Alive(bg));
  fs::remove_all(tmpl);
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
  char tmpl[] = "/tmp/shell-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string pidfile = std::string(tmpl) + "/pid";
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
  for (int i = 0; i < 300 && Alive(tool); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(Alive(tool));
  fs::remove_all(tmpl);
}

TEST(Shell, ProgramEndedByASignalEndsRunningCommands) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (now.sa_handler == SIG_IGN) continue;  // ignored where the tests were started: nothing to end
    char tmpl[] = "/tmp/shell-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string pidfile = std::string(tmpl) + "/pid";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto* sh = new fw::Shell;
      sh->SetMode(1);
      // The tool is the shell's child, not the shell itself.
      sh->Execute("sleep 60 & echo $! > " + pidfile + "; wait");
      alarm(30);  // never outlive a failing test
      for (;;) pause();
    }
    const pid_t tool = ReadPid(pidfile);
    ASSERT_GT(tool, 0);
    kill(child, sig);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    for (int i = 0; i < 300 && Alive(tool); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(Alive(tool));
    fs::remove_all(tmpl);
  }
}

// A program killed outright runs no clean-up; its direct child is still taken along.
TEST(Shell, ProgramKilledTakesItsDirectChildAlong) {
  char tmpl[] = "/tmp/shell-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string pidfile = std::string(tmpl) + "/pid";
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
  for (int i = 0; i < 300 && Alive(tool); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(Alive(tool));
  fs::remove_all(tmpl);
}

TEST(Shell, IdleShellIsNotRunning) {
  fw::Shell sh;
  EXPECT_FALSE(sh.IsRunning());
  sh.Poll();
  EXPECT_EQ(sh.Result(), "");
}

}  // namespace
