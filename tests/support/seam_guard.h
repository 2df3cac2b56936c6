#pragma once
// The framework's test seams (message boxes, unhandled exceptions, sleeping, the system's version
// answers, the executable's path, the window's Open event, repaint and show observers, the popover
// answer, picture opening, the background-task turn) are process-wide: a test that leaves one set
// changes every test after it. A SeamGuard owns all of them for its lifetime.
namespace test_support {

class SeamGuard {
 public:
  // Every seam in its test default: message boxes are swallowed (no test waits for a person), an
  // unhandled exception is a test failure, everything else behaves as in the program.
  SeamGuard();
  // Every seam back to the program's default, whatever the test did or how it left (a failed
  // assertion, an exception). Guards do not nest: the one that goes leaves the program's defaults.
  ~SeamGuard();
  SeamGuard(const SeamGuard&) = delete;
  SeamGuard& operator=(const SeamGuard&) = delete;

  static void PutTestDefaults();
  static void PutProgramDefaults();
};

}  // namespace test_support
