#pragma once
// What several test programs need: reading a file whole, telling whether a process still runs, and
// running a program as a child with its output collected (no terminal, as Corvane runs its tools).
#include <sys/types.h>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test_support {

// Looks at `done` every few milliseconds until it holds or `limit` has passed; whether it held. A bound
// that keeps a test from hanging, not a measure of time.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit);

// A new folder under /tmp ("/tmp/<prefix>-XXXXXX"), removed with all it holds when the object goes,
// however the test ends. Path() is empty when it could not be made.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "corvane-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The file's bytes; the empty text when it cannot be read.
std::string ReadFile(const std::string& path);

// The process exists and is no zombie waiting for its parent.
bool ProcessAlive(pid_t pid);

struct ProcessResult {
  std::string out;              // standard output (and standard error, with errorIntoOutput)
  std::string err;              // standard error
  int exitStatus = -1;          // -1 when the process did not exit normally
  std::string sanitizerReport;  // what AddressSanitizer/UBSan logged, when the program is built with them
};

struct RunOptions {
  // Set for the child only; an entry with an empty value removes the variable.
  std::map<std::string, std::string> env;
  // Descriptors (0, 1 or 2) closed in the child before the program starts.
  std::vector<int> closed;
  // Standard error goes into `out`, interleaved as a command shell would hand both to its caller.
  bool errorIntoOutput = false;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const RunOptions& options = {});

}  // namespace test_support
