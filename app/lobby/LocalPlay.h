#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "match/play/GameMatchManager.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/MatchFlowScreens.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/ports/ISimulationManager.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {

class CollectionLevelManager;
class Player;

// Local play until there is a match service: the local command pipeline over
// the data directory (the identify step loads the identified player into it,
// with its cloud save; `Start` loads a player of no account), the player
// model's and the match commands, the match-play service with the screens of
// its flows, and the game's match manager. Installs them in the service
// locator for its lifetime and empties their slots as it goes. One at a
// time; main thread only.
class LocalPlay {
 public:
  // The player's id while no account gives one.
  static constexpr std::int64_t LocalPlayerId = 1;

  explicit LocalPlay(std::filesystem::path dataDirectory);
  ~LocalPlay();
  LocalPlay(const LocalPlay&) = delete;
  LocalPlay& operator=(const LocalPlay&) = delete;

  // The live one; null when none is.
  static LocalPlay* Installed();

  // Loads the saved player or makes a new one, and makes it current.
  Engine::Task<SimulationInitializationResult> Start(std::string appVersion);
  // Writes the record now, waiting for the disk, as before the app goes.
  void Stop();

  PellmoraGameManager& Pellmora() { return pellmora_; }
  MatchFlowScreens& FlowScreens() { return flowScreens_; }
  LocalSimulationManager& Simulation() { return simulation_; }

 private:
  void StartCollectionLevels(Player& player);

  // The current player's variant, as its experiments answer it; the fallback before there are any.
  static std::int32_t ExperimentVariant(const std::string& name, std::int32_t fallback, bool allowOverrides);

  PlayerCommandRegistry registry_;
  Services::Social::MatchManager matches_;
  PellmoraGameManager pellmora_;
  GameMatchManager gameMatches_;
  MatchFlowScreens flowScreens_;
  LocalSimulationManager simulation_;
  // The tile rules of the local player, when the content has them.
  std::unique_ptr<CollectionLevelManager> collectionLevels_;
};

}  // namespace Vevidu::Game
