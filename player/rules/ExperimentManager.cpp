/*
 * Collects integers from the received configurations in one map and answers variant questions from
 * it, after overrides, device restrictions and stable experiments have had their say. Init has to
 * come first, since it empties the map, clears both flags and replaces the device restrictions.
 * Both Receive methods store through SetVariants, so for a key sent twice the later integer
 * stands.
 */
#include "player/rules/ExperimentManager.h"

#include "common/DictionaryExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "player/Player.h"
#include "player/commands/LogExperimentStateCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentNames.h"
#include "player/rules/StableExperiments.h"
#include "schema/game/events/ViewEvents.h"

namespace Vevidu::Game {

// Instrumentation loaded before this call is lost with the old restrictions object. The new one
// starts with unknown device facts, so no limit applies until facts are passed through
// DeviceRestrictions.
void ExperimentManager::Init(Player& player) {
  player_ = &player;
  variants_.clear();
  remoteConfigLoaded_ = false;
  kestrowConfigLoaded_ = false;
  deviceRestrictions_ = ExperimentDeviceRestrictions();
  deviceRestrictions_.Init();
}

void ExperimentManager::LoadInstrumentationConfiguration(const std::string& rawInstrumentationConfig) {
  deviceRestrictions_.LoadInstrumentationConfiguration(rawInstrumentationConfig);
}

void ExperimentManager::SetVariants(const Configuration& variants) {
  for (const auto& [key, text] : variants) {
    // A text that parses gives the same number whatever the default; one that
    // does not gives back each default, so two reads tell the cases apart.
    const std::int32_t value = Common::DictionaryExtensions::SafeGetInt(variants, key, 0);
    // "3" reads as 3 both times and is stored; "abc" reads as 0, then 1, and is skipped, leaving
    // an earlier number for that key in place.
    if (value == Common::DictionaryExtensions::SafeGetInt(variants, key, 1)) variants_[key] = value;
  }
}

void ExperimentManager::ReceiveKestrowConfig(const Configuration& loadedConfiguration) {
  SetVariants(loadedConfiguration);
  kestrowConfigLoaded_ = true;
}

void ExperimentManager::ReceiveRemoteConfig(const Configuration& loadedConfiguration) {
  SetVariants(loadedConfiguration);
  std::map<std::string, std::int32_t> state;
  // Runs after SetVariants so that the snapshot includes the new numbers. Overrides are allowed,
  // so it records what the player really gets, with 0 for a key that has no answer.
  for (const std::string& name : GetAllExperimentNames()) state[name] = GetVariant(name, 0, true);
  // Nobody observes the result: the snapshot only travels with the save.
  game::Enqueue(ServiceLocator::SimulationManager(), LogExperimentStateCommand::Create(state));
  // Set before the event is raised, so a listener that asks RemoteConfigLoaded gets true.
  remoteConfigLoaded_ = true;
  if (auto* bus = ServiceLocator::ViewEvents()) game::RaiseRemoteConfigUpdatedViewEvent(bus);
}

std::int32_t ExperimentManager::GetVariant(const std::string& experimentName, std::int32_t defaultVal,
                                           bool allowOverrides) {
  if (allowOverrides && kestrowConfigLoaded_) {
    if (const Player* current = GameState::Player()) {
      const auto& overrides = current->Record().experiment_overrides();
      const auto found = overrides.find(experimentName);
      if (found != overrides.end()) return found->second;
    }
  }
  // Gives 0 whatever default the caller passed, and comes after the overrides, so an override can
  // still turn on an experiment the device is restricted from.
  if (IsExperimentDisabledByDeviceRestriction(experimentName)) return 0;
  if (StableExperiments::HasExperiment(experimentName)) return StableExperiments::GetExperimentVariant(experimentName);
  const auto received = variants_.find(experimentName);
  return received != variants_.end() ? received->second : defaultVal;
}

std::vector<std::string> ExperimentManager::GetAllExperimentNames() {
  std::vector<std::string> names;
  for (const std::string_view name : ExperimentNames::All) {
    // An entry of `All` left unfilled is an empty view; skipping it keeps a blank key out of the
    // recorded state.
    if (!name.empty()) names.emplace_back(name);
  }
  return names;
}

bool ExperimentManager::IsExperimentDisabledByDeviceRestriction(const std::string& experimentName) {
  return deviceRestrictions_.IsExperimentDisabledByDeviceRestriction(experimentName);
}

}  // namespace Vevidu::Game
