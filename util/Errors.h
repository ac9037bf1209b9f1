#pragma once

#include <stdexcept>
#include <string>

namespace kreslio {

// The base of every error the system raises on purpose.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
};

// An index or value outside its range: a programming error, never user input.
class ERangeError : public Exception {
public:
  explicit ERangeError(const std::string& Message) : Exception(Message) {}
};

// A file could not be opened, read, created or written.
class EInOutError : public Exception {
public:
  explicit EInOutError(const std::string& Message) : Exception(Message) {}
};

// Raised on a failed bounds check; What names the operation or array.
[[noreturn]] void RaiseRangeError(const char* What);

} // namespace kreslio
