// Reads arbitrary text as the league block of the initial reply. Nothing may
// fault; a block that parses has a running season clock, a ladder of tiers
// that each have a place, and scoring actions that each earn points.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/leagues/LeagueConfiguration.h"

using Vevidu::Services::Social::LeagueConfiguration;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
  if (!object.is_object()) return 0;
  LeagueConfiguration configuration;
  if (!configuration.BaseParse(object)) return 0;
  if (configuration.RecurSeconds <= 0 || configuration.RecurBaseTime <= 0) std::abort();
  if (configuration.Tiers.empty() || configuration.ScoringActions.empty()) std::abort();
  for (const auto& tier : configuration.Tiers) {
    if (tier.Id.empty() || tier.TotalSize() < 1 || !tier.RewardStructure) std::abort();
  }
  for (const auto& action : configuration.ScoringActions) {
    if (action.ScoringName.empty() || action.ScoringAmount <= 0) std::abort();
  }
  const Vevidu::Common::JsonValue written = configuration.ToJsonDictionary();
  if (written["Tiers"].size() != configuration.Tiers.size()) std::abort();
  return 0;
}
