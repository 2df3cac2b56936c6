// devscout writes to standard output only, one whole line at a time, flushed at once, so that a reader
// sees every finished line even when the process dies later.
#pragma once

#include <string>
#include <vector>

namespace devscout {

void write_line(const std::string& line);
void write_lines(const std::vector<std::string>& lines);

} // namespace devscout
