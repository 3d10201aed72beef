/*
 * Tells a full disk from other failures and turns exceptions into text for logs. Both work from
 * the exception's dynamic type: IsHDFull picks its test by it, and TypeName demangles it for
 * FullText to put before the message.
 */
#include "common/ExceptionUtils.h"

#include <cxxabi.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <typeinfo>

#include "common/IOException.h"

namespace Vevidu::Common {

namespace {

// Upper-cases ASCII letters by hand, so the result does not depend on the locale.
bool MentionsDiskFull(const char* message) {
  std::string upper(message);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper.find("DISK FULL") != std::string::npos;
}

}  // namespace

bool ExceptionUtils::IsHDFull(const std::exception& exception) {
  if (const auto* system = dynamic_cast<const std::system_error*>(&exception)) {
    // On this platform both categories carry errno values.
    const std::error_code& code = system->code();
    const bool errnoValue = code.category() == std::generic_category() || code.category() == std::system_category();
    const bool noSpace = errnoValue && (code.value() == ENOSPC || code.value() == EDQUOT);
    return noSpace || MentionsDiskFull(system->what());
  }
  // Other types do not count, even if their message speaks of a full disk.
  if (dynamic_cast<const IOException*>(&exception)) return MentionsDiskFull(exception.what());
  return false;
}

std::string ExceptionUtils::TypeName(const std::exception& exception) {
  const char* mangled = typeid(exception).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  // __cxa_demangle allocates with malloc and leaves freeing to the caller; name already holds its
  // own copy.
  std::free(demangled);
  return name;
}

std::string ExceptionUtils::FullText(const std::exception& exception) {
  return TypeName(exception) + ": " + exception.what();
}

}  // namespace Vevidu::Common
