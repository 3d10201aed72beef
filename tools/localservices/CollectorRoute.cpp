/*
 * Takes URL-encoded log posts and keeps them in memory. Handle splits the path, refuses methods
 * other than POST, decodes the body and appends it with its tag to a list, and Arrivals returns a
 * copy of that list. One mutex guards the list; splitting and decoding touch no shared state.
 */
#include "tools/localservices/CollectorRoute.h"

#include <cctype>

namespace Vevidu::Tools::LocalServices {

namespace {

struct InputPath {
  std::string Token;
  std::string Tag;
};

// "/inputs/<token>/tag/<tag>/" split; none for any other form.
std::optional<InputPath> SplitInputPath(std::string_view path) {
  if (!path.starts_with(CollectorRoute::Prefix)) return std::nullopt;
  path.remove_prefix(CollectorRoute::Prefix.size());
  const auto slash = path.find('/');
  if (slash == std::string_view::npos || slash == 0) return std::nullopt;
  InputPath result{std::string(path.substr(0, slash)), {}};
  // The slash stays in the rest, so "t1/tag/a/" leaves "/tag/a/", which TagPart can match from its
  // start.
  path.remove_prefix(slash);
  constexpr std::string_view TagPart = "/tag/";
  if (!path.starts_with(TagPart) || !path.ends_with('/')) return std::nullopt;
  path.remove_prefix(TagPart.size());
  path.remove_suffix(1);
  if (path.empty() || path.find('/') != std::string_view::npos) return std::nullopt;
  result.Tag = std::string(path);
  return result;
}

// Only for hex digits, which DecodePart checks first: 'F' is lowered to 'f' and gives 5 + 10 = 15.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

std::string DecodePart(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) != 0 &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2])) != 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // Skips both digits, so each character is decoded once: "%2B" gives a '+' that does not
      // become a space.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string CollectorRoute::Arrival::Field(std::string_view key) const {
  for (const auto& [name, value] : Fields)
    if (name == key) return value;
  return {};
}

std::optional<ServiceReply> CollectorRoute::Handle(const ServiceRequest& request) {
  const auto input = SplitInputPath(request.Path);
  if (!input) return std::nullopt;
  // Checked after the path, so another route's path gets none rather than a 405.
  if (request.Method != "POST") return ServiceReply{405, "text/plain", "POST a form"};
  {
    const std::lock_guard lock(mutex_);
    arrivals_.push_back({input->Tag, DecodeForm(request.Body)});
  }
  return ServiceReply{200, "application/json", R"({"response":"ok"})"};
}

std::vector<CollectorRoute::Arrival> CollectorRoute::Arrivals() const {
  const std::lock_guard lock(mutex_);
  return arrivals_;
}

std::string CollectorRoute::RecordedPath(const std::string& path) {
  const auto input = SplitInputPath(path);
  if (!input) return path;
  return std::string(Prefix) + std::string(MaskedToken) + "/tag/" + input->Tag + "/";
}

CollectorRoute::Form CollectorRoute::DecodeForm(std::string_view body) {
  Form form;
  while (!body.empty()) {
    const auto amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    // Split at the first '=' and before decoding, so "a=b=c" gives the value "b=c" and an encoded
    // "%26" or "%3D" cannot break a pair.
    const auto equals = pair.find('=');
    form.emplace_back(DecodePart(pair.substr(0, equals)),
                      equals == std::string_view::npos ? std::string() : DecodePart(pair.substr(equals + 1)));
    // A body ending in '&' adds no last pair, but "a&&b" adds one with an empty name.
    if (amp == std::string_view::npos) break;
    body.remove_prefix(amp + 1);
  }
  return form;
}

}  // namespace Vevidu::Tools::LocalServices
