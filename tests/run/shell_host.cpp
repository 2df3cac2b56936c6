// A whole program around one fw::Shell, for the tests that need a process of its own: one started from
// a terminal, or one ended by a signal while its tool runs. It uses no toolkit, so it may be started from
// any test.
//
//   shell_host 0 COMMAND   runs COMMAND and waits for it, prints "result=[<its output>]" and exits 0
//   shell_host 1 COMMAND   starts COMMAND, prints "started", and waits to be ended (at most a minute)
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "commandshell.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "0") != 0 && std::strcmp(argv[1], "1") != 0)) return 2;
  fw::Shell shell;
  shell.SetMode(argv[1][0] - '0');
  shell.Execute(argv[2]);
  if (shell.Mode() == 0) {
    std::printf("result=[%s]\n", shell.Result().c_str());
    return 0;
  }
  std::printf("started\n");
  std::fflush(stdout);
  alarm(60);
  for (;;) pause();
}
