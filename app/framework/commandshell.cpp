#include "commandshell.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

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

// The process groups of running commands, readable from a signal handler.
constexpr int kTrackedGroups = 64;
std::atomic<pid_t> g_groups[kTrackedGroups];

void TrackGroup(pid_t pgid) {
  for (auto& slot : g_groups) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, pgid)) return;
  }
}

void UntrackGroup(pid_t pgid) {
  for (auto& slot : g_groups) {
    pid_t mine = pgid;
    if (slot.compare_exchange_strong(mine, 0)) return;
  }
}

// Ended by a signal, the program runs no exit handlers; it kills the running commands' groups itself
// before it dies of that signal.
extern "C" void KillGroupsOnSignal(int sig) {
  for (auto& slot : g_groups) {
    const pid_t pgid = slot.load();
    if (pgid > 0) kill(-pgid, SIGKILL);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void RegisterExitHandlerOnce() {
  static const bool registered = [] {
    std::atexit(CloseAllShells);
    std::at_quick_exit(CloseAllShells);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
      struct sigaction old {};
      // A handler the program installed itself is left alone.
      if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL && !(old.sa_flags & SA_SIGINFO)) {
        struct sigaction on {};
        on.sa_handler = KillGroupsOnSignal;
        sigemptyset(&on.sa_mask);
        sigaction(sig, &on, nullptr);
      }
    }
    return true;
  }();
  (void)registered;
}

void SleepMs(int ms) {
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

constexpr int kGraceMs = 500;  // how long a terminated command may take to end before it is killed

}  // namespace

Shell::Shell() { RegisterExitHandlerOnce(); }

Shell::~Shell() { Close(); }

void Shell::Execute(const std::string& command) {
  Close();
  output_.clear();

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Child: only async-signal-safe calls until exec.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    // A tool expects the default signal handling, whatever the program changed for itself.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (devnull >= 0) close(devnull);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  setpgid(pid, pid);  // also here, so the group exists whichever side runs first
  pid_ = pid;
  TrackGroup(pid_);
  fd_ = fds[0];
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  LiveShells().insert(this);

  if (mode_ == 1) return;
  // Synchronous: collect until the command's shell has ended.
  while (!LeaderEnded()) {
    if (fd_ >= 0) {
      pollfd p{fd_, POLLIN, 0};
      poll(&p, 1, 50);
      Drain();
    } else {
      SleepMs(20);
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
  return output_;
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
  for (;;) {
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      output_.append(buf, static_cast<std::size_t>(n));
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
    UntrackGroup(pid_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
  }
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  LiveShells().erase(this);
}

}  // namespace fw
