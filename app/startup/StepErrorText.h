#pragma once

#include <exception>
#include <string>

namespace Vevidu::Game {

// An error a start-up step threw: its message, and the full text the error
// log writes (the error's type and message).
struct StepErrorText {
  std::string Message;
  std::string FullText;
};

StepErrorText DescribeStepError(const std::exception_ptr& fault);

}  // namespace Vevidu::Game
