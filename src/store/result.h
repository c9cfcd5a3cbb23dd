#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace korrimo {

// Why a data file could not be used: which file, and the system's error
// (kNotAPlainFile for a link or a special file in its place).
struct StoreError {
  QString path;
  int error = 0;
};

// What a store operation gives back: its value, or the error that stopped
// it. The store never ends the program itself; its callers hand an error to
// EndOnStoreError (fatal_error.h).
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}           // NOLINT: a value is a result
  Result(StoreError error) : state_(std::move(error)) {}  // NOLINT: so is an error

  explicit operator bool() const { return state_.index() == 0; }
  // The value; asking for it after an error throws std::bad_variant_access.
  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  T&& operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  const StoreError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, StoreError> state_;
};

// An operation that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(StoreError error) : error_(std::move(error)) {}  // NOLINT: an error is a result

  explicit operator bool() const { return !error_; }
  const StoreError& error() const { return error_.value(); }

 private:
  std::optional<StoreError> error_;
};

}  // namespace korrimo
