#include "common/net/HttpResponse.h"

#include <algorithm>

#include "common/text/Utf16.h"

namespace Vevidu::Common {

namespace {

bool ReadsAsText(std::string_view text) {
  const bool controls = std::ranges::any_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F;
  });
  // Ill-formed UTF-8 comes back from UTF-16 with U+FFFD in its place.
  return !controls && Utf16::ToUtf8(Utf16::FromUtf8(text)) == text;
}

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
  return ReadsAsText(body) ? std::string(body) : "<" + std::to_string(body.size()) + " bytes>";
}

}  // namespace Vevidu::Common
