#pragma once
// A command's output kept within a fixed budget: its start and its end. What falls between them is
// dropped (and counted) as it arrives, so a tool that prints without end costs a bounded amount of
// memory, and the reader can go on draining the pipe so that the tool never blocks on it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fw {

class BoundedOutput {
 public:
  // Keeps the first `head` bytes, but no more than `headLines` lines of them, and the last `tail`
  // bytes. Lines count as well as bytes: each costs the log far more than its bytes do.
  BoundedOutput(std::size_t head, std::size_t headLines, std::size_t tail)
      : head_limit_(head), head_line_limit_(headLines), tail_limit_(tail) {}

  void Append(const char* data, std::size_t size);
  void Clear();

  // Everything that came when nothing was dropped. Otherwise the start, a line that says how many bytes
  // were left out, and the end.
  std::string Text() const;
  std::uint64_t Dropped() const noexcept { return dropped_; }

  // The line that stands where output was left out.
  static std::string CutNotice(std::uint64_t dropped);

 private:
  std::size_t head_limit_, head_line_limit_, tail_limit_;
  std::string head_;
  std::size_t head_lines_ = 0;
  bool head_full_ = false;
  std::string tail_;  // what came after the head; trimmed to the last tail_limit_ bytes now and then
  std::uint64_t dropped_ = 0;
};

}  // namespace fw
