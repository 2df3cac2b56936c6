#pragma once
// The framework's runtime exceptions. Handlers do not catch them: they travel to the framework's
// handling of unhandled exceptions, which names the class to the user.
#include <stdexcept>
#include <string>

namespace fw {

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message = {}) : std::runtime_error(message) {}
  virtual const char* ClassName() const noexcept { return "RuntimeException"; }
};

// Use of an object reference that holds no object.
class NilObjectException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* ClassName() const noexcept override { return "NilObjectException"; }
};

// An array index outside 0..UBound.
class OutOfBoundsException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* ClassName() const noexcept override { return "OutOfBoundsException"; }
};

}  // namespace fw
