/*
 * Prepares a shuffled set of suggested opponents and hands out as many as the lobby has free
 * places. Init reads the tuning, pairs each chosen bot with a statistic and a background, and asks
 * for the bots' profiles without waiting for them. GetSuggestedMatches copies from the front of
 * that set, so removing a suggestion moves the later ones forward.
 */
#include "match/features/SuggestedMatchManager.h"

#include <algorithm>
#include <numeric>

#include "common/ListExtensions.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

void SuggestedMatchManager::Init(const std::vector<std::int64_t>& botPlayerIds) {
  Player* player = GameState::Player();
  const game::EntityTemplate* et =
      player != nullptr ? player->GetEntityTemplateById(KnownETs::FeatureSuggestedMatches) : nullptr;
  if (et == nullptr || !et->components().has_suggested_matches()) return;
  // Taken before the bot count is checked, so a list that is too short still renews the tuning
  // while the earlier set stays. The set can then be smaller than the places now tuned.
  tuning_ = et->components().suggested_matches();
  const std::int32_t places = tuning_->num_active_games();
  if (static_cast<std::int64_t>(botPlayerIds.size()) < places) return;

  stats_.clear();
  for (const int stat : tuning_->stats()) stats_.push_back(static_cast<game::SuggestedMatchStat>(stat));
  Common::ListExtensions::Shuffle(stats_);
  botIds_ = botPlayerIds;
  Common::ListExtensions::Shuffle(botIds_);
  std::vector<std::int32_t> backgrounds(BackgroundCount);
  std::iota(backgrounds.begin(), backgrounds.end(), 1);
  Common::ListExtensions::Shuffle(backgrounds);

  suggestedMatches_.clear();
  std::vector<std::int64_t> collected;
  for (std::int32_t i = 0; i < places; ++i) {
    // Content with fewer statistics than places shows them again in turn.
    const game::SuggestedMatchStat stat =
        stats_.empty() ? game::SuggestedMatchStat_AverageScore : stats_[static_cast<std::size_t>(i) % stats_.size()];
    const std::int64_t bot = botIds_[static_cast<std::size_t>(i)];
    // Backgrounds wrap after four: the fifth place has i = 4, and 4 % 4 = 0 gives it the first
    // background again.
    suggestedMatches_.emplace_back(bot, stat, backgrounds[static_cast<std::size_t>(i % BackgroundCount)]);
    collected.push_back(bot);
  }
  // The lobby finds the bots' profiles cached.
  if (Common::IProfileManager* profiles = ServiceLocator::Profiles()) {
    Common::TaskExtensions::WrapErrors(profiles->LoadPlayerProfiles(std::move(collected)));
  }
}

bool SuggestedMatchManager::IsFeatureUnlocked() const { return Feature::IsUnlocked(KnownETs::FeatureSuggestedMatches); }

void SuggestedMatchManager::GetSuggestedMatches(std::vector<SuggestedMatch>* list, std::int32_t numActiveGames) const {
  if (list == nullptr || !tuning_) return;
  // Emptied before the next checks, so a locked feature or a full lobby yields an empty list and
  // not stale entries.
  list->clear();
  const std::int32_t places = tuning_->num_active_games();
  if (!IsFeatureUnlocked() || numActiveGames >= places) return;
  // The check above keeps this difference positive, which the cast to an unsigned type relies on.
  const auto wanted = static_cast<std::size_t>(places - numActiveGames);
  for (std::size_t i = 0; i < wanted && i < suggestedMatches_.size(); ++i) list->push_back(suggestedMatches_[i]);
}

void SuggestedMatchManager::RemoveSuggestedMatch(const SuggestedMatch& suggestedMatch) {
  const auto found = std::find_if(suggestedMatches_.begin(), suggestedMatches_.end(),
                                  [&](const SuggestedMatch& held) { return held.BotId == suggestedMatch.BotId; });
  if (found != suggestedMatches_.end()) suggestedMatches_.erase(found);
}

}  // namespace Vevidu::Game
