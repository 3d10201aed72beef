/*
 * Works out which race record applies now and builds the round rules, dialogs and match-end
 * display on it. Reads go through GetState(), which returns a copy, while changes go through
 * GetState(Player&), which returns the record inside the player. Both choose the config index
 * first and then ask CanUseExistingState whether the saved record still stands. Round joins a
 * record with its config, the current player and the game clock, and the other methods branch on
 * the state it reports.
 */
#include "features/ladders/racemode/RaceModeManager.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "content/ET.h"
#include "engine/scene/Node.h"
#include "features/ladders/racemode/RaceModeCommands.h"
#include "features/ladders/racemode/RaceModeDialog.h"
#include "features/ladders/racemode/RaceModeMatchWidget.h"
#include "features/ladders/racemode/RaceModeStartDialog.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/competitions/RaceModeComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

// Falls back to protobuf's shared default instance when the template or its component is absent,
// so callers get an empty component and need no null check.
const game::RaceModeComponent& Component() {
  const game::EntityTemplate* et = ET::Get(KnownETs::FeatureRaceMode);
  if (et == nullptr || !et->components().has_race_mode()) return game::RaceModeComponent::default_instance();
  return et->components().race_mode();
}

// Gives an empty list when the social service is absent, is of another type or has no bots yet.
std::vector<std::int64_t> SocialBots() {
  auto* social = dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
  const auto* bots = social != nullptr ? social->Bots() : nullptr;
  return bots != nullptr ? bots->BotPlayerIds() : std::vector<std::int64_t>{};
}

std::int64_t CurrentPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

}  // namespace

// An empty pool is replaced here because BotPlayerIds calls botPool_ unchecked, and calling an
// empty std::function throws.
RaceModeManager::RaceModeManager(BotPool botPool) : botPool_(botPool ? std::move(botPool) : BotPool(SocialBots)) {}

bool RaceModeManager::IsUnlocked() const { return Feature::IsUnlocked(KnownETs::FeatureRaceMode); }

// Can stay true after a config stops applying, because GetState keeps a running or unclaimed won
// record with its own index.
bool RaceModeManager::IsActive() const { return IsUnlocked() && GetState().config_index() >= 0; }

bool RaceModeManager::IsRoundActive() const {
  return IsUnlocked() && Round().GetRoundState() == game::RaceModeState::Active;
}

const game::RaceModeConfig* RaceModeManager::GetConfig(std::int32_t index) const {
  return game::GetConfig(Component(), index);
}

const game::RaceModeConfig* RaceModeManager::GetConfig() const { return GetConfig(GetState().config_index()); }

std::int32_t RaceModeManager::GetConfigIndex() const {
  Player* player = GameState::Player();
  return player != nullptr ? GetConfigIndex(*player) : -1;
}

// The clock is read once, so the requirements and the schedule are judged at the same instant.
std::int32_t RaceModeManager::GetConfigIndex(Player& player) const {
  // Whole seconds toward zero, as the schedules count them.
  const Common::DateTime now = GameTime::Now();
  const auto seconds = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(now));
  return game::GetConfigIndex(Component(), game::RequirementCheck::For(player, now), seconds);
}

// A record from another config is kept while its round runs or its win is unclaimed. With config 0
// saved and 1 applying now, an active round plays on, but a lost one gives way to a fresh record.
// The state must be passed to Round here: the overload without one calls GetState, which calls
// back into this method without end.
bool RaceModeManager::CanUseExistingState(const game::RaceModeState& state, std::int32_t configIndex) const {
  if (state.config_index() == configIndex) return true;
  const RaceModeRound::RoundState round = Round(state).GetRoundState();
  return round == game::RaceModeState::Active || (round == game::RaceModeState::OverWon && !state.claimed_rewards());
}

game::RaceModeState RaceModeManager::GetState() const {
  const game::Player* record = GameState::PlayerRecord();
  const std::int32_t configIndex = GetConfigIndex();
  if (record != nullptr && record->has_race_mode_state() && CanUseExistingState(record->race_mode_state(), configIndex))
    return record->race_mode_state();
  game::RaceModeState fresh;
  fresh.set_config_index(configIndex);
  return fresh;
}

// The reference points into the player's record, so writes through it change the record itself. A
// replaced record loses its score and tier, as only the config index is carried into the fresh
// one.
game::RaceModeState& RaceModeManager::GetState(Player& player) const {
  game::Player& record = player.Record();
  const std::int32_t configIndex = GetConfigIndex(player);
  if (!record.has_race_mode_state() || !CanUseExistingState(record.race_mode_state(), configIndex)) {
    game::RaceModeState fresh;
    fresh.set_config_index(configIndex);
    *record.mutable_race_mode_state() = fresh;
  }
  return *record.mutable_race_mode_state();
}

// Uses the record's own config index, not the one that applies now, so a kept round goes on under
// its own config.
RaceModeRound RaceModeManager::Round(const game::RaceModeState& state) const {
  return {state, GetConfig(state.config_index()), CurrentPlayerId(), GameTime::Now()};
}

std::vector<std::int64_t> RaceModeManager::BotPlayerIds() const { return botPool_(); }

Engine::Task<void> RaceModeManager::StartNewRace() { co_await game::Enqueue(RaceModeStartRoundCommand::Create()); }

// The state is read before any dialog opens and compared again at the end. Declining the start
// dialog ends the flow, and the "starting" look is used only right after joining.
Engine::Task<void> RaceModeManager::OpenDialog() {
  const RaceModeRound::RoundState s = Round().GetRoundState();
  bool starting = false;
  if (s == game::RaceModeState::NotStarted || s == game::RaceModeState::TimesUp || s == game::RaceModeState::OverLost) {
    const bool joined = co_await RaceModeStartDialog::Display();
    if (!joined) co_return;
    starting = true;
  }
  co_await RaceModeDialog::Display(starting);
  // After a claim the next tier's start follows; a won round closed without
  // its claim ends the flow instead of showing the same dialog again.
  const RaceModeRound::RoundState after = Round().GetRoundState();
  if (s == game::RaceModeState::OverWon && after != game::RaceModeState::OverWon) co_await OpenDialog();
}

// The old score is saved first; in the other order both fields would hold the new score.
void RaceModeManager::SetScore(Player& player, std::int32_t score) const {
  game::RaceModeState& state = GetState(player);
  state.set_prev_score(state.score());
  state.set_score(score);
}

void RaceModeManager::IncScore(Player& player, std::int32_t amt) const {
  game::RaceModeState& state = GetState(player);
  state.set_prev_score(state.score());
  state.set_score(state.score() + amt);
}

// Asking has a side effect: for a won round the first true answer also queues the flag that turns
// later answers false. A running round answers true without touching the flag.
bool RaceModeManager::ShowMatchEndProgress(const Services::Social::Match& match) const {
  if (!IsUnlocked() || match.IsLocalMatch() || match.DeserializedGameState() == nullptr) return false;
  const RaceModeRound::RoundState round = Round().GetRoundState();
  if (round == game::RaceModeState::Active) return true;
  const Player* player = GameState::Player();
  if (round != game::RaceModeState::OverWon || player == nullptr || player->GetFlag(MatchEndLastFlag, 0) > 0)
    return false;
  // The win is shown once, after the match that won it.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(MatchEndLastFlag, 1)));
  return true;
}

// The slot is emptied before the check, so it stays empty when the race is not shown.
bool RaceModeManager::PlaceMatchEndProgress(const Services::Social::Match& match, Engine::Node& slot) {
  // A rematch shows its own progress, not the last match's.
  for (Engine::Node* child : slot.Children()) Engine::Object::DestroyImmediate(child);
  if (!ShowMatchEndProgress(match)) return false;
  return RaceModeMatchWidget::Place(slot) != nullptr;
}

Engine::Task<void> RaceModeManager::AnimateMatchEndProgress(Engine::Node& slot) {
  RaceModeMatchWidget* widget = slot.GetComponentInChildren<RaceModeMatchWidget>();
  if (widget != nullptr) co_await widget->Animate();
}

// The round is judged on the given player's record, which GetState first replaces if stale. A win
// is tested before a draw: a score of 4 becomes 7 after a win, 6 after a draw and 5 after a loss.
void RaceModeManager::AddMatchScore(Player& player, const Services::Social::Match& match, bool won, bool draw) {
  if (!IsUnlocked() || match.IsLocalMatch() || match.DeserializedGameState() == nullptr) return;
  if (Round(GetState(player)).GetRoundState() != game::RaceModeState::Active) return;
  IncScore(player, won ? WinPoints : draw ? DrawPoints : LossPoints);
}

}  // namespace Vevidu::Game
