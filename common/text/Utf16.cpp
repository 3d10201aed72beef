/*
 * Converts text between UTF-8 and UTF-16 through ICU in two passes: the first call only measures
 * the output, the second fills a string of that size.
 */
#include "common/text/Utf16.h"

#include <unicode/ustring.h>

#include <limits>
#include <stdexcept>

namespace Vevidu::Common {

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

// ICU takes lengths as int32_t and reads -1 as "NUL-terminated", so an oversized length must be
// refused rather than narrowed.
int32_t CheckedLength(size_t size) {
  if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw std::length_error("Text is too long");
  return static_cast<int32_t>(size);
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
  const int32_t length = CheckedLength(text.size());
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  u_strFromUTF8WithSub(nullptr, 0, &needed, text.data(), length, kReplacement, nullptr, &status);
  std::u16string result(static_cast<size_t>(needed), u'\0');
  // Measuring non-empty output leaves a buffer overflow error in status, and ICU calls do nothing
  // when handed a failure, so it must be cleared before the second pass.
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(result.data(), needed, &needed, text.data(), length, kReplacement, nullptr, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) throw std::runtime_error(u_errorName(status));
  return result;
}

std::string Utf16::ToUtf8(std::u16string_view text) {
  const int32_t length = CheckedLength(text.size());
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  // The unit count is no guide to the byte count: U+20AC is one unit but three bytes.
  u_strToUTF8WithSub(nullptr, 0, &needed, text.data(), length, kReplacement, nullptr, &status);
  std::string result(static_cast<size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(result.data(), needed, &needed, text.data(), length, kReplacement, nullptr, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) throw std::runtime_error(u_errorName(status));
  return result;
}

}  // namespace Vevidu::Common
