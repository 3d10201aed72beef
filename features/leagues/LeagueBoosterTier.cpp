/*
 * Draws one booster tier and carries out its purchase. Render stores the tuning, index and expiry,
 * fills the controls and ends in RenderTimeLeft; RenderEmbedded picks the tier itself and calls
 * Render without a parent. OnUpdate repeats the countdown, and once the time has passed the parent
 * dialog is drawn again, or this widget alone if it has none. The coin and video buttons both lead
 * to ActiveBoostCommand, which runs the player command and refreshes the same way. The button
 * handlers use the stored tuning, so Render has to come first.
 */
#include "features/leagues/LeagueBoosterTier.h"

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/analytics/Stats.h"
#include "features/leagues/ActivateLeagueBoosterCommand.h"
#include "features/shop/ShopDialog.h"
#include "match/play/IAchievementsManager.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeagueBoosterTier"); }

constexpr std::int32_t kSecondsPerHour = 3600;

std::string General(std::string_view key, const Common::LocSubstitutions& subs = {}) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, key, subs);
}

}  // namespace

// Whole units only, with the remainder dropped: 1800 seconds give 30 minutes, 5400 give 1 hour and
// 7200 give 2 hours. The unit is a localization key, chosen in singular or plural for hours.
BoosterDuration LeagueBoosterTier::Duration(std::int32_t durationSeconds) {
  if (durationSeconds < kSecondsPerHour) return {durationSeconds / 60, "minutes"};
  const std::int32_t hours = durationSeconds / kSecondsPerHour;
  return {hours, hours >= 2 ? "hours" : "hour"};
}

void LeagueBoosterTier::Render(LeagueBoosterDialog* parent, std::int32_t tierIndex,
                               const game::LeagueBooster& tierConfig, BoosterTierState state,
                               std::int32_t previousTierBoost, std::optional<Common::DateTime> expiry) {
  // These fields are set before anything is drawn, because the countdown at the end of this method
  // and the later button taps read them.
  parentDialog_ = parent;
  tierIndex_ = tierIndex;
  tierConfig_ = tierConfig;
  expireTime_ = expiry;
  SafeSetExtensions::SafeSetState(StateSwitch, LeagueBoosterDialog::StateName(state));
  // A tier that can be activated with a rewarded video shows the video button, any other the coin
  // price.
  SafeSetExtensions::SafeSetState(BuyStateSwitch, tierConfig.can_activate_rv() ? "w2e" : "coin");
  SafeSetExtensions::SafeSetState(TierIndexSwitch, std::to_string(tierIndex));
  SafeSetExtensions::SafeSetText(PercentLabel, fmt::format("{0}%", tierConfig.multiplier_percent()));
  const BoosterDuration duration = Duration(tierConfig.duration_seconds());
  SafeSetExtensions::SafeSetText(TimeAmountLabel, fmt::format("{0}", duration.Amount));
  SafeSetExtensions::SafeSetText(TimeUnitLabel, General(duration.UnitKey));
  SafeSetExtensions::SafeSetText(CoinCostLabel, fmt::format("{0}", tierConfig.coin_cost()));
  SafeSetExtensions::SafeSetText(LockedLabel,
                                 General("LeagueBoostLocked", {{"boost", std::to_string(previousTierBoost)}}));
  // Comes last because an expiry already in the past makes it render the owner again, which can
  // call back into this method.
  RenderTimeLeft();
}

void LeagueBoosterTier::RenderEmbedded() {
  Player* player = GameState::Player();
  const game::EntityTemplate* feature =
      player != nullptr ? player->GetEntityTemplateById(KnownETs::FeatureLeaguesBooster) : nullptr;
  if (feature == nullptr || !feature->components().has_league_booster()) {
    Log().Error("league booster tuning null");
    return;
  }
  const game::LeagueBoosterComponent& tuning = feature->components().league_booster();
  const std::int32_t index = LeagueBoosterDialog::ActiveTierIndex();
  // An empty ladder is refused as well, since tier 0 is read below when no booster runs.
  if (tuning.tiers_size() == 0 || index >= tuning.tiers_size()) {
    Log().Error("error state, active boost index out of bounds of tuning");
    return;
  }
  // With nothing running, the first tier is offered for sale and has no countdown.
  if (index < 0) {
    Render(nullptr, 0, tuning.tiers(0), BoosterTierState::Buy, 0, std::nullopt);
  } else {
    Render(nullptr, index, tuning.tiers(index), BoosterTierState::Active, 0,
           Common::DateTimeExtensions::FromUnixTime(player->Record().league_booster().expiration().seconds()));
  }
  // Hidden while the last tier runs, as nothing is left to step up to. With three tiers, indexes
  // -1, 0 and 1 show it and 2 hides it.
  SafeSetExtensions::SafeSetActive(GetMoreButton.Get(), index < tuning.tiers_size() - 1);
}

void LeagueBoosterTier::RenderTimeLeft() {
  // Noted before the early return, so a tier without an expiry also waits a full tick before it
  // looks again.
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  if (!expireTime_.has_value()) return;
  const Common::DateTime now = GameTime::Now();
  SafeSetExtensions::SafeSetText(TimeLeftLabel, Common::StringUtils::FormatTime(*expireTime_ - now, 2));
  // Past the end the owner is drawn afresh. Once ActiveTierIndex answers -1, no expiry is handed
  // back to the tier, which ends the chain of renders.
  if (now <= *expireTime_) return;
  if (LeagueBoosterDialog* parent = parentDialog_.Get()) {
    parent->Render();
  } else {
    RenderEmbedded();
  }
}

void LeagueBoosterTier::OnUpdate() {
  // Measured in real time since startup, not game time. lastTick_ starts at the lowest float, so
  // the first update passes the test.
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ > TickSeconds) RenderTimeLeft();
}

void LeagueBoosterTier::OnCoinBuyTapped() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  // The balance is compared before the command is sent, so a player short of coins is taken to the
  // coin shop instead.
  if (player->GetResourceValue(KnownETs::Coins, GameTime::Now(), true) < tierConfig_.coin_cost()) {
    Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "league_booster"));
  } else {
    Common::TaskExtensions::WrapErrors(ActiveBoostCommand(false));
  }
}

void LeagueBoosterTier::OnWatchTapped() { Common::TaskExtensions::WrapErrors(DoWatchAndActivate()); }

void LeagueBoosterTier::OnGetMoreTapped() { LeagueBoosterDialog::Display("league_button"); }

Engine::Task<void> LeagueBoosterTier::ActiveBoostCommand(bool didW2e) {
  // Not free, with duration 0 and tier -1: the command picks the next tier and its own duration.
  const game::PlayerCommandResult result =
      co_await game::Enqueue(ActivateLeagueBoosterCommand::Create(didW2e, false, 0, -1));
  // A refused command leaves the display, the achievements and the statistics untouched.
  if (!result.successful()) co_return;
  if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
    game::AchievementScoreValues values(1);
    values[0].type = game::LeagueBoosterAchievementScoreRequirement;
    values[0].value = 1;
    co_await achievements->TryScore(game::LeagueAchievementScoreAction, std::move(values), 1);
  }
  // Tiers count from 0 but are reported from 1, so tier 0 becomes "level_1". It is read before the
  // refresh below, which may store another index.
  Stats::Count(StatsAction::boost_activated, {{StatsProp::type, fmt::format("level_{0}", tierIndex_ + 1)}});
  // The widget can be destroyed while the command or the achievement is awaited, so its controls
  // are not touched after that.
  if (IsDestroyed()) co_return;
  if (LeagueBoosterDialog* parent = parentDialog_.Get()) {
    parent->Render();
  } else {
    // Embedded in another view, the widget first updates itself and then opens the full dialog to
    // show the next step.
    RenderEmbedded();
    LeagueBoosterDialog::Display("league_button");
  }
}

Engine::Task<void> LeagueBoosterTier::DoWatchAndActivate() {
  IRewardedVideoAds* videos = ServiceLocator::RewardedVideos();
  VideoAdDisplayResult result;
  if (videos != nullptr) {
    // Named, not a temporary in the awaited call: g++ 12 frees such temporaries of a coroutine twice.
    AdPromptResult prompt{.ShouldShow = true, .Reason = "league_booster"};
    std::string currency = fmt::format("league_boost_{0}_pct", tierConfig_.multiplier_percent());
    result = co_await videos->Spawn(std::move(prompt), "leagues_booster", std::move(currency), 1, false);
  }
  // The reward decides alone, whatever the finish flag says. A video that finished without a
  // reward ends silently, and the alert is kept for one that did not finish successfully.
  if (result.ShouldReward) {
    co_await ActiveBoostCommand(true);
  } else if (!result.FinishedSuccessfully) {
    Common::TaskExtensions::WrapErrors(
        AlertDialog::Display(General("ad_failed_title"), General("ad_failed_body"), "", true));
  }
}

}  // namespace Vevidu::Game
