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

// A file could not be opened, read, created or written. Code is the
// system's error number (errno) when the system gave one, else 0: a cause
// is recognised by it, whatever language the message is in.
class EInOutError : public Exception {
public:
  explicit EInOutError(const std::string& Message, int Code = 0) : Exception(Message), FCode(Code) {}
  int Code() const { return FCode; }

private:
  int FCode;
};

// Raised on a failed bounds check; What names the operation or array.
[[noreturn]] void RaiseRangeError(const char* What);

} // namespace kreslio
