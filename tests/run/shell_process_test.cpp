// The command shell inside a whole program (tests/run/shell_host.cpp): started from a terminal that
// stops background writers, and ended by a signal or by its command's end while a tool leaves processes
// that are slow or many steps away from coming back to it.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test_support::ProcessAlive;
using test_support::WaitFor;

namespace {

// Waits (bounded) for the child to end; kills it when the time runs out. Its wait status, or -1.
int Reap(pid_t child, std::chrono::milliseconds limit) {
  int status = 0;
  if (WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, limit)) return status;
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

std::vector<pid_t> Pids(const std::string& path) {
  std::vector<pid_t> pids;
  std::istringstream in(test_support::ReadFile(path));
  for (pid_t pid = 0; in >> pid;) pids.push_back(pid);
  return pids;
}

// The host started from a terminal, as Corvane is from a shell's prompt: the terminal's foreground group,
// with `tostop` set, so that any process of a background group that writes to the terminal is stopped
// (and one that reads from it, whatever tostop says).
struct TerminalRun {
  std::string screen;  // all that reached the terminal
  int status = -1;     // the host's wait status, -1 when it had to be killed
};

TerminalRun RunOnTerminal(const std::string& command) {
  TerminalRun run;
  int master = -1;
  const pid_t host = forkpty(&master, nullptr, nullptr, nullptr);
  if (host < 0) return run;
  if (host == 0) {
    termios t{};
    tcgetattr(STDIN_FILENO, &t);
    t.c_lflag |= TOSTOP;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    signal(SIGTTOU, SIG_DFL);  // as a terminal's shell leaves them for what it starts
    signal(SIGTTIN, SIG_DFL);
    execl(SHELL_HOST, SHELL_HOST, "0", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The terminal is read until every process has let go of it (EIO), or for at most 20 s.
  const auto end = Clock::now() + std::chrono::seconds(20);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i)
      if (buf[i] != '\r') run.screen += buf[i];  // the terminal ends its lines with CR LF
  }
  run.status = Reap(host, std::chrono::seconds(1));
  close(master);
  return run;
}

struct TerminalCase {
  const char* name;
  const char* tool;    // the body of the script ./busgauge; none when empty
  const char* result;  // what the command printed on its standard output
  const char* shown;   // what must reach the terminal
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class ShellOnATerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(ShellOnATerminal, TheToolIsNeverStopped) {
  const TerminalCase& c = GetParam();
  test_support::TempDir dir("shell-process");
  ASSERT_FALSE(dir.Path().empty());
  if (*c.tool != '\0') {
    std::ofstream(dir.Path() + "/busgauge") << "#!/bin/sh\n" << c.tool << "\n";
    fs::permissions(dir.Path() + "/busgauge", fs::perms::owner_all);
  }
  const TerminalRun run = RunOnTerminal("cd '" + dir.Path() + "';./busgauge");
  ASSERT_NE(run.status, -1) << "the host hung; the terminal showed:\n" << run.screen;
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  EXPECT_NE(run.screen.find(std::string("result=[") + c.result + "]"), std::string::npos) << run.screen;
  EXPECT_NE(run.screen.find(c.shown), std::string::npos) << run.screen;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellOnATerminal,
    testing::Values(
        // The shell's own message for a tool that is not there, as for a bundle without busgauge.
        TerminalCase{"MissingTool", "", "", "not found"},
        TerminalCase{"ToolWritesErrors", "echo warming up >&2; echo 'rate 12'", "rate 12\n", "warming up"},
        // A tool that turns to the terminal for input finds none (and says so), and goes on.
        TerminalCase{"ToolReadsTheTerminal", "cat /dev/tty || echo 'no terminal'", "no terminal\n", "/dev/tty"}),
    [](const testing::TestParamInfo<TerminalCase>& info) { return std::string(info.param.name); });

// The host, ended by SIGTERM while its mode-1 tool (shell_tool) runs, must take along every process the
// tool started, also those in sessions of their own that reach it only late.
struct SignalCase {
  const char* name;
  std::vector<std::string> tool;  // shell_tool's arguments before the pid file
  std::string after;              // and after it
  std::size_t processes;          // how many ids the tool writes once it is ready
  long needMiB;                   // the memory the case needs (it is skipped without)
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

long AvailableMiB() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long kib = 0;
  while (in >> key >> kib) {
    if (key == "MemAvailable:") return kib / 1024;
    in.ignore(1 << 10, '\n');
  }
  return 0;
}

// As Corvane starts its tools: the shell stays, the tool is its child.
std::string ToolCommand(const std::string& dir, const std::vector<std::string>& args, const std::string& pidfile) {
  std::string command = "cd '" + dir + "';" SHELL_TOOL;
  for (const auto& a : args) command += " " + a;
  return command + " '" + pidfile + "'";
}

// A process that was killed may still be a moment from its end; one that was left alive stays.
void ExpectAllGone(const std::vector<pid_t>& pids) {
  WaitFor(
      [&] {
        for (pid_t pid : pids)
          if (ProcessAlive(pid)) return false;
        return true;
      },
      std::chrono::seconds(3));
  std::vector<pid_t> left;
  for (pid_t pid : pids)
    if (ProcessAlive(pid)) left.push_back(pid);
  EXPECT_TRUE(left.empty()) << left.size() << " of " << pids.size() << " processes outlived the host, first "
                            << left.front();
  for (pid_t pid : left) kill(pid, SIGKILL);
}

class ShellEndedBySignal : public testing::TestWithParam<SignalCase> {};

TEST_P(ShellEndedBySignal, TakesEveryProcessOfTheToolAlong) {
  const SignalCase& c = GetParam();
  if (AvailableMiB() < c.needMiB) GTEST_SKIP() << "needs " << c.needMiB << " MiB of free memory";
  test_support::TempDir dir("shell-process");
  ASSERT_FALSE(dir.Path().empty());
  const std::string pidfile = dir.Path() + "/pids";
  const pid_t host = fork();
  ASSERT_GE(host, 0);
  if (host == 0) {
    execl(SHELL_HOST, SHELL_HOST, "1", (ToolCommand(dir.Path(), c.tool, pidfile) + " " + c.after).c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool ready = WaitFor([&] { return Pids(pidfile).size() >= c.processes; }, std::chrono::seconds(30));
  const std::vector<pid_t> pids = Pids(pidfile);
  kill(host, SIGTERM);
  const int status = Reap(host, std::chrono::seconds(30));
  ASSERT_TRUE(ready) << Pids(pidfile).size() << " of " << c.processes << " processes started";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  ExpectAllGone(pids);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellEndedBySignal,
    testing::Values(
        // A tool that holds 2 GB: its child in a session of its own comes back only once that is freed.
        SignalCase{"ToolHolding2GB", {"hold", "2048"}, "", 1, 2048 + 512},
        // The same child, where the listing of the tool's children does not show it.
        SignalCase{"ToolHolding2GBChildOfAThread", {"hold", "2048"}, "thread", 1, 2048 + 512},
        // Each process of the chain comes back only when the one above it has died.
        SignalCase{"ChainOf100", {"chain", "100"}, "", 100, 0}),
    [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// The same on the way out of a command that has ended: its shell ends while a chain it left behind runs.
// (The chain holds the command's output pipe, but not the error output that the test waits on.)
TEST(ShellCommandEnd, EndsAChainItLeftBehind) {
  test_support::TempDir dir("shell-process");
  ASSERT_FALSE(dir.Path().empty());
  const std::string pidfile = dir.Path() + "/pids";
  constexpr std::size_t kDepth = 300;
  const auto r = test_support::RunProcess(
      SHELL_HOST,
      {"0", ToolCommand(dir.Path(), {"chain", std::to_string(kDepth)}, pidfile) + " leave 2>/dev/null; echo built"});
  EXPECT_EQ(r.out, "result=[built\n]\n");
  const std::vector<pid_t> pids = Pids(pidfile);
  ASSERT_EQ(pids.size(), kDepth);
  ExpectAllGone(pids);
}

}  // namespace
