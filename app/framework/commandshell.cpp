#include "commandshell.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <set>
#include <system_error>

#include "runtime.h"
#include "tool_processes.h"

namespace fw {

namespace {

// Every Shell with a command of its own, so that the program's exit ends what they still run.
std::set<Shell*>& LiveShells() {
  static std::set<Shell*>* shells = new std::set<Shell*>;  // never destroyed: used from exit handlers
  return *shells;
}

void CloseAllShells() {
  const std::set<Shell*> shells = LiveShells();
  for (Shell* s : shells) s->Close();
}

void SleepMs(int ms) {
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1'000'000L;
}

constexpr int kGraceMs = 500;     // how long a terminated command may take to end before it is killed
constexpr int kWaitSliceMs = 20;  // how often a synchronous wait looks at the window's events
// Once the command's processes are gone, the reader takes what the pipe still holds. A pipe holds at most
// this much unless its owner raised the system's limit; bounding the last read keeps a writer that
// escaped the clean-up from keeping the reader (and whoever waits for it) for ever.
constexpr std::size_t kLastReadBytes = 1 << 20;

}  // namespace

Shell::Shell() { GuardToolProcesses(CloseAllShells); }

Shell::~Shell() { Close(); }

void Shell::Execute(const std::string& command) {
  Close();
  output_.Clear();
  if (QuitRequested()) return;

  int fds[2], started[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  if (pipe2(started, O_CLOEXEC) != 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  stop_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  const pid_t parent = getpid();
  // No signal may reach the child before it has dropped the program's handlers, which would end the
  // program's tools from inside the child. The reader thread keeps this mask: signals are the main
  // thread's business.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = fork();
  if (pid == 0) {
    // Child: only async-signal-safe calls until exec.
    setsid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    // A tool expects the default signal handling, whatever the program changed for itself; what the
    // program's own parent ignored stays ignored, as exec would keep it.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
      struct sigaction cur {};
      if (sig == SIGKILL || sig == SIGSTOP || sigaction(sig, nullptr, &cur) != 0) continue;
      if (sig == SIGPIPE || (cur.sa_handler != SIG_IGN && cur.sa_handler != SIG_DFL)) sigaction(sig, &dfl, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl("/bin/sh", "sh", "-e", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  close(started[1]);
  if (devnull >= 0) close(devnull);
  if (pid < 0) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    close(fds[0]);
    close(started[0]);
    close(stop_fd_);
    stop_fd_ = -1;
    return;
  }
  pid_ = pid;
  TrackToolGroup(pid_);
  LiveShells().insert(this);
  fd_ = fds[0];
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  bool reading = stop_fd_ >= 0;
  if (reading) {
    try {
      reader_ = std::thread([this] { ReadOutput(); });
    } catch (const std::system_error&) {
      reading = false;
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // The child's end of this pipe closes at its exec: from then on it leads a session of its own, which
  // the clean-up signals as a group.
  char byte;
  while (read(started[0], &byte, 1) < 0 && errno == EINTR) {
  }
  close(started[0]);
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (!reading) {  // a command whose output nobody would read would stall: it does not run
    Finish(true);
    return;
  }

  if (mode_ == 1) return;
  // Synchronous: wait until the command's shell has ended, looking after the window meanwhile; a quit
  // asked for in the window stops the command.
  while (!WaitForLeader(kWaitSliceMs)) {
    ProcessPendingEvents();
    if (QuitRequested()) {
      Close();
      return;
    }
  }
  Finish(false);
}

bool Shell::IsRunning() {
  if (pid_ == 0) return false;
  if (!LeaderEnded()) return true;
  Finish(false);
  return false;
}

void Shell::Poll() { (void)IsRunning(); }

std::string Shell::Result() {
  const std::lock_guard<std::mutex> lock(output_mutex_);
  return output_.Text();
}

void Shell::Close() { Finish(true); }

void Shell::ReadOutput() {
  char buf[65536];
  pollfd wait[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  bool stopping = false;
  std::size_t lastRead = 0;
  for (;;) {
    if (!stopping) {
      const int ready = poll(wait, 2, -1);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return;
      stopping = (wait[1].revents & POLLIN) != 0;
      if (!stopping && wait[0].revents == 0) continue;
    }
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      const std::lock_guard<std::mutex> lock(output_mutex_);
      output_.Append(buf, static_cast<std::size_t>(n));
    }
    if (n > 0 && (!stopping || (lastRead += static_cast<std::size_t>(n)) < kLastReadBytes)) continue;
    if (n < 0 && (errno == EINTR || (errno == EAGAIN && !stopping))) continue;
    return;  // the end of the output (every writer has gone), a read error, or all that was left
  }
}

void Shell::StopReader() {
  if (reader_.joinable()) {
    const std::uint64_t one = 1;
    while (write(stop_fd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    reader_.join();
  }
  for (int* fd : {&fd_, &stop_fd_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

bool Shell::LeaderEnded() {
  if (pid_ == 0) return true;
  siginfo_t info{};
  // WNOWAIT leaves the ended shell a zombie: its id then stays reserved, so the group can still be
  // signalled without hitting a process that got the same id.
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno == ECHILD;
  return info.si_pid == pid_;
}

bool Shell::WaitForLeader(int ms) {
  if (LeaderEnded()) return true;
  if (pidfd_ >= 0) {
    pollfd p{pidfd_, POLLIN, 0};
    if (poll(&p, 1, ms) < 0 && errno != EINTR) SleepMs(ms);
  } else {
    SleepMs(ms);
  }
  return LeaderEnded();
}

void Shell::Finish(bool force) {
  if (pid_ != 0) {
    if (force && !LeaderEnded()) {
      kill(-pid_, SIGTERM);
      for (const long end = NowMs() + kGraceMs; !WaitForLeader(static_cast<int>(std::max(0L, end - NowMs())));)
        if (NowMs() >= end) break;
    }
    // Whatever of the group still runs (the command itself when it ignored TERM, or anything it left
    // running in the background) is killed; then the shell is reaped.
    kill(-pid_, SIGKILL);
    UntrackToolGroup(pid_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    EndGroupRemains(pid_);
    pid_ = 0;
  }
  if (pidfd_ >= 0) {
    close(pidfd_);
    pidfd_ = -1;
  }
  // Nothing of the command writes any more (short of a process that escaped the clean-up): what the
  // pipe holds is the end of its output.
  StopReader();
  LiveShells().erase(this);
}

}  // namespace fw
