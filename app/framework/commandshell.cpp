#include "commandshell.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <set>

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

constexpr int kGraceMs = 500;                   // how long a terminated command may take to end before it is killed
constexpr int kWaitSliceMs = 20;                // how often a synchronous wait looks at the window's events
constexpr std::size_t kReadPerDrain = 8 << 20;  // a flooding command still lets the waiter look up

}  // namespace

Shell::Shell() { GuardToolProcesses(CloseAllShells); }

Shell::~Shell() { Close(); }

void Shell::Execute(const std::string& command) {
  Close();
  output_.Clear();
  if (QuitRequested()) return;

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = getpid();
  // No signal may reach the child before it has dropped the program's handlers, which would end the
  // program's tools from inside the child.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_SETMASK, &all, &before);
  const pid_t pid = fork();
  if (pid == 0) {
    // Child: only async-signal-safe calls until exec.
    setpgid(0, 0);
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
  sigprocmask(SIG_SETMASK, &before, nullptr);
  close(fds[1]);
  if (devnull >= 0) close(devnull);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  setpgid(pid, pid);  // also here, so the group exists whichever side runs first
  pid_ = pid;
  TrackToolGroup(pid_);
  fd_ = fds[0];
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  LiveShells().insert(this);

  if (mode_ == 1) return;
  // Synchronous: collect until the command's shell has ended, looking after the window meanwhile; a
  // quit asked for in the window stops the command.
  while (!LeaderEnded()) {
    if (fd_ >= 0) {
      pollfd p{fd_, POLLIN, 0};
      poll(&p, 1, kWaitSliceMs);
      Drain();
    } else {
      SleepMs(kWaitSliceMs);
    }
    ProcessPendingEvents();
    if (QuitRequested()) {
      Close();
      return;
    }
  }
  Drain();
  Finish(false);
}

bool Shell::IsRunning() {
  if (pid_ == 0) return false;
  Drain();
  if (!LeaderEnded()) return true;
  Drain();
  Finish(false);
  return false;
}

void Shell::Poll() { (void)IsRunning(); }

std::string Shell::Result() {
  if (pid_ != 0) Drain();
  return output_.Text();
}

void Shell::Close() {
  if (pid_ != 0) {
    Drain();
    Finish(true);
  }
  LiveShells().erase(this);
}

void Shell::Drain() {
  if (fd_ < 0) return;
  char buf[65536];
  for (std::size_t taken = 0; taken < kReadPerDrain;) {
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      output_.Append(buf, static_cast<std::size_t>(n));
      taken += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else {  // end of output, or a read error
      close(fd_);
      fd_ = -1;
      return;
    }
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

void Shell::Finish(bool force) {
  if (pid_ != 0) {
    if (force && !LeaderEnded()) {
      kill(-pid_, SIGTERM);
      for (int waited = 0; waited < kGraceMs && !LeaderEnded(); waited += 10) {
        Drain();
        SleepMs(10);
      }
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
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  LiveShells().erase(this);
}

}  // namespace fw
