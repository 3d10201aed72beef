#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "player/ports/IExperimentManager.h"
#include "player/rules/ExperimentDeviceRestrictions.h"

namespace Vevidu::Game {

class Player;

// One player's answers to "which variant of this experiment?". In order of
// precedence: the player's developer overrides (only once the maker's own
// configuration has been received), a device restriction (variant 0), a
// stable experiment, the integers received from remote configuration, the
// caller's default. Received variants only grow; both loaded flags go from
// false to true once. Made by Player::InitializeExperiments and owned by
// that player. Main thread only.
class ExperimentManager : public IExperimentManager {
 public:
  using Configuration = std::map<std::string, std::string>;

  void Init(Player& player);
  void LoadInstrumentationConfiguration(const std::string& rawInstrumentationConfig);

  // The maker's own configuration: its integers become variants, and overrides count from now on.
  void ReceiveKestrowConfig(const Configuration& loadedConfiguration);
  // The merged configuration: its integers become variants; then the variant
  // of every known key is recorded on the player by a command, and the
  // remote-config-updated view event is raised.
  void ReceiveRemoteConfig(const Configuration& loadedConfiguration);

  // Overrides are those of the game state's current player.
  std::int32_t GetVariant(const std::string& experimentName, std::int32_t defaultVal, bool allowOverrides) override;
  // Every experiment key in declaration order, empty ones left out.
  static std::vector<std::string> GetAllExperimentNames();
  bool IsExperimentDisabledByDeviceRestriction(const std::string& experimentName);

  bool RemoteConfigLoaded() const { return remoteConfigLoaded_; }
  bool KestrowConfigLoaded() const { return kestrowConfigLoaded_; }
  ExperimentDeviceRestrictions& DeviceRestrictions() { return deviceRestrictions_; }

 private:
  void SetVariants(const Configuration& variants);

  Player* player_ = nullptr;
  std::map<std::string, std::int32_t> variants_;
  bool remoteConfigLoaded_ = false;
  bool kestrowConfigLoaded_ = false;
  ExperimentDeviceRestrictions deviceRestrictions_;
};

}  // namespace Vevidu::Game
