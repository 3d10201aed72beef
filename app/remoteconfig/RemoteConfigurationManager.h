#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/remoteconfig/ExperimentTreatment.h"
#include "engine/core/Task.h"
#include "game/templates/content_requirements.pb.h"
#include "services/discovery/ProductInitializationResults.h"

namespace Platform::AppPlatform {
class FirebaseRemoteConfig;
}

namespace Vevidu::Game {

class Player;

// The process's remote tuning values: the maker's values from the discovery
// reply merged with the app platform SDK's, the maker's winning, plus the
// overrides of the maker's experiments that the player is in. Each
// experiment is decided once per player (start time, status, hash rate,
// requirements, weighted treatments) and the decision is stored on the
// player by a command, so it holds across starts. The values reach the
// player's experiment manager once both they and the player are loaded.
// Made anew by every start-up run. Main thread only.
class RemoteConfigurationManager {
 public:
  using Configuration = std::map<std::string, std::string>;
  static constexpr std::int64_t ExperimentStatus_Paused = 1;
  // The largest sum of an experiment's treatment weights; an experiment past it is left out.
  static constexpr std::int64_t MaxTotalWeight = std::numeric_limits<std::int32_t>::max();

  // A roll from 0 to 100 inclusive, and a draw from 0 to below `total`.
  struct Randomness {
    std::function<double()> Roll;
    std::function<int(int total)> Draw;
  };

  // `discovery` may be null (no reply): then only the SDK's values are read.
  RemoteConfigurationManager(const Services::Discovery::ProductInitializationResults* discovery,
                             Platform::AppPlatform::FirebaseRemoteConfig& sdk);

  void SetRandomness(Randomness randomness) { randomness_ = std::move(randomness); }
  // Unix seconds of the game clock; unset, the locator's clock.
  void SetClock(std::function<double()> nowUnixSeconds) { now_ = std::move(nowUnixSeconds); }

  // True once the SDK's values are merged; faults when its fetch or activation fails.
  Engine::Task<bool> Init();
  void OnPlayerLoaded();
  // Decides the player's experiments of the discovery reply and reports the
  // assignments to the analytics.
  void LoadKestrowExperiments(Player& player);

  bool HasRemoteConfigLoaded() const { return hasRemoteConfigLoaded_; }
  bool HasKestrowConfigLoaded() const { return hasKestrowConfigLoaded_; }
  // The merged values as one JSON object of texts.
  std::string ConfigurationState() const;
  const Configuration& GetCurrentConfiguration() const { return merged_; }
  const std::map<std::string, int>& AssignedExperiments() const { return assignedExperiments_; }
  void OverrideValue(const std::string& key, const std::string& value) { merged_[key] = value; }
  void TrackExperiment(const std::string& experimentName, int assignedVariant);

  std::string GetString(const std::string& name, const std::string& defaultVal) const;
  std::int32_t GetInt(const std::string& name, std::int32_t defaultVal) const;
  bool GetBool(const std::string& name, bool defaultVal) const;
  std::int32_t GetKestrowInt(const std::string& name, std::int32_t defaultVal) const;
  bool GetKestrowBool(const std::string& name, bool defaultVal) const;
  std::int32_t GetFirebaseInt(const std::string& name, std::int32_t defaultVal) const;
  bool GetFirebaseBool(const std::string& name, bool defaultVal) const;

  // A 32-bit signed decimal with optional sign and surrounding blanks; none otherwise.
  static std::optional<std::int32_t> ParseInt(const std::string& text);

 private:
  using Requirements = google::protobuf::RepeatedPtrField<game::Requirement>;

  // Each of the discovery's experiments that parses is considered for the player.
  void ConsiderKestrowExperiments(Player& player);
  void ConsiderExperiment(Player& player, const Services::Discovery::ExperimentConfiguration& config,
                          const std::vector<ExperimentTreatment>& treatments, const Requirements& requirements);
  int AssignTreatment(const std::vector<ExperimentTreatment>& treatments);
  void ApplyTreatment(const std::string& experimentName, int number,
                      const std::vector<ExperimentTreatment>& treatments);
  void RecordExperimentDecision(const std::string& experimentName, bool inExperiment, float hashRoll,
                                bool hasAssignedTreatment, int assignedTreatment);
  double NowUnixSeconds() const;

  const Services::Discovery::ProductInitializationResults* discovery_;
  Platform::AppPlatform::FirebaseRemoteConfig& sdk_;
  Randomness randomness_;
  std::function<double()> now_;
  Configuration kestrow_;
  Configuration firebase_;
  Configuration merged_;
  bool hasPlayerLoaded_ = false;
  bool hasRemoteConfigLoaded_ = false;
  bool hasKestrowConfigLoaded_ = false;
  std::map<std::string, int> assignedExperiments_;
};

}  // namespace Vevidu::Game
