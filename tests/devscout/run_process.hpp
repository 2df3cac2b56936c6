// Runs a program the way Corvane does (no terminal, output collected) and keeps what it wrote.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ProcessResult {
    std::string out;
    std::string err;
    int exit_status = -1;          // -1 when the process did not exit normally
    std::string sanitizer_report;  // what AddressSanitizer/UBSan logged, if the program is built with them
};

// Environment entries in `env` are added to (or replace those of) the test's own environment. The
// descriptors in `closed` (0, 1 or 2) are closed in the child before it starts the program.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env = {}, const std::vector<int>& closed = {});
