#pragma once
// A checked object reference: it may hold no object (Nil), and using it then raises
// NilObjectException instead of crashing. Owning references share the object; borrowed ones point at
// objects that a parent owns (widgets owned by their window).
#include <cstddef>
#include <memory>
#include <utility>

#include "exceptions.h"

namespace fw {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
  template <class U>
  Ref(const Ref<U>& other) : p_(other.shared()) {}

  static Ref Borrow(T* p) { return Ref(std::shared_ptr<T>(std::shared_ptr<void>(), p)); }
  template <class... Args>
  static Ref Make(Args&&... args) {
    return Ref(std::make_shared<T>(std::forward<Args>(args)...));
  }

  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }
  T& Get() const {
    if (!p_) throw NilObjectException();
    return *p_;
  }
  T* get() const noexcept { return p_.get(); }
  bool IsNil() const noexcept { return p_ == nullptr; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  const std::shared_ptr<T>& shared() const noexcept { return p_; }

  // The framework's cast: Nil when the object is not of the class.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(std::dynamic_pointer_cast<U>(p_));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.p_.get() == b.p_.get(); }

 private:
  std::shared_ptr<T> p_;
};

}  // namespace fw
