#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/testing/TestContentPack.h"
#include "game/progression/content_achievements.pb.h"

namespace Vevidu::Game::Testing {

// Small achievement content for the manager's and the commands' tests.
struct AchievementsTestContent {
  static constexpr std::int32_t Gems = 105191;
  // Unlocked while the player's flag "achievements_on" is at least 1.
  static constexpr const char* UnlockFlag = "achievements_on";

  // The feature, the gems and the level feature (no experience currency).
  static TestContentPack BasePack();
  // An achievement with one tier per goal score, each paying that many gems.
  static game::AchievementComponent& Add(TestContentPack& pack, std::int32_t id, const std::string& name,
                                         game::AchievementScoreActionType action,
                                         const std::vector<std::int32_t>& goalScores);
};

}  // namespace Vevidu::Game::Testing
