/*
 * Writes each line's bytes with fwrite, so embedded NULs pass through too, then a line feed and a
 * flush.
 */
#include "output.hpp"

#include <cstdio>

namespace devscout {

void write_line(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void write_lines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        write_line(line);
}

} // namespace devscout
