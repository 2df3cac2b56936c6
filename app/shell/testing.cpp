/*
 * Tears down in this order: the windows, the application object, the program-wide objects, and
 * finally the pending quit.
 */
#include "shell/testing.h"

#include "application.h"
#include "runtime.h"
#include "shell/startup.h"
#include "window.h"

void ResetProgramForTest() {
  fw::CloseAllWindowsForTeardown();
  fw::RuntimeRegisterAppObject(nullptr);
  RunFinalisers();
  fw::ResetQuitForTest();
}
