#pragma once
// The command-shell runner: runs one command line at a time through /bin/sh -e -c in a child process
// and collects what the command writes to its standard output.
//
// - Mode 0 (synchronous): Execute returns when the command has ended; Result then holds its output.
//   While it waits, the toolkit's events are handled, so the window stays responsive and can be closed.
// - Mode 1 (asynchronous): Execute starts the command and returns at once; IsRunning tells whether it
//   still runs, Poll collects what it has written so far, Result holds the whole output once it ended.
//
// The shell runs with -e, so a command line whose first part fails (a `cd` into a folder that has gone)
// goes no further. The command reads no input (its standard input is /dev/null). Its error output is
// not collected: it goes to the program's own error output, so that warnings cannot shift the lines of a
// report. No exit status is kept.
//
// Output is kept within a budget: the first kHeadBytes (at most kHeadLines lines) and the last
// kTailBytes. What lies between is
// read and dropped, so a command that prints without end neither blocks nor fills the memory; Result
// then says, where the gap is, how many bytes were left out.
//
// Once the program is quitting, no command starts, and a synchronous wait ends at once with the
// command stopped.
//
// Each command runs in a process group of its own. Whatever of it still runs when the command's shell
// has ended, when the Shell object is released, when the next command starts on the same object, or
// when the program ends (normally or by a signal), is terminated (TERM, then KILL after a short grace):
// no tool is left behind. Should the program be killed outright (KILL), its direct child (the
// command's shell) gets KILL too; a tool that shell started then runs on, as nothing is left to end it.
#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <string>

#include "bounded_output.h"

namespace fw {

class Shell {
 public:
  // Far more than any report that is read holds, which the run reads from the start (its first lines)
  // and from the end (its last characters).
  static constexpr std::size_t kHeadBytes = 256 << 10;
  static constexpr std::size_t kHeadLines = 16384;
  static constexpr std::size_t kTailBytes = 16 << 10;

  Shell();
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  std::int64_t Mode() const noexcept { return mode_; }
  void SetMode(std::int64_t mode) noexcept { mode_ = mode; }

  // Runs `command` in a new child. A command that cannot be started gives empty output and is
  // not running.
  void Execute(const std::string& command);

  // Whether the last command started in mode 1 still runs.
  bool IsRunning();

  // Collects the output written so far, without waiting.
  void Poll();

  // The output collected from the last command (all of it once the command has ended, within the
  // budget).
  std::string Result();

  // Ends the running command and everything it started.
  void Close();

  // The process group of the running command, 0 when none (for tests).
  pid_t ProcessGroup() const noexcept { return pid_; }

 private:
  void Drain();             // reads what the pipe holds now (a bounded amount per call)
  bool LeaderEnded();       // the command's shell has ended (it stays unreaped until Finish)
  void Finish(bool force);  // terminates the rest of the group, reaps the shell, closes the pipe

  std::int64_t mode_ = 0;
  pid_t pid_ = 0;  // also the process group id
  int fd_ = -1;
  BoundedOutput output_{kHeadBytes, kHeadLines, kTailBytes};
};

}  // namespace fw
