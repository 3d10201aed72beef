// Reads arbitrary text as a catalogue entry: an event with its configuration,
// rulesets, scope, journey generation text and reward tiers. Nothing may
// fault; what parses holds only well-formed parts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventInstance.h"

using Vevidu::Services::Social::EventInstance;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Runs on the first input only; later inputs find the static already set.
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue object;
  try {
    object = Vevidu::Common::Json::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  // Valid JSON such as 5 or [] stops here, so Parse sees objects only.
  if (!object.is_object()) return 0;
  EventInstance instance;
  if (!instance.Parse(object, nullptr)) return 0;
  // Dereferenced without a null test: a successful Parse must have set Configuration.
  const auto& configuration = *instance.Configuration;
  // An id of 0 is accepted; -1 aborts.
  if (instance.UniqueId < 0 || instance.TemplateName.empty()) std::abort();
  if (configuration.Registration.RegistrationActions.empty() || configuration.Scoring.ScoringActions.empty()) {
    std::abort();
  }
  if (configuration.Scoring.PrimaryScoreName.empty()) std::abort();
  // Checked one way only: a journey scope needs its Journey, while other scopes may hold one or
  // not.
  if (configuration.Scope.IsJourney() && configuration.Scope.Journey == nullptr) std::abort();
  const auto& tiers = configuration.Rewards.PrizeTiers;
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    // Tier numbers must equal their positions, counted from 0. Three tiers are 0, 1, 2; a list of
    // 0, 2 aborts at index 1, as would a duplicate.
    if (tiers[i].TierNum != static_cast<std::int32_t>(i) || tiers[i].ThresholdType < 0) std::abort();
  }
  (void)configuration.Rewards.ToJsonDictionary();
  (void)configuration.Rewards.GetRewardForPosition(0);
  (void)instance.ScoreboardName();
  (void)instance.HasStarted();
  return 0;
}
