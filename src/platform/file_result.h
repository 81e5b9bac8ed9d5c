#pragma once
// The value an operation yields, or why it failed: what the file layer's
// operations that yield something return (those that yield nothing return a
// plain std::error_code, empty when done).
#include <optional>
#include <system_error>
#include <utility>

namespace velkaro {

template <class T>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : value_(std::move(value)) {}
  // error must be set: a result holds a value or a reason, never neither.
  FileResult(std::error_code error) : error_(error) {}

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }
  // Empty when there is a value.
  std::error_code error() const { return error_; }

 private:
  std::optional<T> value_;
  std::error_code error_;
};

}  // namespace velkaro
