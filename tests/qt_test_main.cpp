// The main of every test program that needs the window: the framework's runtime (a QApplication on the
// offscreen platform) around the tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "msgbox.h"
#include "runtime.h"
#include "shell/testing.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Also when the test list is read, which happens without the tests' environment: there is no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  fw::RuntimeInit(argc, argv);
  // No test may wait for a person to dismiss a box.
  fw::SetMsgBoxHandler([](const std::string&) {});
  fw::SetUnhandledExceptionHandler(
      [](const std::string& cls, const std::string& what) { ADD_FAILURE() << "unhandled " << cls << ": " << what; });
  const int result = RUN_ALL_TESTS();
  ResetProgramForTest();
  fw::RuntimeEnd();
  return result;
}
