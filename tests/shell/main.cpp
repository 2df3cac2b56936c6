#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "msgbox.h"
#include "runtime.h"
#include "shell/testing.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The tests never need a display (test discovery runs them without the test's environment).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  fw::RuntimeInit(argc, argv);
  // No test may wait for a person to dismiss a box.
  fw::SetMsgBoxHandler([](const std::string&) {});
  fw::SetUnhandledExceptionHandler([](const std::string& cls, const std::string& what) {
    ADD_FAILURE() << "unhandled " << cls << ": " << what;
  });
  const int result = RUN_ALL_TESTS();
  ResetProgramForTest();
  fw::RuntimeEnd();
  return result;
}
