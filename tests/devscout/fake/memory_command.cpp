// The test build's memory command: the scenario's "memory <bytes>" line (8 GiB without one), printed in the
// machine command's form, so that the report's memory lines still come through the pipe and its parse.
#include "memory_probe.hpp"

namespace devscout {

const char* memory_command()
{
    return "exec 2>/dev/null; bytes=8589934592; while read -r key value; do "
           "if [ \"$key\" = memory ]; then bytes=$value; fi; done < \"$DEVSCOUT_FAKE_SCENARIO\"; "
           "echo \"hw.memsize: $bytes\"";
}

} // namespace devscout
