#pragma once
// The command-shell runner: runs one command line at a time through /bin/sh -e -c in a child process
// and collects what the command writes to its standard output.
//
// - Mode 0 (synchronous): Execute returns when the command has ended; Result then holds its output.
//   While it waits, the toolkit's events are handled, so the window stays responsive and can be closed.
// - Mode 1 (asynchronous): Execute starts the command and returns at once; IsRunning tells whether it
//   still runs, Result holds what it has written so far, and the whole output once it has ended.
//
// The shell runs with -e, so a command line whose first part fails (a `cd` into a folder that has gone)
// goes no further. The command reads no input (its standard input is /dev/null). Its error output is
// not collected: it goes to the program's own error output, so that warnings cannot shift the lines of a
// report. No exit status is kept.
//
// Output is kept within a budget: the first kHeadBytes (at most kHeadLines lines) and the last
// kTailBytes. What lies between is read and dropped, so a command that prints without end neither blocks
// nor fills the memory; Result then says, where the gap is, how many bytes were left out.
//
// The output is read as it arrives, in either mode, by a reader thread of the command's own: whatever the
// program's thread does meanwhile (sleeping, a message box, a long repaint, or nothing with this object
// for seconds), the command is never held on a full pipe, so a tool that times itself is not throttled
// by the program that runs it. Result and Poll hand over what the reader has gathered so far.
//
// Once the program is quitting, no command starts, and a synchronous wait ends at once with the
// command stopped.
//
// Each command runs in a session of its own (its process group has the shell's id). It therefore has no
// controlling terminal: started from a terminal, the program's tools are never stopped by it for writing
// to it (tostop) or reading from it, and their error output still goes to the program's own. Whatever of
// a command still runs when the command's shell has ended, when the Shell object is released, when the
// next command starts on the same object, or when the program ends (normally or by a signal), is
// terminated (TERM, then KILL after a short grace): no tool is left behind. Should the program be killed
// outright (KILL), its direct child (the command's shell) gets KILL too; a tool that shell started then
// runs on, as nothing is left to end it.
#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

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

  // Looks whether the command has ended (what it wrote is read all the time anyway), without waiting.
  void Poll();

  // The output read from the last command so far (all of it once the command has ended, within the
  // budget).
  std::string Result();

  // Ends the running command and everything it started.
  void Close();

  // The process group of the running command, 0 when none (for tests).
  pid_t ProcessGroup() const noexcept { return pid_; }

 private:
  void ReadOutput();           // the reader thread: appends what arrives until the pipe ends or it is stopped
  void StopReader();           // lets the reader take what the pipe still holds, without waiting for more
  bool LeaderEnded();          // the command's shell has ended (it stays unreaped until Finish)
  bool WaitForLeader(int ms);  // LeaderEnded, after waiting for it at most `ms`
  void Finish(bool force);     // terminates the rest of the group, reaps the shell, stops the reader

  std::int64_t mode_ = 0;
  pid_t pid_ = 0;     // also the process group and session id
  int pidfd_ = -1;    // becomes readable when the shell ends
  int fd_ = -1;       // the output pipe, read only by the reader thread while it runs
  int stop_fd_ = -1;  // an eventfd that tells the reader to finish
  std::thread reader_;
  std::mutex output_mutex_;  // guards output_ while the reader runs
  BoundedOutput output_{kHeadBytes, kHeadLines, kTailBytes};
};

}  // namespace fw
