/*
 * Answers the game's analytics posts and keeps the accepted ones for tests. Handle checks path,
 * method, action and body in that order, and the first check that fails decides the answer, so a
 * body is parsed only for a known action. Tokens are masked before the post is stored, and a mutex
 * guards the list between Handle and Arrivals, which hands out a copy.
 */
#include "tools/localservices/AnalyticsRoute.h"

#include <array>
#include <utility>

namespace Vevidu::Tools::LocalServices {

namespace {

constexpr std::array<std::string_view, 2> Actions = {"StatsBatch", "AdImpressionMax"};
constexpr std::array<std::string_view, 2> TokenKeys = {"GameSessionToken", "UserSessionToken"};

ServiceReply Refuse(std::string reason) { return {400, "text/plain", std::move(reason)}; }

// The header's keys, in order, with the JSON types they must have.
bool HasHeader(const nlohmann::ordered_json& body) {
  constexpr std::array<std::string_view, 6> keys = {"GameSessionToken", "UserSessionToken", "AppId",
                                                    "DeviceId",         "Platform",         "AppVersion"};
  std::size_t index = 0;
  for (const auto& [key, value] : body.items()) {
    // Whatever follows the six keys belongs to the post itself and is not checked.
    if (index == keys.size()) break;
    if (key != keys[index]) return false;
    if (key == "AppId" ? !value.is_number_integer() : !value.is_string()) return false;
    ++index;
  }
  // A body that runs out of keys early leaves index short and fails: {} stops at 0.
  return index == keys.size();
}

}  // namespace

std::optional<ServiceReply> AnalyticsRoute::Handle(const ServiceRequest& request) {
  if (request.Path != Path) return std::nullopt;
  if (request.Method != "POST") return Refuse("Analytics takes POST");
  const std::string action = request.QueryValue("Action");
  bool known = false;
  for (const auto name : Actions) known = known || action == name;
  if (!known) return Refuse("Unknown analytics action");
  // The ordered type keeps the keys as sent, which the header check needs. Without exceptions, bad
  // JSON comes back as a discarded value.
  auto body = nlohmann::ordered_json::parse(request.Body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return Refuse("The body is not a JSON object");
  if (!HasHeader(body)) return Refuse("The body does not start with the header keys");
  for (const auto key : TokenKeys) {
    auto& token = body[std::string(key)];
    // HasHeader has already shown that both tokens are present and are strings, so get cannot
    // throw here.
    if (!token.get<std::string>().empty()) token = MaskedToken;
  }
  {
    const std::scoped_lock lock(mutex_);
    arrivals_.push_back({action, std::move(body)});
  }
  return ServiceReply{200, "application/json", R"({"Successful":true,"ErrorCode":0})"};
}

std::vector<AnalyticsRoute::Arrival> AnalyticsRoute::Arrivals() const {
  const std::scoped_lock lock(mutex_);
  return arrivals_;
}

}  // namespace Vevidu::Tools::LocalServices
