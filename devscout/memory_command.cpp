// The machine's memory command. It is a unit of its own because the test build of devscout links another
// (tests/devscout/fake/memory_command.cpp), so that scenarios choose the figure.
#include "memory_probe.hpp"

namespace devscout {

#if defined(__APPLE__)

const char* memory_command()
{
    return "sysctl hw.memsize";
}

#else

std::string meminfo_memory_command(const std::string& meminfo)
{
    // MemTotal is the memory the kernel manages, the same figure as physical pages times page size. Shell
    // built-ins alone read it, so the probe starts one process, the shell itself.
    return "exec 2>/dev/null; while read -r name kb rest; do if [ \"$name\" = MemTotal: ]; then "
           "echo \"hw.memsize: $((kb * 1024))\"; break; fi; done < '" +
        meminfo + "'";
}

const char* memory_command()
{
    static const std::string command = meminfo_memory_command("/proc/meminfo");
    return command.c_str();
}

#endif

} // namespace devscout
