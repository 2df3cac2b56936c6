#pragma once
// Runs a built tool as a child process, collecting standard output and standard error together the way
// a command shell hands them to its caller.
#include <map>
#include <string>
#include <vector>

namespace tools_test {

struct ToolRun {
  int exitCode = -1;  // -1 when the tool did not end normally
  std::string output;
};

// `environment` entries are set (or, with an empty value, removed) for the child only.
ToolRun RunTool(const std::string& path, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& environment = {});

}  // namespace tools_test
