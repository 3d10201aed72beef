/*
 * Holds configuration values as text in three maps: kestrow_ from the discovery reply, firebase_
 * from the SDK, and merged_, where a discovery value beats an SDK one. Init fills them, and Init
 * or OnPlayerLoaded, whichever comes later, passes them to the player's experiment manager.
 * LoadKestrowExperiments parses the reply's experiments, decides whether the player takes part and
 * writes the chosen treatment's overrides over kestrow_ and merged_. Getters parse the text at
 * each call, so an override shows at the next read.
 */
#include "app/remoteconfig/RemoteConfigurationManager.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "content/requirements/Requirement.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "features/analytics/AnalyticsManager.h"
#include "platform/appplatform/FirebaseRemoteConfig.h"
#include "player/Player.h"
#include "player/commands/RecordExperimentDecisionCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RemoteConfigurationManager"); }

// Experiments are considered when the discovery reply comes, whose moment a seeded run does not fix.
std::mt19937& ProcessRandom() {
  // Created at first use and shared by all managers of the process, so a new manager continues the
  // sequence instead of repeating it.
  static std::mt19937 generator{Engine::Random::SeedFor("experiments")};
  return generator;
}

std::optional<std::int32_t> IntOf(const RemoteConfigurationManager::Configuration& map, const std::string& name) {
  const auto found = map.find(name);
  // A missing name and a text that is no integer look the same to the getters: both yield their
  // default.
  return found != map.end() ? RemoteConfigurationManager::ParseInt(found->second) : std::nullopt;
}

ExperimentManager* ExperimentsOfCurrentPlayer() {
  auto* player = GameState::Player();
  // Null without a player and also when the player's experiments object is of another type;
  // callers then skip the handover.
  return player != nullptr ? dynamic_cast<ExperimentManager*>(player->Experiments()) : nullptr;
}

}  // namespace

RemoteConfigurationManager::RemoteConfigurationManager(
    const Services::Discovery::ProductInitializationResults* discovery,
    Platform::AppPlatform::FirebaseRemoteConfig& sdk)
    : discovery_(discovery), sdk_(sdk) {
  // The roll lies from 0 up to but not including 100, the scale on which it is compared with an
  // experiment's hash rate.
  randomness_.Roll = [] { return std::uniform_real_distribution<double>(0.0, 100.0)(ProcessRandom()); };
  // Both bounds are inclusive, hence total - 1. The total must be at least 1, which
  // AssignTreatment ensures before it calls.
  randomness_.Draw = [](int total) { return std::uniform_int_distribution<int>(0, total - 1)(ProcessRandom()); };
}

// The whole text must be one decimal integer, with surrounding white space and one sign allowed: "
// +12 " gives 12, while "12a", "1.5" and a lone "+" give none.
std::optional<std::int32_t> RemoteConfigurationManager::ParseInt(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n\v\f");
  const std::string trimmed = text.substr(first, last - first + 1);
  std::size_t digits = trimmed[0] == '+' || trimmed[0] == '-' ? 1 : 0;
  if (digits >= trimmed.size() || trimmed.find_first_not_of("0123456789", digits) != std::string::npos)
    return std::nullopt;
  // strtoll sets errno on overflow but never resets it, so an old ERANGE would spoil a good value.
  // A number such as 3000000000 fits long long and is stopped by the 32-bit bounds instead.
  errno = 0;
  const long long value = std::strtoll(trimmed.c_str(), nullptr, 10);
  if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

Engine::Task<bool> RemoteConfigurationManager::Init() {
  // Cleared for the length of the load, so a player who arrives during the waits isn't given a
  // half-filled merged_; the end of Init delivers it.
  hasRemoteConfigLoaded_ = false;
  if (discovery_ != nullptr && discovery_->RemoteConfiguration != nullptr) {
    for (const auto& [key, instance] : *discovery_->RemoteConfiguration) {
      // Empty text means the entry carries an integer, which is stored in its decimal form.
      const std::string value =
          !instance.string_val().empty() ? instance.string_val() : std::to_string(instance.int_val());
      kestrow_[key] = value;
      merged_[key] = value;
    }
    hasKestrowConfigLoaded_ = true;
    // Handed over before the SDK is asked, so a player already loaded needn't wait for the fetch
    // to get the discovery values.
    if (hasPlayerLoaded_) {
      if (auto* experiments = ExperimentsOfCurrentPlayer()) experiments->ReceiveKestrowConfig(kestrow_);
    }
  }
  co_await sdk_.FetchAsync(std::chrono::milliseconds(1));
  // Firebase serves fetched values only once they are activated, so this has to follow the fetch
  // and precede the reading of the keys.
  co_await sdk_.ActivateAsync();
  for (const auto& key : sdk_.Keys()) {
    const std::string value = sdk_.GetValue(key);
    firebase_[key] = value;
    // try_emplace leaves an existing key alone, which is what gives discovery values precedence.
    // With "3" from discovery and "5" from the SDK, GetInt gives 3 and GetFirebaseInt gives 5.
    merged_.try_emplace(key, value);
  }
  hasRemoteConfigLoaded_ = true;
  if (hasPlayerLoaded_) {
    if (auto* experiments = ExperimentsOfCurrentPlayer()) experiments->ReceiveRemoteConfig(merged_);
  }
  co_return true;
}

void RemoteConfigurationManager::OnPlayerLoaded() {
  // Set even when no experiment manager is found, since Init looks it up afresh. Parts that aren't
  // loaded yet are skipped here and delivered by Init.
  hasPlayerLoaded_ = true;
  auto* experiments = ExperimentsOfCurrentPlayer();
  if (experiments == nullptr) return;
  if (hasRemoteConfigLoaded_) experiments->ReceiveRemoteConfig(merged_);
  if (hasKestrowConfigLoaded_) experiments->ReceiveKestrowConfig(kestrow_);
}

std::string RemoteConfigurationManager::ConfigurationState() const {
  nlohmann::json state = nlohmann::json::object();
  // A nlohmann object keeps its keys sorted, so equal contents give equal text in whatever order
  // merged_ is walked.
  for (const auto& [key, value] : merged_) state[key] = value;
  return state.dump();
}

void RemoteConfigurationManager::TrackExperiment(const std::string& experimentName, int assignedVariant) {
  assignedExperiments_[experimentName] = assignedVariant;
}

std::string RemoteConfigurationManager::GetString(const std::string& name, const std::string& defaultVal) const {
  const auto found = merged_.find(name);
  return found != merged_.end() ? found->second : defaultVal;
}

std::int32_t RemoteConfigurationManager::GetInt(const std::string& name, std::int32_t defaultVal) const {
  return IntOf(merged_, name).value_or(defaultVal);
}

bool RemoteConfigurationManager::GetBool(const std::string& name, bool defaultVal) const {
  const auto value = IntOf(merged_, name);
  // Flags are numbers here: "1" is true, "0" and "-1" are false, and the word "true" is no
  // integer, so it gives the default.
  return value ? *value > 0 : defaultVal;
}

std::int32_t RemoteConfigurationManager::GetKestrowInt(const std::string& name, std::int32_t defaultVal) const {
  // Sees the overrides of an applied treatment, because ApplyTreatment writes them into kestrow_
  // too, but no SDK values.
  return IntOf(kestrow_, name).value_or(defaultVal);
}

bool RemoteConfigurationManager::GetKestrowBool(const std::string& name, bool defaultVal) const {
  const auto value = IntOf(kestrow_, name);
  return value ? *value > 0 : defaultVal;
}

std::int32_t RemoteConfigurationManager::GetFirebaseInt(const std::string& name, std::int32_t defaultVal) const {
  // Reads the SDK's own value, untouched by discovery values and treatments.
  return IntOf(firebase_, name).value_or(defaultVal);
}

bool RemoteConfigurationManager::GetFirebaseBool(const std::string& name, bool defaultVal) const {
  const auto value = IntOf(firebase_, name);
  return value ? *value > 0 : defaultVal;
}

void RemoteConfigurationManager::LoadKestrowExperiments(Player& player) {
  // Must run before the report, as it fills assignedExperiments_.
  ConsiderKestrowExperiments(player);
  // Reported also when there are none, so the analytics know the run has none.
  if (AnalyticsManager* analytics = AnalyticsManager::Installed()) {
    analytics->LogKestrowExperiments({assignedExperiments_.begin(), assignedExperiments_.end()});
  }
}

void RemoteConfigurationManager::ConsiderKestrowExperiments(Player& player) {
  if (discovery_ == nullptr || discovery_->Experiments == nullptr) return;
  // In the order of their names: a map's own order differs from run to run, and each experiment's draw
  // takes the next numbers of one generator.
  std::map<std::string, const Services::Discovery::ExperimentConfiguration*> byName;
  // The pointers refer to entries of the discovery map, which must stay unchanged while byName is
  // in use.
  for (const auto& [name, config] : *discovery_->Experiments) byName.emplace(name, &config);
  for (const auto& [name, configuration] : byName) {
    const Services::Discovery::ExperimentConfiguration& config = *configuration;
    if (config.treatments_raw().empty()) {
      Log().Error("Experiment " + name + " had empty treatments");
      // As with the other checks in this loop, a bad experiment is dropped alone and the next ones
      // are still considered.
      continue;
    }
    std::vector<ExperimentTreatment> treatments;
    bool skip = false;
    try {
      // The treatments arrive as JSON text inside a field, so they are parsed separately; an
      // exception from here is caught below and costs this experiment only.
      const auto raw = Common::Json::Deserialize(Common::StringUtils::ScrubJsonString(config.treatments_raw()));
      if (!raw.is_array() || raw.empty()) {
        Log().Error("Experiment " + name + " had no treatments");
        continue;
      }
      int number = 1;
      std::int64_t sum = 0;
      for (const auto& element : raw) {
        if (!element.is_object()) {
          Log().Error("Failed to parse " + name + " raw treatment was null/not a dictionary");
          // A break leaves just the inner loop, so the flag carries the refusal out. One bad
          // treatment discards the whole experiment, since leaving it out would change the numbers
          // and shares of the rest.
          skip = true;
          break;
        }
        auto treatment = ExperimentTreatment::Parse(element, number);
        if (!treatment) {
          Log().Error("Failed to parse " + name + " - treatment failed to parse");
          skip = true;
          break;
        }
        sum += treatment->Weight;
        // The running sum marks the end of each treatment's share: weights 1, 2 and 1 become 1, 3
        // and 4. The last one is therefore the total tested below.
        treatment->CumulativeWeight = sum;
        treatments.push_back(std::move(*treatment));
        ++number;
      }
    } catch (const std::exception& error) {
      Log().Error(std::string("Caught exception parsing treatments ") + error.what());
      skip = true;
    }
    if (skip) continue;
    if (treatments.empty()) {
      Log().Error(name + " had no parsed treatments");
      continue;
    }
    // The draw takes an int: a total past it cannot be drawn from fairly.
    if (treatments.back().CumulativeWeight > MaxTotalWeight) {
      Log().Error("Experiment " + name + " has treatment weights that sum to " +
                  std::to_string(treatments.back().CumulativeWeight) + ", past " + std::to_string(MaxTotalWeight));
      continue;
    }
    Requirements requirements;
    // Empty text means no requirements: the list stays empty and ConsiderExperiment skips the
    // check.
    if (!config.requirements_raw().empty()) {
      try {
        const auto raw = Common::Json::Deserialize(Common::StringUtils::ScrubJsonString(config.requirements_raw()));
        if (!raw.is_array()) {
          Log().Error(name + " failed to parse experiment requirements , was not a list");
          continue;
        }
        for (const auto& element : raw) {
          std::optional<game::Requirement> requirement;
          if (!element.is_object()) {
            Log().Error(name + " failed to parse experiment requirements , requirement was not a dict");
          } else if (requirement = game::ParseRequirement(element); !requirement) {
            Log().Error(name + " failed to parse experiment requirements - requirement failed to parse");
          }
          // Both failures above arrive here with nothing parsed. A single unreadable requirement
          // rejects the experiment, because ignoring it would let in players it was meant to keep
          // out.
          if (!requirement) {
            Log().Error(name + " failed to parse all requirements, not a valid experiment");
            skip = true;
            break;
          }
          *requirements.Add() = std::move(*requirement);
        }
      } catch (const std::exception& error) {
        Log().Error("Failed to parse requirements for experiment " + name + " " + error.what());
        skip = true;
      }
    }
    if (skip) continue;
    ConsiderExperiment(player, config, treatments, requirements);
  }
}

void RemoteConfigurationManager::ConsiderExperiment(Player& player,
                                                    const Services::Discovery::ExperimentConfiguration& config,
                                                    const std::vector<ExperimentTreatment>& treatments,
                                                    const Requirements& requirements) {
  // A start time below 1 means no start limit. With no clock at hand the time reads as 0, so an
  // experiment that has a start time is held back.
  if (config.start_time() >= 1 && NowUnixSeconds() < static_cast<double>(config.start_time())) return;
  const std::string& name = config.experiment_name();
  auto& states = *player.Record().mutable_experiment_states();
  const auto stored = states.find(name);
  if (stored != states.end()) {
    game::ExperimentState& state = stored->second;
    // A returning player isn't rolled again; the stored roll meets the current rate. A roll of 35
    // stays out at rate 20 and gets in once the rate is 50; if the rate drops again, the treatment
    // is no longer applied.
    if (!(config.hash_rate() > state.hash_roll())) return;
    // A pause blocks new assignments only; a treatment given earlier is still applied below.
    if (!state.has_assigned_treatment() && config.experiment_status() != ExperimentStatus_Paused) {
      const int number = AssignTreatment(treatments);
      state.set_has_assigned_treatment(true);
      // The record is changed in place as well as through the queued command, so the call below
      // already reads the new number.
      state.set_assigned_treatment(number);
      RecordExperimentDecision(name, true, state.hash_roll(), true, number);
    }
    ApplyTreatment(name, state.assigned_treatment(), treatments);
    return;
  }
  // Asked only of players with no stored state, so later changes in what they fulfil don't remove
  // them. A failure here records nothing, which leaves the player eligible at a later attempt.
  if (!requirements.empty() && !RequirementChecks::CheckRequirements(requirements, RequirementChecks::At::GameTime))
    return;
  if (config.experiment_status() == ExperimentStatus_Paused) return;
  const auto roll = static_cast<float>(randomness_.Roll());
  if (roll > config.hash_rate()) {
    // A losing roll is recorded too, without a treatment; it is the roll that the branch for
    // stored states compares with a later rate.
    RecordExperimentDecision(name, false, roll, false, 0);
    return;
  }
  const int number = AssignTreatment(treatments);
  RecordExperimentDecision(name, true, roll, true, number);
  ApplyTreatment(name, number, treatments);
}

int RemoteConfigurationManager::AssignTreatment(const std::vector<ExperimentTreatment>& treatments) {
  std::int64_t total = 0;
  for (const auto& treatment : treatments) total += treatment.Weight;
  // The cast fits because experiments whose total exceeds MaxTotalWeight were dropped beforehand.
  // A total of 0 skips the draw, whose range would be empty.
  const std::int64_t r = total > 0 ? randomness_.Draw(static_cast<int>(total)) : 0;
  for (const auto& treatment : treatments) {
    // The first sum above the draw wins. With sums 1, 3 and 4, a draw of 0 gives treatment 1,
    // draws 1 and 2 give treatment 2, and 3 gives treatment 3. A weight of 0 repeats the sum
    // before it and is never chosen; if all are 0, the answer is 0, which is no treatment's
    // number.
    if (treatment.CumulativeWeight > r) return treatment.TreatmentNumber;
  }
  return 0;
}

void RemoteConfigurationManager::ApplyTreatment(const std::string& experimentName, int number,
                                                const std::vector<ExperimentTreatment>& treatments) {
  for (const auto& treatment : treatments) {
    if (treatment.TreatmentNumber != number) continue;
    for (const auto& [key, value] : treatment.RemoteConfigurationOverrides) {
      // Written to both maps so the merged and the discovery getters agree. Experiments are
      // applied in name order, so when two override the same key, the later name wins.
      kestrow_[key] = value;
      merged_[key] = value;
    }
    break;
  }
  // Tracked even if no treatment has this number, as when the list has become shorter since the
  // assignment; the analytics then still get the stored number.
  TrackExperiment(experimentName, number);
}

void RemoteConfigurationManager::RecordExperimentDecision(const std::string& experimentName, bool inExperiment,
                                                          float hashRoll, bool hasAssignedTreatment,
                                                          int assignedTreatment) {
  // The command is queued without waiting for its outcome. inExperiment isn't part of it and just
  // decides whether joining is logged.
  Common::TaskExtensions::WrapErrors(game::Enqueue(
      RecordExperimentDecisionCommand::Create(experimentName, hashRoll, hasAssignedTreatment, assignedTreatment)));
  if (inExperiment) {
    Log().Info("Player joined experiment " + experimentName + " in variant " + std::to_string(assignedTreatment));
  }
}

double RemoteConfigurationManager::NowUnixSeconds() const {
  // A clock function that has been set takes precedence over the game's time service.
  if (now_) return now_();
  const auto* time = ServiceLocator::Time();
  return time != nullptr ? Common::DateTimeExtensions::ToUnixTime(time->GameTime()) : 0.0;
}

}  // namespace Vevidu::Game
