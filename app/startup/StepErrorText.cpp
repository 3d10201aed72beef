/*
 * Turns a stored exception into a short message and a fuller log text, rethrowing it to reach its
 * type.
 */
#include "app/startup/StepErrorText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Vevidu::Game {

namespace {

// __cxa_demangle allocates with malloc, hence free as the deleter; if it fails, the raw type name
// is used.
std::string TypeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 && text != nullptr ? std::string(text.get()) : std::string(type.name());
}

}  // namespace

// The fault must not be null. A std::runtime_error holding "x" gives "x" and "std::runtime_error:
// x".
StepErrorText DescribeStepError(const std::exception_ptr& fault) {
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& error) {
    return {error.what(), TypeName(typeid(error)) + ": " + error.what()};
  } catch (...) {
    return {"unknown error", "unknown error"};
  }
}

}  // namespace Vevidu::Game
