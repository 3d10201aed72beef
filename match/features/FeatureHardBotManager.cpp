/*
 * Answers questions about hard bot matches by passing the content kept by Init, the player's
 * record and a random source to rule functions in the schema. Until Init has found the feature's
 * template, the questions that need it return no value or false.
 */
#include "match/features/FeatureHardBotManager.h"

#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Random.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/match/FeatureHardBotComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {

FeatureHardBotManager::FeatureHardBotManager(RandomInclusive random)
    : random_(random ? std::move(random) : RandomInclusive([](std::int32_t min, std::int32_t max) {
        // The engine's range leaves out its upper bound, so 1 is added to include it: for 1 to 3
        // this calls Range(1, 4).
        return Engine::Random::Range(min, max + 1);
      })) {}

void FeatureHardBotManager::Init() {
  Player* player = GameState::Player();
  const game::EntityTemplate* et =
      player != nullptr ? player->GetEntityTemplateById(KnownETs::FeatureHardBot) : nullptr;
  // Keeps a copy of the component; when the player or the template is missing, feature_ stays as
  // it was.
  if (et != nullptr && et->components().has_feature_hard_bot()) feature_ = et->components().feature_hard_bot();
}

const game::FeatureHardBotComponent* FeatureHardBotManager::Feature() const { return feature_ ? &*feature_ : nullptr; }

bool FeatureHardBotManager::IsFeatureUnlocked() const { return Game::Feature::IsUnlocked(KnownETs::FeatureHardBot); }

std::optional<game::HardBotOffer> FeatureHardBotManager::GetOffer() const {
  Player* player = GameState::Player();
  if (Feature() == nullptr || player == nullptr) return std::nullopt;
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  // Without an ad service no video counts as available, which rules out video offers but not the
  // others.
  const bool video = ads != nullptr && ads->IsRewardedVideoAvailable();
  const game::HardBotOffer* offer =
      game::GetHardBotOffer(*Feature(), game::RequirementCheck::For(*player, GameTime::Now()), video);
  // Returned by value, so the caller holds no pointer into feature_.
  return offer != nullptr ? std::optional<game::HardBotOffer>(*offer) : std::nullopt;
}

bool FeatureHardBotManager::ShouldNextBotMatchBeHard() const {
  const game::Player* record = GameState::PlayerRecord();
  if (Feature() == nullptr || record == nullptr) return false;
  return game::ShouldNextBotMatchBeHard(*Feature(), IsFeatureUnlocked(), record->games_since_hard_bot_match(), random_);
}

std::optional<std::int32_t> FeatureHardBotManager::GetNextHardBotEtid() const {
  if (Feature() == nullptr) return std::nullopt;
  return game::GetNextHardBotEtid(*Feature(), random_);
}

}  // namespace Vevidu::Game
