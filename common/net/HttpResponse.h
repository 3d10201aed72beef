#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vevidu::Common {

// Query parameters and header fields in the order they are written.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// The outcome of the last attempt of one call of the HTTP worker; it holds
// copies only, nothing of the request it came from.
struct HttpResponse {
  // The body as text; absent when the caller asked for a binary response.
  std::optional<std::string> RawText;
  std::vector<std::uint8_t> Bytes;
  // The HTTP client's error text; absent when the exchange had none.
  std::optional<std::string> Error;
  std::string Url;
  std::uint64_t Length = 0;
  // 0 when no response arrived.
  std::int32_t StatusCode = 0;
  // True for status 200, and for 403 when the caller allowed it.
  bool Success = false;
  // Absent when the client reported none.
  std::optional<HttpFields> ResponseHeaders;

  // "Status - 404,Downloaded Bytes - 12,Headers: Name: value,..." on one line.
  std::string ErrorDetails() const;
  // `RawText` as a log line may hold it (`Readable`); "" when absent.
  std::string ReadableText() const;
  // A reply's body as a log line may hold it: its text, with each byte that is no well-formed UTF-8 or a
  // control character but tabs and line breaks written "\xNN" (a Latin-1 page's accents, a trailing NUL, a
  // character cut at the end); a gzip or binary body, more than a quarter of whose bytes are such, by its size,
  // "<N bytes>".
  static std::string Readable(std::string_view body);
};

}  // namespace Vevidu::Common
