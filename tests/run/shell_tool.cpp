// A tool for the shell's tests whose processes are hard to clean up after.
//
//   shell_tool hold MIB PIDFILE [thread]
//                                      starts a child in a session of its own, then fills MIB MiB of
//                                      memory, writes the child's id to PIDFILE and waits; a killed tool
//                                      takes a while to free that memory, and its child comes back to its
//                                      subreaper only then. With "thread", a thread of the tool that
//                                      goes on running starts the child, which its parent's listing of
//                                      children then does not show.
//   shell_tool chain N PIDFILE [leave] a chain of N processes, each the child of the one before and every
//                                      one but the first in a session of its own; each adds its id to
//                                      PIDFILE. With "leave", the first ends once the whole chain is there.
//
// Every process ends by itself after two minutes, so that a failing test leaves nothing for long.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr unsigned kLifeSeconds = 120;

[[noreturn]] void WaitToBeEnded() {
  alarm(kLifeSeconds);
  for (;;) pause();
}

void AddLine(const char* path, pid_t pid) {
  const std::string line = std::to_string(pid) + "\n";
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) _exit(3);
  if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
  close(fd);
}

// A child in a session of its own; it has got there when the call returns.
pid_t StartChild() {
  int ready[2];
  if (pipe(ready) != 0) _exit(3);
  const pid_t child = fork();
  if (child < 0) _exit(3);
  if (child == 0) {
    setsid();
    close(ready[0]);
    close(ready[1]);  // tells the parent that the child is in its own session
    WaitToBeEnded();
  }
  close(ready[1]);
  char byte;
  while (read(ready[0], &byte, 1) > 0) {
  }
  close(ready[0]);
  return child;
}

int Hold(long mib, const char* pidfile, bool fromThread) {
  std::atomic<pid_t> child = 0;
  if (fromThread) {
    // The thread stays: when it ended, its child would be listed under another thread of the tool.
    std::thread([&child] {
      child = StartChild();
      for (;;) pause();
    }).detach();
    while (child == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } else {
    child = StartChild();
  }
  // Shared memory, as a runtime maps buffers it shares with a device, is among the slowest to free. It
  // is filled in at once (far faster than page by page), so the tool's end has to free every page.
  const std::size_t size = static_cast<std::size_t>(mib) << 20;
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) return 3;
  // The id goes in last, under another name first, so that the test sees it only once all is held.
  const std::string temp = std::string(pidfile) + ".part";
  AddLine(temp.c_str(), child);
  if (rename(temp.c_str(), pidfile) != 0) return 3;
  WaitToBeEnded();
}

long Lines(const char* path) {
  std::ifstream in(path);
  long n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

int Chain(long n, const char* pidfile, bool leave) {
  AddLine(pidfile, getpid());
  const pid_t first = getpid();
  for (long level = 1; level < n; ++level) {
    const pid_t child = fork();
    if (child < 0) return 3;
    if (child > 0) break;  // this level waits below; the child goes on building
    setsid();
    AddLine(pidfile, getpid());
  }
  if (getpid() == first && leave) {
    for (int i = 0; i < 3000 && Lines(pidfile) < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
  }
  WaitToBeEnded();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "hold") == 0)
    return Hold(std::atol(argv[2]), argv[3], argc >= 5 && std::strcmp(argv[4], "thread") == 0);
  if (argc >= 4 && std::strcmp(argv[1], "chain") == 0)
    return Chain(std::atol(argv[2]), argv[3], argc >= 5 && std::strcmp(argv[4], "leave") == 0);
  return 2;
}
