#include "common/net/HttpResponse.h"

#include <array>
#include <cstdio>

namespace Vevidu::Common {

namespace {

// The length of the well-formed UTF-8 sequence at `at` that is no control character but a tab or a line break;
// 0 for a byte that is no such start (a lone or misplaced byte, an overlong form, a surrogate, a control).
std::size_t ReadableSequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return (lead >= 0x20 && lead != 0x7F) || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
  std::size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07U;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xC0U) != 0x80) return 0;
    code = (code << 6U) | (byte(i) & 0x3FU);
  }
  constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
  const bool overlong = code < kLeast[length];
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

// A gzip body opens with its format's mark, whatever follows.
bool Gzipped(std::string_view body) { return body.size() >= 2 && body[0] == '\x1f' && body[1] == '\x8b'; }

// Text with a few bad bytes (a Latin-1 page's accents, a trailing NUL, a character cut at the end) keeps far
// fewer of them than this share; a binary or compressed body, whose bytes fall anywhere, far more.
constexpr std::size_t kBinaryOneByteIn = 4;

}  // namespace

std::string HttpResponse::ErrorDetails() const {
  std::string details = "Status - " + std::to_string(StatusCode) + ",";
  details += "Downloaded Bytes - " + std::to_string(Length) + ",";
  details += "Headers: ";
  if (ResponseHeaders) {
    for (const auto& [name, value] : *ResponseHeaders) details += name + ": " + value + ",";
  }
  return details;
}

std::string HttpResponse::ReadableText() const { return RawText ? Readable(*RawText) : std::string(); }

std::string HttpResponse::Readable(std::string_view body) {
  const auto size = [&body] { return "<" + std::to_string(body.size()) + " bytes>"; };
  if (Gzipped(body)) return size();
  std::string readable;
  readable.reserve(body.size());
  std::size_t bad = 0;
  for (std::size_t at = 0; at < body.size();) {
    if (const std::size_t length = ReadableSequenceAt(body, at); length > 0) {
      readable.append(body.substr(at, length));
      at += length;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(body[at]));
    readable += escaped;
    ++bad;
    ++at;
  }
  if (bad * kBinaryOneByteIn > body.size()) return size();
  return readable;
}

}  // namespace Vevidu::Common
