/*
 * Helpers for tests that start programs, watch processes and use scratch folders. RunProcess forks
 * and execs a program with a computed environment. It reads the child's standard output and error
 * through two pipes with poll until both reach end of file, then reaps the child. Last, it reads
 * and deletes the sanitizer logs from a private temporary folder whose path it wrote into
 * ASAN_OPTIONS and UBSAN_OPTIONS. ProcessAlive reads /proc, TempDir pairs mkdtemp with a recursive
 * removal, and WaitFor polls a predicate.
 */
#include "test_support.h"

#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace test_support {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ProcessAlive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  // A non-positive pid, or a stat file that cannot be read because no such process exists, both
  // count as not alive.
  if (pid <= 0 || !std::getline(stat, line)) return false;
  // The state letter follows the last ')', because the command name inside the parentheses may
  // itself hold ')' or spaces. In "12 (a) b) Z 1", rfind finds the second ')' and line[close + 2]
  // is 'Z'.
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

namespace {

// Sanitizer reports of the child go to files in a folder of their own: a program may send its standard
// error nowhere.
std::string CollectLogs(const std::string& dir) {
  std::string text;
  if (DIR* folder = opendir(dir.c_str())) {
    while (dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      text += ReadFile(dir + "/" + name);
      std::remove((dir + "/" + name).c_str());
    }
    closedir(folder);
  }
  rmdir(dir.c_str());
  return text;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
  ProcessResult result;
  // mkdtemp fills in the XXXXXX in place. If it fails, the result goes back untouched: empty
  // outputs and exitStatus -1.
  std::string logDir = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/test-run-XXXXXX");
  if (mkdtemp(logDir.data()) == nullptr) return result;

  std::map<std::string, std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    if (equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
  }
  // log_path is appended with a ':' separator so that options the caller's environment already
  // holds are kept. This runs before options.env is applied, so a RunOptions entry for
  // ASAN_OPTIONS or UBSAN_OPTIONS replaces the log path too.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    std::string& value = env[name];
    value += (value.empty() ? "" : ":") + std::string("log_path=") + logDir + "/" + name;
  }
  for (const auto& [name, value] : options.env) {
    if (value.empty())
      env.erase(name);
    else
      env[name] = value;
  }
  // envp and argv point into the buffers of envTexts and argTexts. Those vectors are filled
  // completely before any pointer is taken, so no reallocation moves the buffers, and they outlive
  // execve.
  std::vector<std::string> envTexts;
  for (const auto& [name, value] : env) envTexts.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& text : envTexts) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> argTexts{program};
  argTexts.insert(argTexts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : argTexts) argv.push_back(text.data());
  argv.push_back(nullptr);

  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0) return result;
  if (pipe(errPipe) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return result;
  }
  const pid_t child = fork();
  // In the child, all four pipe ends are closed once they are duplicated. Otherwise the child
  // would hold extra copies of the write ends.
  if (child == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    // With errorIntoOutput nothing ever writes errPipe, so the parent reads end of file on it
    // right away.
    dup2(options.errorIntoOutput ? outPipe[1] : errPipe[1], STDERR_FILENO);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    for (int fd : options.closed) close(fd);
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only if execve fails. _exit skips the parent's atexit handlers and stdio buffers
    // that the fork copied.
    _exit(127);
  }
  // The parent must drop its write ends, or its reads would never see end of file.
  close(outPipe[1]);
  close(errPipe[1]);

  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  // Both pipes are drained together, so a child that fills one pipe never blocks while the parent
  // waits on the other.
  for (int open = 2; open > 0;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A closed pipe is marked with fd -1, which poll ignores.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  int status = 0;
  // If fork failed, child is -1 and both write ends are already closed, so the read loop ends at
  // once and exitStatus stays -1.
  while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal also leaves exitStatus at -1.
  if (child > 0 && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  result.sanitizerReport = CollectLogs(logDir);
  return result;
}

TempDir::TempDir(const std::string& prefix) {
  // Always under /tmp; unlike RunProcess, this does not honour TMPDIR.
  std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
  if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last check after the deadline, so a condition that became true during the final sleep
  // still counts, and a zero limit checks once.
  return done();
}

}  // namespace test_support
