// Starts a program in the X server of $DISPLAY, waits until its window with the given title is shown,
// lets it work for a while, then closes that window as a window manager does (WM_DELETE_WINDOW) and
// times how long the program takes to end from there. Prints "seconds=<s> status=<exit status or
// signal>" on one line; a program still running after 30 s is killed and reported as such.
//   close_timer <delay ms> <window title> <program> [arguments...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

Window FindByTitle(Display* d, const std::string& title) {
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int n = 0;
  Window found = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &n) == 0) return 0;
  for (unsigned int i = 0; i < n && found == 0; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, children[i], &a) == 0 || a.map_state != IsViewable) continue;
    char* name = nullptr;
    if (XFetchName(d, children[i], &name) != 0 && name != nullptr) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

void SendClose(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: close_timer <delay ms> <window title> <program> [arguments...]\n");
    return 2;
  }
  const int delay_ms = std::atoi(argv[1]);
  const std::string title = argv[2];
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "close_timer: no X server\n");
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[3], argv + 3);
    _exit(127);
  }
  Window w = 0;
  for (int i = 0; i < 3000 && (w = FindByTitle(d, title)) == 0; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "close_timer: the program ended before its window showed\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (w == 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::fprintf(stderr, "close_timer: the window never showed\n");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
  const auto asked = Clock::now();
  SendClose(d, w);
  int status = 0;
  bool ended = false;
  while (Clock::now() - asked < std::chrono::seconds(30)) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::printf("seconds=%.3f status=still-running\n", seconds);
    return 1;
  }
  if (WIFSIGNALED(status)) {
    std::printf("seconds=%.3f status=signal-%d\n", seconds, WTERMSIG(status));
  } else {
    std::printf("seconds=%.3f status=%d\n", seconds, WEXITSTATUS(status));
  }
  XCloseDisplay(d);
  return 0;
}
