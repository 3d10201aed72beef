/*
 * Validates each call made on the client, stores what it accepts as typed records and writes a
 * readable line for it. Caller values arrive as std::any, are narrowed to EventValue or UserValue
 * by exact type, and are then rendered through Text() and Joined(). A call that breaks a rule goes
 * to Refuse(), which logs it and leaves the other state alone. The session switch has to come
 * before Init(), and user ids, events, revenues and user properties after it.
 */
#include "platform/analytics/AmplitudeClient.h"

#include <cxxabi.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <typeinfo>

namespace Platform::Analytics {
namespace {

// Stream formatting keeps six significant digits, so 4.99 stays "4.99" but 1234567.0 reads
// "1.23457e+06". Only the log text is rounded; the stored record keeps the full value.
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A float as the shortest text that reads back to it, not its widened double.
std::string Number(float value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  // to_chars writes no terminating zero, so the string is built from the range that ends at end.
  return std::string(buffer.data(), end);
}

// any_cast matches the exact type and converts nothing: a 16-bit 3 or a string literal matches no
// branch and comes back as nullopt.
std::optional<AmplitudeClient::EventValue> ToEventValue(const std::any& value) {
  if (const auto* v = std::any_cast<bool>(&value)) return *v;
  if (const auto* v = std::any_cast<std::int32_t>(&value)) return *v;
  if (const auto* v = std::any_cast<std::int64_t>(&value)) return *v;
  if (const auto* v = std::any_cast<float>(&value)) return *v;
  if (const auto* v = std::any_cast<double>(&value)) return *v;
  if (const auto* v = std::any_cast<std::string>(&value)) return *v;
  return std::nullopt;
}

// Accepts either a single T or a vector of T, again only on an exact type match.
template <typename T>
std::optional<AmplitudeClient::UserValue> Typed(const std::any& value) {
  if (const auto* v = std::any_cast<T>(&value)) return *v;
  if (const auto* list = std::any_cast<std::vector<T>>(&value)) return *list;
  return std::nullopt;
}

// The SDK's typed setters, one per type and its list.
std::optional<AmplitudeClient::UserValue> ToUserValue(const std::any& value) {
  // A std::any holds one type, so at most one of these tests can match and their order does not
  // affect the result.
  if (auto v = Typed<bool>(value)) return v;
  if (auto v = Typed<double>(value)) return v;
  if (auto v = Typed<float>(value)) return v;
  if (auto v = Typed<std::int32_t>(value)) return v;
  if (auto v = Typed<std::int64_t>(value)) return v;
  if (auto v = Typed<std::string>(value)) return v;
  return std::nullopt;
}

std::string TypeName(const std::any& value) {
  // An empty std::any reports its type as void, so it gets a word of its own for the refusal text.
  if (!value.has_value()) return "nothing";
  int status = 0;
  // The demangler allocates its result with malloc, hence the free deleter. If it fails, the raw
  // type name is returned instead.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(value.type().name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? readable.get() : value.type().name();
}

template <typename Value>
std::string Joined(const std::vector<std::pair<std::string, Value>>& values) {
  std::string text = "{";
  for (const auto& [key, value] : values) {
    // A length above 1 means something already follows the opening brace, so the first pair gets
    // no separator and an empty list gives "{}".
    if (text.size() > 1) text += ", ";
    text += key + "=" + AmplitudeClient::Text(value);
  }
  return text + "}";
}

}  // namespace

AmplitudeClient& AmplitudeClient::Instance() {
  static AmplitudeClient client;
  return client;
}

std::string AmplitudeClient::Text(const EventValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // Tested before the integers and given words, so true does not print as 1. Strings are
        // quoted below, which keeps the text "3" apart from the number 3.
        if constexpr (std::is_same_v<V, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>)
          return std::to_string(v);
        else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
          return Number(v);
        else
          return "\"" + v + "\"";
      },
      value);
}

std::string AmplitudeClient::Text(const UserValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // std::string has a value_type too, so it is excluded by name or it would print as a list
        // of characters. The explicit EventValue selects the scalar overload; a bare v would
        // convert to both variants and be ambiguous.
        if constexpr (!requires { typename V::value_type; } || std::is_same_v<V, std::string>) {
          return Text(EventValue(v));
        } else {
          std::string text = "[";
          for (const auto& item : v) {
            if (text.size() > 1) text += ", ";
            using Item = typename V::value_type;
            // A vector<bool> is packed and may hand out a proxy instead of a bool; the cast gives
            // EventValue the plain item type.
            text += Text(EventValue(static_cast<Item>(item)));
          }
          return text + "]";
        }
      },
      value);
}

void AmplitudeClient::SetTrackingSessionEvents(bool enabled) {
  // The SDK reads the switch when it initialises; a later change would go unnoticed.
  if (initialized_) return Refuse("SetTrackingSessionEvents", "after Init");
  trackingSessionEvents_ = enabled;
  calls_.push_back(std::string("SetTrackingSessionEvents ") + (enabled ? "true" : "false"));
}

void AmplitudeClient::Init(const std::string& apiKey) {
  if (initialized_) return Refuse("Init", "already initialised");
  // A refused empty key leaves the client uninitialised, so a later Init() with a key can still
  // succeed.
  if (apiKey.empty()) return Refuse("Init", "no API key");
  initialized_ = true;
  apiKey_ = apiKey;
  // Logs a fixed marker in place of the key, because Calls() is meant to be read and printed.
  calls_.emplace_back("Init apiKey=<set>");
}

void AmplitudeClient::SetUserId(const std::string& userId) {
  if (RefuseBeforeInit("SetUserId")) return;
  userId_ = userId;
  calls_.push_back("SetUserId " + userId);
}

void AmplitudeClient::LogEvent(const std::string& eventType, const Values& properties) {
  const std::string call = "LogEvent " + eventType;
  if (RefuseBeforeInit(call)) return;
  if (eventType.empty()) return Refuse(call, "no event type");
  // Built as a local and stored only after every property has passed, so one bad property drops
  // the whole event.
  Event event{eventType, {}};
  for (const auto& [key, value] : properties) {
    auto typed = ToEventValue(value);
    if (!typed) return Refuse(call, "property " + key + " has the unsupported type " + TypeName(value));
    event.properties.emplace_back(key, std::move(*typed));
  }
  // Must run before the next line, which moves the properties out of event.
  calls_.push_back(call + " " + Joined(event.properties));
  events_.push_back(std::move(event));
}

void AmplitudeClient::LogRevenue(const std::string& productId, int quantity, double price) {
  const std::string call = "LogRevenue " + productId;
  if (RefuseBeforeInit(call)) return;
  if (productId.empty()) return Refuse(call, "no product id");
  if (quantity < 1) return Refuse(call, "quantity " + std::to_string(quantity));
  revenues_.push_back({productId, quantity, price});
  calls_.push_back(call + " x" + std::to_string(quantity) + " " + Number(price));
}

// Works all or nothing like LogEvent(): update is stored only when every value converted. An empty
// list is accepted and recorded as an update with no values.
void AmplitudeClient::SetUserProperties(const Values& properties) {
  if (RefuseBeforeInit("SetUserProperties")) return;
  std::vector<std::pair<std::string, UserValue>> update;
  for (const auto& [key, value] : properties) {
    auto typed = ToUserValue(value);
    // Checked before the type, so a nameless property with an unsupported value is refused for its
    // missing name.
    if (key.empty()) return Refuse("SetUserProperties", "a property without a name");
    if (!typed) return Refuse("SetUserProperties", "property " + key + " has the unsupported type " + TypeName(value));
    update.emplace_back(key, std::move(*typed));
  }
  calls_.push_back("SetUserProperties " + Joined(update));
  updates_.push_back(std::move(update));
}

// Assigns a fresh client over this one, so the address stays the same and references obtained from
// Instance() remain valid.
void AmplitudeClient::Reset() { *this = AmplitudeClient(); }

// Returns true when the caller must stop; the refusal has then already been recorded.
bool AmplitudeClient::RefuseBeforeInit(const std::string& call) {
  if (initialized_) return false;
  Refuse(call, "not initialised");
  return true;
}

void AmplitudeClient::Refuse(const std::string& call, const std::string& reason) {
  std::string line = "Refused " + call + ": " + reason;
  // Copies the line here first, because the next statement moves it away.
  calls_.push_back(line);
  refusals_.push_back(std::move(line));
}

}  // namespace Platform::Analytics
