#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/FlowScope.h"
#include "player/ports/IGameProfileManager.h"

namespace Vevidu::Services::Social {

// Pushes the player's client meta, level and progression score to their
// social profile, at most once per 300 s of real time unless forced. The
// player's own profile takes the new meta at once, before the service answers.
class GameProfileManager : public Game::IGameProfileManager {
 public:
  static constexpr float ThrottleSeconds = 300.0F;
  // The high-score event feature, whose engagement bucket is the progression score.
  static constexpr std::int32_t ProgressionTemplateId = 111773;

  struct MetaAndLevel {
    std::string ClientMeta;
    std::int32_t Level = 1;
  };
  // The current player's meta at the game clock's now and their level; the defaults without a player.
  static MetaAndLevel GetMetaAndLevel();

  Engine::Task<void> UpdateProfileMeta(bool force) override;
  // True when the push was throttled or the service took it.
  Engine::Task<bool> PushProfileMeta(bool force);

 private:
  float lastSync_ = std::numeric_limits<float>::lowest();

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
