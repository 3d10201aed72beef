#pragma once

#include <stdexcept>
#include <string>

namespace Vevidu::Common {

// A call was given an argument it cannot take. The message stays as the caller
// wrote it; the parameter's name travels beside it.
class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& message, std::string paramName = {})
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}

  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// An argument, or a value computed from it, lies outside the range a type can hold.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

// An arithmetic result does not fit its type (a time span past its limits).
class OverflowException : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// A text does not have the form a parser expects.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Vevidu::Common
