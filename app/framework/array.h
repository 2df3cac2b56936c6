#pragma once
// The framework's one-dimensional array: indexes 0..UBound, every access checked.
#include <cstdint>
#include <string>
#include <vector>

#include "exceptions.h"

namespace fw {

template <class T>
class Array {
 public:
  // An array with upper bound `ubound` (-1: empty), elements default-initialised.
  explicit Array(std::int64_t ubound = -1) : v_(ubound < 0 ? 0 : static_cast<std::size_t>(ubound + 1)) {}
  explicit Array(std::vector<T> v) : v_(std::move(v)) {}

  std::int64_t UBound() const noexcept { return static_cast<std::int64_t>(v_.size()) - 1; }

  T& operator()(std::int64_t i) { return v_[Check(i)]; }
  const T& operator()(std::int64_t i) const { return v_[Check(i)]; }

  void Append(T value) { v_.push_back(std::move(value)); }
  const std::vector<T>& items() const noexcept { return v_; }

 private:
  std::size_t Check(std::int64_t i) const {
    if (i < 0 || i > UBound()) throw OutOfBoundsException();
    return static_cast<std::size_t>(i);
  }
  std::vector<T> v_;
};

using StringArray = Array<std::string>;

}  // namespace fw
