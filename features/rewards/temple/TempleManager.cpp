/*
 * Answers what the temple allows right now from three inputs that are read anew rather than
 * cached: the tuning component, the game clock and the player's record. The clock and schedule
 * give a window, and the record counts only if it belongs to that window's start; otherwise a
 * fresh one takes its place. The static refusal checks return no value when the action is allowed
 * and a reason in words when it is not.
 */
#include "features/rewards/temple/TempleManager.h"

#include <cmath>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "content/grants/GrantContext.h"
#include "features/rewards/temple/TempleCommands.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "player/rules/Feature.h"
#include "schema/game/minigames/TempleComponent.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {

namespace {

using Common::DateTime;
using Common::DateTimeExtensions;

Player& CurrentPlayer() { return GameState::RequirePlayer("TempleManager"); }

void Count(StatsAction action, const StatsProperties& properties) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, properties);
}

}  // namespace

// Falls back to the message's shared default instance, which lives as long as the program, so
// callers get a valid reference and need no null check.
const game::TempleComponent& TempleManager::Component(Player& player) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(KnownETs::FeatureTemple);
  if (et == nullptr || !et->components().has_temple()) return game::TempleComponent::default_instance();
  return et->components().temple();
}

game::TempleWindow TempleManager::Window(const game::TempleComponent& temple, DateTime now) {
  // The clock counts in whole seconds, truncated toward zero, before the
  // single-precision quotient picks the window.
  const auto seconds = static_cast<std::int64_t>(DateTimeExtensions::ToUnixTime(now));
  return game::GetTempleWindow(temple.schedule(), DateTimeExtensions::FromUnixTime(seconds));
}

bool TempleManager::GetStartEndTime(DateTime& startTime, DateTime& endTime) const {
  const game::TempleWindow window = Window(Component(CurrentPlayer()), GameTime::Now());
  // Both times are written even when the window is inactive; only the return value tells the
  // difference.
  startTime = window.Start;
  endTime = window.End;
  return window.IsActive;
}

game::TempleState TempleManager::GetState() const {
  Player& player = CurrentPlayer();
  const game::TempleWindow window = Window(Component(player), GameTime::Now());
  const game::Player& record = player.Record();
  if (game::IsTempleStateOfWindow(record.has_temple_state() ? &record.temple_state() : nullptr, window.Start)) {
    return record.temple_state();
  }
  // The stored record does not belong to this window until the command has run, so the fresh value
  // is returned instead of being read back.
  game::TempleState fresh = game::MakeTempleState(window.Start);
  Common::TaskExtensions::WrapErrors(game::Enqueue(TempleResetCommand::Create(fresh)));
  return fresh;
}

game::TempleState& TempleManager::GetState(Player& player) const {
  const game::TempleWindow window = Window(Component(player), GameTime::Now());
  game::Player& record = player.Record();
  if (!game::IsTempleStateOfWindow(record.has_temple_state() ? &record.temple_state() : nullptr, window.Start)) {
    // Runs in place, so the reference returned below already points at the new window's record and
    // the caller's edits land in the player's own data.
    ResetPlayerState(player, game::MakeTempleState(window.Start));
  }
  return *record.mutable_temple_state();
}

void TempleManager::ResetPlayerState(Player& player, const game::TempleState& state) {
  *player.Record().mutable_temple_state() = state;
  player.Record().mutable_engagement_mod_values()->erase(EngagementKey);
  const DateTime now = GameTime::Now();
  // Read before the grant, because the grant is the difference to one: 7 held gives -6, 0 held
  // gives 1, and 1 held gives 0.
  const std::int32_t held = player.GetResourceValue(PickaxeEtid, now, true);
  player.GrantResource(PickaxeEtid, 1 - held, now, GrantContext(GrantContextType::TempleReset));
}

bool TempleManager::IsUnlocked() const { return Feature::IsUnlocked(KnownETs::FeatureTemple); }

bool TempleManager::IsActive() const {
  if (!IsUnlocked()) return false;
  // The state is read last, so a locked temple or a closed window never enqueues a reset from
  // here.
  if (!Window(Component(CurrentPlayer()), GameTime::Now()).IsActive) return false;
  return GetState().doors_completed() < DoorCount;
}

bool TempleManager::ShouldForceShow() const {
  if (!IsActive()) return false;
  DateTime lastPlayed;
  // No stored timer means no visit yet. Otherwise the limit is inclusive: 23.5 hours answer false,
  // 24 answer true.
  if (!CurrentPlayer().TryGetTimerDateTime(LastPlayedTimer, lastPlayed)) return true;
  return (GameTime::Now() - lastPlayed).TotalHours() >= ForceShowHours;
}

const game::EntityTemplate* TempleManager::GetEntityTemplate() const {
  return CurrentPlayer().GetEntityTemplateById(KnownETs::FeatureTemple);
}

std::int32_t TempleManager::GetMatchPickaxeCount() const {
  Player& player = CurrentPlayer();
  // Passes the player as well, which the price below does not, so only this value can follow the
  // engagement modifier.
  return game::GetTempleMatchPickaxeCount(Component(player), game::RequirementCheck::For(player, GameTime::Now()),
                                          &player);
}

std::int32_t TempleManager::GetPickaxeCost() const {
  Player& player = CurrentPlayer();
  return game::GetTemplePickaxeCost(Component(player), game::RequirementCheck::For(player, GameTime::Now()));
}

void TempleManager::GivePickaxe(std::int32_t amt) const {
  LogTempleEarnAxe(amt);
  Common::TaskExtensions::WrapErrors(game::Enqueue(GrantResourceCommand::Create(PickaxeEtid, amt, "match")));
}

// The source is taken by value because the coroutine can outlive its caller's string. The HUD
// button also calls this on a temporary manager, so the code after the co_await keeps to locals
// and statics.
Engine::Task<void> TempleManager::BeginPlay(std::string source, bool back) const {
  LogTempleViewUi(source);
  co_await game::Enqueue(SetTimerCommand::Create(LastPlayedTimer));
  // Looked up after the wait, since the active scene may have changed meanwhile.
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene != nullptr) scene->ShowScreen(ScreenId, {}, false, back, BackScreenId);
}

std::optional<std::string> TempleManager::WhyBreakIsRefused(Player& player, std::int32_t cost, DateTime now) {
  const std::int32_t held = player.GetResourceValue(PickaxeEtid, now, true);
  // At least one pickaxe is needed even at a cost of 0; with a cost of 3, holding 2 is refused and
  // holding 3 passes.
  if (held < 1 || held < cost)
    return "a break costs " + std::to_string(cost) + " and the player holds " + std::to_string(held) + " pickaxes";
  return std::nullopt;
}

std::optional<std::string> TempleManager::WhyDoorIsRefused(const game::TempleState& state) {
  if (!game::HasTempleDoorsLeft(state)) return std::string("every door of the window is open");
  if (state.tiles_cleared().empty()) return std::string("no tile was broken since the last door");
  return std::nullopt;
}

std::optional<std::string> TempleManager::WhyPurchaseIsRefused(Player& player, const game::TempleState& state, bool rv,
                                                               std::int32_t resourceEtid, std::int32_t cost,
                                                               DateTime now) {
  // The video path ends here: neither the paid limit nor the balance applies, and resourceEtid and
  // cost go unused.
  if (rv) {
    if (!game::IsTemplePickaxeVideoReady(state, now)) return std::string("the video pickaxe is cooling down");
    return std::nullopt;
  }
  if (state.pickaxes_purchased() >= PaidPickaxeLimit) {
    return "the window's " + std::to_string(PaidPickaxeLimit) + " paid pickaxes are bought";
  }
  const std::int32_t balance = player.GetResourceValue(resourceEtid, now, true);
  if (balance < cost)
    return "a pickaxe costs " + std::to_string(cost) + " and the player holds " + std::to_string(balance);
  return std::nullopt;
}

void TempleManager::LogTempleViewUi(const std::string& source) {
  Count(StatsAction::temple_view_ui, {{StatsProp::source, source}});
}

void TempleManager::LogTempleUseAxe(std::int32_t level, bool gemPiece, bool uncoveredGem) {
  // A gem piece that does not uncover the whole gem reads "partial"; without a gem piece the
  // answer is "false", even if uncoveredGem is set.
  const char* found = gemPiece && uncoveredGem ? "complete" : gemPiece ? "partial" : "false";
  Count(StatsAction::temple_use_axe, {{StatsProp::level, level}, {StatsProp::found_gem, std::string(found)}});
}

void TempleManager::LogTempleWinCheckpoint(std::int32_t level) {
  Count(StatsAction::temple_win_checkpoint, {{StatsProp::level, level}});
}

void TempleManager::LogTempleFtueComplete() { Count(StatsAction::temple_ftue_complete, {}); }

void TempleManager::LogTempleEarnAxe(std::int32_t amount) {
  Count(StatsAction::temple_earn_axe, {{StatsProp::amount, amount}});
}

void TempleManager::LogTempleMoreAxes(bool accepted, bool rv) {
  // A refusal is logged as "false" whatever rv says, so rv matters only after acceptance.
  const char* value = !accepted ? "false" : rv ? "rv" : "gems";
  Count(StatsAction::temple_more_axes, {{StatsProp::accepted, std::string(value)}});
}

}  // namespace Vevidu::Game
