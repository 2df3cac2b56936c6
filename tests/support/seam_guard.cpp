/*
 * Puts the framework's process-wide test seams into one of two states, and ties them to a guard
 * object's lifetime. PutProgramDefaults clears every seam back to what the program itself does.
 * PutTestDefaults builds on that by swallowing message boxes and turning an unhandled exception
 * into a gtest failure. The constructor applies the test defaults and the destructor the program
 * defaults, so leaving the scope in any way restores them.
 */
#include "seam_guard.h"

#include <gtest/gtest.h>

#include "folderitem.h"
#include "msgbox.h"
#include "picture.h"
#include "popover.h"
#include "runtime.h"
#include "system.h"
#include "window.h"

namespace test_support {

SeamGuard::SeamGuard() { PutTestDefaults(); }

SeamGuard::~SeamGuard() { PutProgramDefaults(); }

void SeamGuard::PutTestDefaults() {
  // Clearing every seam first means nothing a previous, unguarded test left set survives into the
  // guard's test.
  PutProgramDefaults();
  fw::SetMsgBoxHandler([](const std::string&) {});
  fw::SetUnhandledExceptionHandler(
      [](const std::string& cls, const std::string& what) { ADD_FAILURE() << "unhandled " << cls << ": " << what; });
}

void SeamGuard::PutProgramDefaults() {
  fw::SetMsgBoxHandler(nullptr);
  fw::SetUnhandledExceptionHandler(nullptr);
  fw::SetSleepHandlerForTest(nullptr);
  fw::System::SetVersionAnswersForTest(std::nullopt);
  fw::SetExecutablePathForTest("");
  fw::SetRaiseOpenEventForTest(true);
  fw::SetRefreshObserverForTest(nullptr);
  fw::SetShowObserverForTest(nullptr);
  fw::SetPopoverAnswerForTest(std::nullopt);
  fw::SetPictureOpenObserver(nullptr);
  fw::SetBackgroundTaskObserverForTest(nullptr);
}

}  // namespace test_support
