/*
 * Splits incoming bytes between a head, filled until its byte or line limit, and a tail that grows
 * and is cut to its last tail_limit_ bytes in bulk. Text joins the two with a notice that counts
 * every dropped byte.
 */
#include "bounded_output.h"

#include <algorithm>
#include <cstring>

namespace fw {

void BoundedOutput::Append(const char* data, std::size_t size) {
  if (!head_full_) {
    // The head takes only what fits. The scan stops at the newline that reaches the line limit,
    // and take ends just past it. For example, with line limit 2 and "a\nb\nc", take becomes 4 and
    // "c" goes to the tail.
    std::size_t take = std::min(size, head_limit_ - head_.size());
    for (const char* p = data; p < data + take;) {
      const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(data + take - p));
      if (lf == nullptr) break;
      p = static_cast<const char*>(lf) + 1;
      if (++head_lines_ == head_line_limit_) {
        take = static_cast<std::size_t>(p - data);
        head_full_ = true;
      }
    }
    head_.append(data, take);
    // Also closes the head when its byte budget is met exactly, so later appends skip the scan.
    if (head_.size() == head_limit_) head_full_ = true;
    data += take;
    size -= take;
  }
  if (size == 0) return;
  tail_.append(data, size);
  // Trimming only once twice the budget has gathered keeps the cost per byte constant.
  if (tail_.size() > 2 * tail_limit_ + 65536) {
    const std::size_t excess = tail_.size() - tail_limit_;
    tail_.erase(0, excess);
    dropped_ += excess;
  }
}

void BoundedOutput::Clear() {
  head_.clear();
  tail_.clear();
  head_lines_ = 0;
  head_full_ = false;
  head_.shrink_to_fit();
  tail_.shrink_to_fit();
  dropped_ = 0;
}

std::string BoundedOutput::CutNotice(std::uint64_t dropped) {
  return "\n[Corvane: " + std::to_string(dropped) + " bytes of this output were left out here]\n";
}

std::string BoundedOutput::Text() const {
  const std::size_t keep = std::min(tail_.size(), tail_limit_);
  // Counts both the bytes already erased and the tail's surplus that has not yet been trimmed.
  const std::uint64_t dropped = dropped_ + (tail_.size() - keep);
  if (dropped == 0) return head_ + tail_;
  return head_ + CutNotice(dropped) + tail_.substr(tail_.size() - keep);
}

}  // namespace fw
