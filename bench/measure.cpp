// Runs a program several times with its output discarded and prints the median wall time, the largest
// resident set any run reached and the median processor time (user + system, which a busy machine
// disturbs less than wall time): "median_ms=<ms> peak_kb=<KiB> cpu_ms=<ms>".
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: measure <runs> <program> [arguments...]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> wall_ms;
  std::vector<double> cpu_ms;
  long peak_kb = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      const int null_device = ::open("/dev/null", O_WRONLY);
      ::dup2(null_device, STDOUT_FILENO);
      ::dup2(null_device, STDERR_FILENO);
      ::execv(argv[2], argv + 2);
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
      std::fprintf(stderr, "measure: %s did not run\n", argv[2]);
      return 1;
    }
    wall_ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    cpu_ms.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
  }
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  };
  std::printf("median_ms=%.1f peak_kb=%ld cpu_ms=%.1f\n", median(wall_ms), peak_kb, median(cpu_ms));
  return 0;
}
