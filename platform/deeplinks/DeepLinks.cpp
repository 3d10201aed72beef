/*
 * Turns a link's query into decoded parameters and passes parameters on to subscribers through a
 * signal. Deliver raises the signal at once, while a launch link is held until a Subscribe call
 * schedules it for the next frame. Parse stands apart and touches no state.
 */
#include "platform/deeplinks/DeepLinks.h"

#include <cctype>
#include <memory>
#include <utility>

#include "engine/core/Dispatcher.h"

namespace Platform::DeepLinks {
namespace {

int HexValue(char c) {
  // Returns -1 for a non-hex character, which lets Decode test both digits before using them.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "+" is a space in a query; a broken escape is kept as written.
std::string Decode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      decoded += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, 'A'; the two digits are then skipped.
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += c;
    }
  }
  return decoded;
}

// Only the link's side is lowered, so Scheme itself must stay in lower case.
bool StartsWithScheme(std::string_view link) {
  if (link.size() < DeepLinks::Scheme.size()) return false;
  for (std::size_t i = 0; i < DeepLinks::Scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(link[i])) != DeepLinks::Scheme[i]) return false;
  return true;
}

}  // namespace

DeepLinks& DeepLinks::Main() {
  static DeepLinks links;
  return links;
}

std::optional<LinkParameters> DeepLinks::Parse(std::string_view link) {
  if (!StartsWithScheme(link)) return std::nullopt;
  LinkParameters parameters;
  const auto question = link.find('?');
  // A matching link without a query yields an empty map, distinct from the nullopt for a foreign
  // scheme.
  if (question == std::string_view::npos) return parameters;
  std::string_view query = link.substr(question + 1);
  if (const auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of its key or
    // value. "a=1&a=2&b&=x" gives a = "1" and b = "", and the pair without a key is skipped.
    const std::string key = Decode(pair.substr(0, equals));
    if (key.empty()) continue;
    // The first of a repeated key holds, as the platform's query lookup gives it.
    parameters.emplace(key, equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1)));
  }
  return parameters;
}

Engine::Subscription DeepLinks::Subscribe(std::function<void(const LinkParameters&)> handler) {
  ++listeners_;
  auto inner = std::make_shared<Engine::Subscription>(linkActivated_.Subscribe(std::move(handler)));
  if (launchLink_) {
    // Waiting a frame lets Subscribe return before the handler sees the link.
    Engine::Dispatcher::Main().RunNextFrame([this, link = std::move(*launchLink_)] { Deliver(link); });
    // A moved-from optional still holds a value, so without the reset the next subscriber would
    // schedule the link again.
    launchLink_.reset();
  }
  // The callback shares ownership of the inner subscription, keeping it alive until the count and
  // the handler are released together.
  return Engine::Subscription([this, inner] {
    --listeners_;
    inner->Reset();
  });
}

// Replaces a link still waiting, and raises nothing for existing listeners: only a later Subscribe
// schedules it.
void DeepLinks::SetLaunchLink(LinkParameters parameters) { launchLink_ = std::move(parameters); }

void DeepLinks::Deliver(const LinkParameters& parameters) { linkActivated_.Raise(parameters); }

}  // namespace Platform::DeepLinks
