/*
 * Gathers the player's meta, level and progression score and pushes them through the profile
 * manager. UpdateProfileMeta runs the same push and drops its result.
 */
#include "services/social/GameProfileManager.h"

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Clock.h"
#include "player/Player.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace Vevidu::Services::Social {

GameProfileManager::MetaAndLevel GameProfileManager::GetMetaAndLevel() {
  Game::Player* player = Game::GameState::Player();
  const Game::ITimeManager* time = Game::ServiceLocator::Time();
  if (player == nullptr || time == nullptr) return {};
  return {player->GenerateMetadata(time->GameTime()).dump(), player->PlayerLevel()};
}

Engine::Task<void> GameProfileManager::UpdateProfileMeta(bool force) { (void)co_await PushProfileMeta(force); }

Engine::Task<bool> GameProfileManager::PushProfileMeta(bool force) {
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // With a last push at 800 s, a call at 1000 s returns true without sending, and so does one at
  // exactly 1100 s. The lowest-float start value lets the first call through.
  if (!force && now - lastSync_ <= ThrottleSeconds) co_return true;
  const Game::Player* player = Game::GameState::Player();
  auto* social = dynamic_cast<SocialManager*>(Game::ServiceLocator::Social());
  ProfileManager* profiles = social != nullptr ? social->Profiles() : nullptr;
  // Checked before the time is stored, so a call made too early does not use up the throttle
  // window.
  if (player == nullptr || profiles == nullptr || profiles->MeRecord() == nullptr) co_return false;
  // A push that fails still counts for the throttle.
  lastSync_ = now;
  const std::int32_t progressionScore = player->GetValueModifiedByEngagement(1, ProgressionTemplateId, "eng_bucket");
  MetaAndLevel meta = GetMetaAndLevel();
  // Has to come before the next line, which moves the meta string away.
  profiles->MeRecord()->ParseIfNecessary(meta.ClientMeta);
  co_return co_await profiles->UpdatePlayerMeta(std::move(meta.ClientMeta), meta.Level, progressionScore);
}

}  // namespace Vevidu::Services::Social
