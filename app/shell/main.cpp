// Corvane: sets up the framework with the process arguments, starts the program, and returns the exit
// code the program quit with.
#include "runtime.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  fw::RuntimeInit(argc, argv);
  Main();
  RunFinalisers();
  return fw::RuntimeEnd();
}
