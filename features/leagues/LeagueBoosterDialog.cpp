/*
 * Shows the ladder of league boosters and decides which state each tier is in. Display queues the
 * dialog through the UI manager, Show counts the view and calls Render, and Render combines the
 * tuning with the player's running booster to fill the tier widgets. Tiers call Render again after
 * an activation or when their time runs out, so it reads everything afresh. Close settles the
 * promise in the parameters before the base class closes the dialog.
 */
#include "features/leagues/LeagueBoosterDialog.h"

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "features/analytics/Stats.h"
#include "features/leagues/LeagueBoosterTier.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/competitions/LeagueBoosterState.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeagueBoosterDialog"); }

// Gives null when there is no player, no feature template or no booster component on it. The
// result points into the template, so it is used at once and not kept.
const game::LeagueBoosterComponent* BoosterTuning() {
  Player* player = GameState::Player();
  const game::EntityTemplate* feature =
      player != nullptr ? player->GetEntityTemplateById(KnownETs::FeatureLeaguesBooster) : nullptr;
  if (feature == nullptr || !feature->components().has_league_booster()) return nullptr;
  return &feature->components().league_booster();
}

}  // namespace

std::shared_ptr<LeagueBoosterDialogParams> LeagueBoosterDialog::Display(std::string source) {
  auto parameters = std::make_shared<LeagueBoosterDialogParams>(std::move(source));
  // The parameters are returned even without a manager, but then no dialog is shown.
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return parameters;
}

// Exactly one tier can be bought unless the last one is running. With tier 1 active out of 4 the
// states are Inactive, Active, Buy, Lock; with none active they are Buy, Lock, Lock, Lock.
std::vector<LeagueBoosterDialog::BoosterTierState> LeagueBoosterDialog::TierStates(std::int32_t active,
                                                                                   std::int32_t count) {
  std::vector<BoosterTierState> states;
  for (std::int32_t i = 0; i < count; ++i) {
    if (active < 0) {
      states.push_back(i == 0 ? BoosterTierState::Buy : BoosterTierState::Lock);
    } else if (i < active) {
      states.push_back(BoosterTierState::Inactive);
    } else if (i == active) {
      states.push_back(BoosterTierState::Active);
    } else {
      states.push_back(i == active + 1 ? BoosterTierState::Buy : BoosterTierState::Lock);
    }
  }
  return states;
}

// The tier widget passes these strings to its state switch, so they must match the state names set
// up there.
const char* LeagueBoosterDialog::StateName(BoosterTierState state) {
  switch (state) {
    case BoosterTierState::Active: return "Active";
    case BoosterTierState::Buy: return "Buy";
    case BoosterTierState::Lock: return "Lock";
    case BoosterTierState::Inactive: break;
  }
  return "Inactive";
}

std::int32_t LeagueBoosterDialog::ActiveTierIndex() {
  Player* player = GameState::Player();
  if (player == nullptr || !player->Record().has_league_booster()) return -1;
  const game::LeagueBoosterState& booster = player->Record().league_booster();
  // The record can still hold a booster that has run out, so its tier index counts only while the
  // booster is active.
  return game::IsLeagueBoosterActive(&booster, GameTime::Now()) ? booster.active_tier_index() : -1;
}

void LeagueBoosterDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<LeagueBoosterDialogParams>(BaseParameters());
  Stats::Count(StatsAction::leagues_booster_view_screen,
               {{StatsProp::source, parameters_ != nullptr ? parameters_->Source : std::string()}});
  Render();
}

void LeagueBoosterDialog::Render() {
  if (!Feature::IsUnlocked(KnownETs::FeatureLeaguesBooster)) {
    Log().Error("league booster not unlocked");
    Close();
    return;
  }
  const game::LeagueBoosterComponent* tuning = BoosterTuning();
  if (tuning == nullptr) {
    Log().Error("league booster tuning null");
    Close();
    return;
  }
  const std::int32_t active = ActiveTierIndex();
  const std::vector<BoosterTierState> states = TierStates(active, tuning->tiers_size());
  std::optional<Common::DateTime> expiry;
  if (active >= 0) {
    // An index of 0 or more means ActiveTierIndex found both a player and a booster, so neither is
    // checked again here.
    expiry =
        Common::DateTimeExtensions::FromUnixTime(GameState::Player()->Record().league_booster().expiration().seconds());
  }
  std::int32_t previousTierBoost = 0;
  for (std::size_t i = 0; i < Tiers.size(); ++i) {
    // There may be more widgets than tuned tiers; the surplus ones are left as they are.
    if (i >= states.size()) break;
    LeagueBoosterTier* tier = Tiers[i].Get();
    if (tier == nullptr) continue;
    const game::LeagueBooster& config = tuning->tiers(static_cast<int>(i));
    const BoosterTierState state = states[i];
    tier->Render(this, static_cast<std::int32_t>(i), config, state, previousTierBoost,
                 state == BoosterTierState::Active ? expiry : std::nullopt);
    // Updated after the tier is drawn, so each sees the boost of the one before it: tiers of 25,
    // 50 and 100 percent receive 0, 25 and 50.
    previousTierBoost = config.multiplier_percent();
  }
}

void LeagueBoosterDialog::Close() {
  if (parameters_ != nullptr) parameters_->Promise.TrySetResult(true);
  BaseDialog::Close();
}

}  // namespace Vevidu::Game
