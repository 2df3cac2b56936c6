#include "tool_processes.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace fw {

namespace {

// Readable from a signal handler.
constexpr int kTrackedGroups = 64;
std::atomic<pid_t> g_groups[kTrackedGroups];

bool Tracked(pid_t pid) {
  for (auto& slot : g_groups)
    if (pid > 0 && slot.load() == pid) return true;
  return false;
}

void Nap(long ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// Both clean-ups go on until nothing is left, or for this long. Rounds would not do: a killed tool that
// holds gigabytes takes a good part of a second to free them, and only then do its children come back to
// the program; a chain of processes comes back one link per round.
constexpr long kCleanUpMs = 2000;

// Milliseconds on the monotonic clock (clock_gettime may be called from a signal handler).
long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1'000'000L;
}

// Writes the decimal digits of n (> 0) ending at `end`; returns where they begin.
char* Digits(char* end, long n) {
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  return end;
}

// Calls `visit` for every child of process `of` that its first thread started or adopted, using only
// what a signal handler may use. Children that a subreaper adopts are listed under its first thread,
// whose id is the process id.
template <class Visit>
void ForEachChild(pid_t of, Visit visit) {
  char path[64] = "/proc/";
  char num[24];
  char* p = path + 6;
  for (int twice = 0; twice < 2; ++twice) {
    char* d = Digits(num + sizeof num, static_cast<long>(of));
    while (d < num + sizeof num) *p++ = *d++;
    const char* part = twice == 0 ? "/task/" : "/children";
    while (*part) *p++ = *part++;
  }
  *p = '\0';
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char buf[4096];
  long pid = 0;
  bool inNumber = false;
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] >= '0' && buf[i] <= '9') {
        pid = pid * 10 + (buf[i] - '0');
        inNumber = true;
      } else if (inNumber) {
        visit(static_cast<pid_t>(pid));
        pid = 0;
        inNumber = false;
      }
    }
  }
  if (inNumber) visit(static_cast<pid_t>(pid));
  close(fd);
}

// Kills `root` and what it started, as far as its listing shows. Descendants in sessions of their own
// would otherwise come back to the program only one generation per round, each once its parent has died
// (and freed its memory); killed together, they end together. What the listing misses (children of a
// tool's other threads, a tree larger than the stack below) still comes back, a round later.
void KillTree(pid_t root) {
  constexpr int kStack = 256, kMostVisits = 4096;  // small enough for a signal handler's stack
  pid_t stack[kStack];
  int top = 0;
  stack[top++] = root;
  for (int visits = 0; top > 0 && visits < kMostVisits; ++visits) {
    const pid_t pid = stack[--top];
    ForEachChild(pid, [&](pid_t child) {
      if (top < kStack) stack[top++] = child;
    });
    kill(pid, SIGKILL);
  }
}

// One pass over the children: strays (and all they started) get KILL and are reaped when already dead.
// With `all`, the tracked groups count as strays too (the program is dying).
int KillStrays(bool all) {
  const pid_t own = getpgrp();
  int found = 0;
  ForEachChild(getpid(), [&](pid_t pid) {
    const pid_t group = getpgid(pid);
    if (group == own) return;
    if (!all && (Tracked(pid) || Tracked(group))) return;
    ++found;
    KillTree(pid);
    int status = 0;
    waitpid(pid, &status, WNOHANG);
  });
  return found;
}

// Ended by a signal, the program runs no exit handlers: it ends its tools here before it dies of that
// signal.
extern "C" void EndToolsOnSignal(int sig) {
  const int saved = errno;
  // Children of killed tools reach the program only once their parents have died. A killed process
  // still freeing its memory keeps its group alive (and its children away), so the groups count too.
  for (const long end = NowMs() + kCleanUpMs;;) {
    bool left = false;
    for (auto& slot : g_groups) {
      const pid_t pgid = slot.load();
      if (pgid > 0 && kill(-pgid, SIGKILL) == 0) left = true;
    }
    if (KillStrays(true) > 0) left = true;
    if (!left || NowMs() >= end) break;
    Nap(2);
  }
  errno = saved;
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void GuardToolProcesses(void (*atExit)()) {
  // A forked copy of the program keeps its handlers but not the subreaper attribute.
  static pid_t subreaper = 0;
  if (subreaper != getpid()) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    subreaper = getpid();
  }
  static const bool done = [atExit] {
    std::atexit(atExit);
    std::at_quick_exit(atExit);
    // Every signal whose default action ends the process (KILL and STOP cannot be caught).
    const int fixed[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                         SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                         SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
    auto guard = [](int sig) {
      struct sigaction old {};
      if (sigaction(sig, nullptr, &old) != 0) return;
      if (old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) return;
      struct sigaction on {};
      on.sa_handler = EndToolsOnSignal;
      sigemptyset(&on.sa_mask);
      sigaction(sig, &on, nullptr);
    };
    for (int sig : fixed) guard(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) guard(sig);
    return true;
  }();
  (void)done;
}

void TrackToolGroup(pid_t pgid) {
  for (auto& slot : g_groups) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, pgid)) return;
  }
}

void UntrackToolGroup(pid_t pgid) {
  for (auto& slot : g_groups) {
    pid_t mine = pgid;
    if (slot.compare_exchange_strong(mine, 0)) return;
  }
}

int EndStrays() { return KillStrays(false); }

void EndGroupRemains(pid_t pgid) {
  for (const long end = NowMs() + kCleanUpMs;;) {
    const int strays = EndStrays();
    if (strays == 0 && kill(-pgid, 0) != 0 && errno == ESRCH) return;
    if (NowMs() >= end) return;
    kill(-pgid, SIGKILL);
    Nap(2);
  }
}

}  // namespace fw
