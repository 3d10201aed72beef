#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/time/DateTime.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

class Player;

// Turns experience into levels. A level ladder is a content template tagged
// LevelConfig with a level component (its experience resource and levels)
// and a feature component whose unlock list says when it counts; a ladder is
// registered once its feature unlocks and stays registered until TearDown.
// Every increase of a resource is added to each registered ladder that counts
// it, and a ladder whose next threshold is reached levels up, queueing the
// rewards of each level gained on the player's level state until the player
// acknowledges them. The maps are rebuilt after every tear-down, from the
// first read or gain on; that first read can level the player up outside a
// command. One exists for the life of the process, in the service locator.
// Main thread only.
class LevelManager {
 public:
  // The main ladder: the player's level everywhere is its index plus 1.
  static constexpr std::int32_t PlayerLevelConfig = KnownETs::FeaturePlayerLevel;
  // Queued rewards beyond this many are merged.
  static constexpr int kMaxGrantsBeforeFlatten = 3;

  // Rebuilds the registrations and runs the level-up check, once after a tear-down.
  void Init(Player& player, Common::DateTime currTime);
  void TearDown();

  // The ladder's level index; 0 without a level state.
  std::int32_t GetLevelIndex(Player& player, Common::DateTime currTime, std::int32_t levelConfigEtid);
  // The experience the next level needs; 0 at the last level or for a ladder not registered.
  std::int32_t GetNextLevelTheshold(Player& player, Common::DateTime currTime, std::int32_t levelConfigEtid);
  // Counts an increase of a resource as experience for the registered ladders that count it.
  void OnResourceAdded(Player& player, std::int32_t resourceEtid, std::int32_t amount, Common::DateTime currTime);

 private:
  void CheckForLevelConfigs();
  void CheckLevelUps(Player& player, Common::DateTime currTime);
  void DoLevelUp(Player& player, std::int32_t levelConfigId, const game::LevelComponent& levelConfig,
                 Common::DateTime currTime);

  std::map<std::int32_t, const game::EntityTemplate*> _levelConfigs;
  // In registration order: experience resource, and the ladders counting it in list order.
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> _xpResourceToConfigId;
  bool _isInit = false;
  // While the unlock lists are being checked.
  bool _isScanning = false;
};

}  // namespace Vevidu::Game
