/*
 * Drives one match from its binding in Init to its settled end, reading everything from the player
 * record, the social match cache and the service locator, and changing the record only by enqueued
 * commands. The clock is a stored time plus a timestamp: polls charge the seconds since the
 * timestamp, store the result now and then, and move the timestamp with it. A finished turn is
 * scored first, then filed locally or sent to the service, then ended on the record, then
 * reported. Since any wait may outlive the handler, the coroutines copy what they need beforehand
 * and check a lifetime token before touching members again.
 */
#include "match/play/PellmoraMatchHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <google/protobuf/util/json_util.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "match/commands/MatchLocalSubmitTurnCommand.h"
#include "match/commands/MatchPlayerTurnEndCommand.h"
#include "match/commands/MatchPlayerTurnSetStatusCommand.h"
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"
#include "match/commands/MatchPlayerTurnStartCommand.h"
#include "match/commands/ResolvedMatchCommand.h"
#include "match/play/GameMatchManager.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/IDailyLeaderboardManager.h"
#include "match/play/IDuelJourneyManager.h"
#include "match/play/IScoreEventManager.h"
#include "match/play/LocalMatch.h"
#include "match/play/MatchEndReporter.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/PellmoraGameManager.h"
#include "match/rules/BotTurnGenerator.h"
#include "match/rules/ScoringRules.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IAnalyticsManager.h"
#include "player/ports/IStats.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/progression/AchievementScoreAction.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {
namespace {

// Compared with the mode of the game state in IsFtueMatch; a match in this mode runs without a
// timer, whatever its tuning says.
const char* const kFtueMode = "ftue";

// The current player's record; null while no player is loaded.
game::Player* CurrentRecord() {
  Player* player = Vevidu::Game::GameState::Player();
  return player != nullptr ? &player->Record() : nullptr;
}

// Points into the player record's own map, not at a copy, so callers look the match up again after
// a command instead of keeping the pointer across it. Null covers both no loaded player and no
// entry with this id.
game::LocalMatch* FindLocalMatch(const std::string& matchId) {
  game::Player* record = CurrentRecord();
  if (record == nullptr) return nullptr;
  const auto found = record->mutable_local_matches()->find(matchId);
  return found == record->mutable_local_matches()->end() ? nullptr : &found->second;
}

game::AchievementScoreValues SubmitScoreValues(const game::PlayerTurnScore& score) {
  return game::MakeSubmitScoreValues(score.type(), score.score(), score.of_a_kind_value(),
                                     std::vector<game::Card>(score.cards().begin(), score.cards().end()));
}

// The parameters are taken by value because the coroutine may still need them after the caller's
// expression is gone. Without an achievements manager it completes at once and reports nothing.
Engine::Task<void> TryScore(game::AchievementScoreActionType type, std::optional<game::AchievementScoreValues> values,
                            std::int32_t amount) {
  if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
    co_await achievements->TryScore(type, std::move(values), amount);
  }
}

// The bot's reply in a local match, filed after the player's turn unless that
// turn ended the match. The game state is read again: it now holds the player's turn.
Engine::Task<void> SubmitBotReply(const std::string& matchId, const game::MatchTuningComponent& tuning) {
  // Both parameters are references, so the caller has to keep them alive until this task
  // completes; SubmitPlayerTurn does so with locals in its own coroutine frame.
  const game::LocalMatch* local = FindLocalMatch(matchId);
  if (local == nullptr || game::CheckComplete(local->game_state())) co_return;
  std::optional<BotTurnGenerator::BotTurn> botTurn = BotTurnGenerator::Generate(local->game_state(), tuning, false);
  if (!botTurn.has_value()) co_return;
  co_await game::Enqueue(ServiceLocator::SimulationManager(),
                         MatchLocalSubmitTurnCommand::Create(matchId, std::move(*botTurn).CreatePlayerTurn()));
}

// The division is done in double, as an integer division would drop the fraction: 2.5 seconds
// would count as 2. Only the quotient is narrowed to float.
float SecondsSince(const Common::DateTime& then) {
  return static_cast<float>(static_cast<double>(GameTime::Now().Subtract(then).Ticks()) /
                            static_cast<double>(Common::TimeSpan::TicksPerSecond));
}

}  // namespace

PellmoraMatchHandler::PellmoraMatchHandler() : log_(Engine::Logger::Get("Vevidu.Game.PellmoraMatchHandler")) {}

PellmoraMatchHandler::~PellmoraMatchHandler() = default;

// Looked up on each call and never stored, so a service that was torn down shows up as an
// exception here and not as a stale pointer. PauseTurn, which may run during a teardown, checks
// the locator itself before it gets here.
PellmoraGameManager& PellmoraMatchHandler::Pellmora() const {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr)
    throw std::logic_error("PellmoraMatchHandler needs the match-play service, and there is none");
  return *pellmora;
}

void PellmoraMatchHandler::Init(const std::string& matchId) {
  matchId_ = matchId;
  if (game::LocalMatch* local = FindLocalMatch(matchId)) {
    // The view has to exist before the flag is set: for a local match GameMatch dereferences
    // localMatch_ without a null check.
    localMatch_ = std::make_unique<Match>(game::ToMatch(*local));
    isLocalMatch_ = true;
  } else {
    localMatch_.reset();
    isLocalMatch_ = false;
  }
  // For an id that is not local this is where the social cache is first asked, so an unknown match
  // throws out of Init here.
  Match& match = GameMatch();
  // A match without a game state has no tuning; it then plays as an untuned, timed match.
  matchTuning_ = match.GetMatchTuning().value_or(game::MatchTuningComponent());
  log_.Info("@Match play\n" + match.PrintInfo());
}

// The reference is for immediate use. A local view is replaced when it is rebuilt, which destroys
// the object that earlier calls returned, so nothing should hold it across a command or a
// co_await.
PellmoraMatchHandler::Match& PellmoraMatchHandler::GameMatch() const {
  if (isLocalMatch_) {
    game::LocalMatch* local = FindLocalMatch(matchId_);
    if (local == nullptr) throw std::out_of_range("The local match " + matchId_ + " is gone from the player record");
    // Comparing addresses notices an entry that was replaced, but not one changed in place; after
    // a submitted turn RefreshLocalMatch rebuilds the view for that case.
    if (localMatch_->LocalMatch != local) localMatch_ = std::make_unique<Match>(game::ToMatch(*local));
    return *localMatch_;
  }
  Services::Social::MatchManager* matches = Pellmora().SocialMatches();
  Match* cached = matches != nullptr ? matches->FindMatch(matchId_) : nullptr;
  if (cached == nullptr) throw std::out_of_range("No match with id " + matchId_ + " in the social match cache");
  return *cached;
}

// Null when the match carries no game state, which each use has to allow for.
game::MatchGameState* PellmoraMatchHandler::GameState() const { return GameMatch().DeserializedGameState(); }

MaybeOwned<game::PlayerTurnState> PellmoraMatchHandler::PlayerTurnState() const {
  return Pellmora().GetPlayerTurnState(matchId_, nullptr);
}

Vevidu::Game::Player* PellmoraMatchHandler::Player() const { return Vevidu::Game::GameState::Player(); }

// Both conditions are needed. After PauseTurn the stored status is still TurnStarted while the
// flag is false, and a status changed by a command ends the turn although the flag is still true.
// The flag comes first, so a stopped clock needs no service lookup.
bool PellmoraMatchHandler::TurnInProgress() const {
  return turnActive_ && PlayerTurnState()->status() == game::TurnStarted;
}

bool PellmoraMatchHandler::IsMatchComplete() const { return GameMatch().Status == Match::MatchStatus_Complete; }

bool PellmoraMatchHandler::IsResolved() const {
  const game::Player* record = CurrentRecord();
  if (record == nullptr) return false;
  const auto& resolved = record->resolved_matches();
  return std::find(resolved.begin(), resolved.end(), matchId_) != resolved.end();
}

bool PellmoraMatchHandler::IsFtueMatch() const {
  const game::MatchGameState* state = GameState();
  return state != nullptr && state->mode() == kFtueMode;
}

// Besides hiding the countdown time, this switches off the periodic saves, the end of the turn by
// time and the time bonus in ScoreTurn.
bool PellmoraMatchHandler::IsTimerDisabled() const { return matchTuning_.disable_timer() || IsFtueMatch(); }

Engine::Task<void> PellmoraMatchHandler::SetTurnStatus(game::PlayerTurnStatus status) {
  co_await game::Enqueue(ServiceLocator::SimulationManager(),
                         MatchPlayerTurnSetStatusCommand::Create(matchId_, status));
}

Engine::Task<void> PellmoraMatchHandler::StartTurn(int extraTime) {
  // A paused turn does not count as in progress and is not refused here; ResumeTurn is the call
  // that carries one on.
  if (TurnInProgress()) {
    log_.Error("Turn already started");
    co_return;
  }
  // The extra seconds are added even when the timer is disabled: a start time of 0 with 15 extra
  // seconds stores 15.
  const float turnTime = static_cast<float>(GetStartTurnTime() + extraTime);
  const auto alive = lifetime_.Watch();
  co_await game::Enqueue(ServiceLocator::SimulationManager(), MatchPlayerTurnStartCommand::Create(matchId_, turnTime));
  // The handler may have gone while the command ran, and both calls below use its members.
  if (!alive) co_return;
  CountMatchAction(StatsAction::turn_started, {});
  // ResumeTurn reads the stored status itself, so the clock starts only if the record really says
  // TurnStarted.
  ResumeTurn();
}

void PellmoraMatchHandler::ResumeTurn() {
  if (PlayerTurnState()->status() != game::TurnStarted) return;
  turnActive_ = true;
  turnTimestamp_ = GameTime::Now();
  // Read after the timestamp is reset, so that next to nothing is charged and the value matches
  // the stored time. With the old timestamp the pause itself would cost up to
  // MaxSecondsChargedPerPoll.
  lastTimeRemainingSave_ = GetTurnTimeRemaining();
}

void PellmoraMatchHandler::PauseTurn() {
  // A restart tears the services down before the screen that pauses here;
  // there is nothing to store the time in, and the last poll stored it.
  if (turnActive_ && ServiceLocator::Pellmora() == nullptr) {
    turnActive_ = false;
    return;
  }
  if (!TurnInProgress()) return;
  // Has to come before the flag is cleared: GetTurnTimeRemaining subtracts the running seconds
  // only while the turn is in progress, so the other order would lose the time since the last
  // save.
  SaveTimeRemaining(true);
  turnActive_ = false;
}

// The stored status and time stay as they were; the time left then reads as the last saved value.
void PellmoraMatchHandler::EndTurn() { turnActive_ = false; }

void PellmoraMatchHandler::ExtendTurn(int seconds) {
  // The timestamp is not moved here, so a running clock would be charged twice: with 10 stored and
  // 0.5 seconds elapsed, adding 15 stores 24.5, and the next reading takes off the same 0.5 again.
  EnqueueTimeRemaining(GetTurnTimeRemaining() + static_cast<float>(seconds));
}

int PellmoraMatchHandler::GetStartTurnTime() const { return IsTimerDisabled() ? 0 : matchTuning_.player_turn_time(); }

float PellmoraMatchHandler::GetTurnTimeRemaining() const {
  float saved = PlayerTurnState()->time_remaining();
  // With 20 seconds stored and 0.4 elapsed this gives 19.6; after a freeze of 30 seconds it gives
  // 18.9. The cap has to stay above SaveIntervalSeconds: with a smaller one the charge would stop
  // before a save is due, the timestamp would never move and the clock would stand still.
  if (TurnInProgress()) saved -= std::min(SecondsSince(turnTimestamp_), MaxSecondsChargedPerPoll);
  return std::max(saved, 0.0f);
}

bool PellmoraMatchHandler::CheckPlayerTurnOver() {
  // A paused clock answers true as well, so the result means the time is up only while the turn is
  // running.
  if (!TurnInProgress()) return true;
  if (IsTimerDisabled()) return false;
  // Saving before the final reading lets the poll that finds the time at zero store that zero too.
  SaveTimeRemaining(false);
  return GetTurnTimeRemaining() <= 0;
}

// A forced save skips the interval but not the timer check, so a match without a timer stores
// nothing even on a pause.
void PellmoraMatchHandler::SaveTimeRemaining(bool force) {
  if (IsTimerDisabled()) return;
  const float timeRemaining = GetTurnTimeRemaining();
  // The end of the time is stored once; polls after it have nothing new to store.
  const bool ranOut = timeRemaining <= 0 && lastTimeRemainingSave_ > 0;
  // After a save at 20.0 a reading of 19.3 is skipped and one of 18.9 is stored; exactly 19.0
  // still waits, as the comparison is strict.
  if (!ranOut && !force && !(timeRemaining < lastTimeRemainingSave_ - SaveIntervalSeconds)) return;
  // Once this holds 0, ranOut is false on later polls, which is what makes the final save happen
  // once.
  lastTimeRemainingSave_ = timeRemaining;
  // Moves together with the stored value; otherwise the seconds just taken off would be charged
  // again at the next reading. Whatever a long gap had beyond the cap is dropped for good here.
  turnTimestamp_ = GameTime::Now();
  EnqueueTimeRemaining(timeRemaining);
}

Engine::Task<void> PellmoraMatchHandler::HandleSubmitTurnAchievements(std::int32_t points, std::int32_t bonusPoints,
                                                                      std::optional<game::PlayerTurnScore> score) {
  // Lists are built outside the co_await: g++ 12 cannot take an initializer list inside one.
  game::AchievementScoreValues turnValues = {{game::Points, points}, {game::UpperBonus, bonusPoints}};
  co_await TryScore(game::SubmitTurn, std::move(turnValues), 1);
  // The turn is reported as one event with its two values apart, the points as an amount: 20
  // points with a bonus of 35 add 55 here.
  co_await TryScore(game::ScorePoints, std::nullopt, points + bonusPoints);
  // A slot filled for zero points is not reported as a score, and a classic card has no slot to
  // report.
  if (score.has_value() && score->score() > 0) co_await SubmitScoreAchievements(std::move(*score));
}

Engine::Task<void> PellmoraMatchHandler::SubmitScoreAchievements(game::PlayerTurnScore score) {
  co_await TryScore(game::SubmitScore, SubmitScoreValues(score), 1);
}

Engine::Task<void> PellmoraMatchHandler::HandleMatchEndAchievements(MatchEndSummary summary) {
  co_await MatchEndReporter::Run(MatchEndReporter::Describe(summary, GameMatch()));
}

PellmoraMatchHandler::ScoredTurn PellmoraMatchHandler::ScoreTurn(
    const std::optional<game::PlayerTurnScore>& score) const {
  const game::Player* record = CurrentRecord();
  if (record == nullptr) throw std::logic_error("A turn needs the current player");
  const game::MatchGameState* state = GameState();
  if (state == nullptr) throw std::invalid_argument("The match " + matchId_ + " has no game state to take a turn");
  const std::int64_t playerId = record->id();
  ScoredTurn scored;
  if (state->enable_turn_based()) {
    if (!score.has_value())
      throw std::invalid_argument("A turn of the turn-based match " + matchId_ + " needs its slot");
    scored.turnScore = Pellmora().CalculateTurnScore(matchId_, playerId, *score, scored.bonusPoints);
    PellmoraGameManager::Scores slot;
    *slot.Add() = *score;
    // The turn carries just the slot scored now, not the whole card, and 0 seconds left, since
    // time earns nothing in a turn-based match.
    scored.turn = game::CreatePlayerTurn(playerId, scored.turnScore, scored.bonusPoints, std::move(slot), 0);
    return scored;
  }
  // The card as the turn state holds it, copied once, into the turn.
  const MaybeOwned<game::PlayerTurnState> turnState = PlayerTurnState();
  std::int32_t faceScoreTotal = 0;
  scored.turnScore =
      ScoringRules::CalculateScore(turnState->scores(), faceScoreTotal, scored.bonusPoints, true) - scored.bonusPoints;
  // A started second counts in full: 12.2 seconds left become 13. While the clock runs the result
  // depends on the moment of the call, so a later call may give fewer points.
  const std::int32_t secondsLeft = std::max(0, static_cast<std::int32_t>(std::ceil(GetTurnTimeRemaining())));
  if (!IsTimerDisabled()) {
    scored.turnScore += static_cast<std::int32_t>(PellmoraGameManager::ScoreTimeMultiplier) * secondsLeft;
  }
  scored.turn =
      game::CreatePlayerTurn(playerId, scored.turnScore, scored.bonusPoints, turnState->scores(), secondsLeft);
  return scored;
}

Engine::Task<std::string> PellmoraMatchHandler::SubmitPlayerTurn(std::optional<game::PlayerTurnScore> score) {
  // Scored before the first wait, while the handler, the turn state and the clock are still at
  // hand. A missing player, game state or slot throws here, before anything is filed or sent.
  const ScoredTurn scored = ScoreTurn(score);
  const auto alive = lifetime_.Watch();
  // Everything the delivery needs is taken now, so that the turn is ended on
  // the record even when the screen lets the handler go on the way.
  const std::string matchId = matchId_;
  const bool isLocal = isLocalMatch_;
  const game::MatchTuningComponent tuning = matchTuning_;
  // Cleared below on the two branches where the service has the turn; on the others it goes along
  // with the end command.
  std::optional<game::MatchGameStateTurn> turnToSave = scored.turn;

  if (isLocal) {
    co_await game::Enqueue(ServiceLocator::SimulationManager(),
                           MatchLocalSubmitTurnCommand::Create(matchId, scored.turn));
    // Has to follow the player's command, because the bot's turn is generated from the state that
    // command leaves.
    co_await SubmitBotReply(matchId, tuning);
  } else if (GameMatch().ActivePlayer == CurrentRecord()->id()) {
    const std::string failure = co_await SubmitPlayerTurn(scored.turn);
    // Leaving before the end command keeps the turn open on the record, so the player can submit
    // it again.
    if (!failure.empty()) co_return failure;
    turnToSave.reset();
  } else if (IsTurnOnService(GameMatch(), scored.turn)) {
    // A retry after a reply that came too late: the service has the turn
    // already, and a saved copy would reach it a second time.
    turnToSave.reset();
  }

  co_await game::Enqueue(ServiceLocator::SimulationManager(),
                         MatchPlayerTurnEndCommand::Create(matchId, scored.turnScore, std::move(turnToSave)));
  // The commands may have changed the entry in place, which the address check in GameMatch does
  // not notice.
  if (alive && isLocal) RefreshLocalMatch();
  co_await HandleSubmitTurnAchievements(scored.turnScore, scored.bonusPoints, std::move(score));
  // Tested again because the handler may also have gone during the reports, which run without it.
  if (alive) LogTurnFinished(scored.turnScore);
  co_return std::string();
}

// Tries the turn on a copy of the game state, then picks one of three sends: complete the match,
// pass with a bot's prepared reply, or pass to the opponent. No member is read after the send, so
// the handler may go while it runs.
Engine::Task<std::string> PellmoraMatchHandler::SubmitPlayerTurn(game::MatchGameStateTurn playerTurn) {
  GameMatchManager* matches = ServiceLocator::GameMatches();
  Services::Social::MatchManager* table = Pellmora().SocialMatches();
  // The reply replaces the table's record; this one stays for the whole send.
  std::shared_ptr<Match> match;
  if (table != nullptr) {
    const auto found = table->AllMatches().find(matchId_);
    if (found != table->AllMatches().end()) match = found->second;
  }
  if (matches == nullptr || matches->Service() == nullptr || match == nullptr ||
      match->DeserializedGameState() == nullptr) {
    log_.Error("Could not send the turn of match " + matchId_ + ": the social match client is missing");
    co_return SocialServiceUnavailable;
  }
  // A copy, so that a refused turn or a failed send leaves the cached state as it was and a retry
  // starts from the same position.
  game::MatchGameState state = *match->DeserializedGameState();
  // The service's record says who plays: a player who joined after the state
  // was stored is not in it yet. Alone, a classic turn would complete the match.
  for (const std::int64_t playerId : match->Players) game::AddPlayer(state, playerId);
  if (game::OpponentPlayer(state) == nullptr || !game::SubmitMatchTurn(state, playerTurn)) {
    log_.Error("The turn of match " + matchId_ + " has no opponent to be played against yet");
    co_return std::string(NoOpponent);
  }
  // Checked after the turn was applied, so the player's own last turn is what completes the match.
  const bool complete = game::CheckComplete(state);
  std::optional<BotTurnGenerator::BotTurn> botTurn;
  if (!complete && match->IsBotMatch) {
    const std::optional<game::MatchTuningComponent> tuning = match->GetMatchTuning();
    // Generated from the state that already holds the player's turn. Without tuning, or when no
    // turn comes back, the match is passed on as one without a bot.
    if (tuning) botTurn = BotTurnGenerator::Generate(state, *tuning, false);
  }

  GameMatchManager::PassTurnResult result;
  if (complete) {
    // A match without a winning player is sent with 0 as the winner.
    const std::int64_t winner = game::GetWinningPlayer(state).value_or(0);
    result = co_await matches->CompleteMatch(*match, state, winner, "", "", "", "", "", "", 0);
  } else if (botTurn) {
    // The bot's turn goes into a second copy: the service gets the state after the player's turn,
    // and beside it the state after the reply with its delay.
    game::MatchGameState next = state;
    game::SubmitMatchTurn(next, botTurn->CreatePlayerTurn());
    std::string nextJson;
    if (!google::protobuf::util::MessageToJsonString(next, &nextJson).ok()) {
      throw std::runtime_error("Could not write the bot's next game state");
    }
    const std::int32_t delay = GetBotTurnDuration(state);
    result = co_await matches->PassTurn(*match, state, "", "", "", "", std::move(nextJson), delay, "", "", "",
                                        game::CheckComplete(next), false, "", "", 0, {});
  } else {
    result = co_await matches->PassTurn(*match, state, "", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {});
  }
  if (result.WasSuccessful) co_return std::string();
  // Kept apart from an error code because the service may have taken the turn all the same. If the
  // move has passed on by the time of a retry, IsTurnOnService recognizes the turn.
  if (result.DidTimeOut) co_return std::string(TimedOut);
  co_return std::to_string(result.ErrorCode);
}

bool PellmoraMatchHandler::IsTurnOnService(const Match& match, const game::MatchGameStateTurn& turn) {
  const game::MatchGameState* state = match.DeserializedGameState();
  // Without a state there is no sign of the turn, so the caller goes on holding it as a turn to
  // save.
  if (state == nullptr) return false;
  // A classic match keeps one turn per player, keyed by player id, so the key alone answers.
  if (!state->enable_turn_based()) return state->turns().contains(turn.player_id());
  // A slot is scored once per player: a filed turn of the player with one of
  // this turn's slots is this turn.
  for (const game::MatchGameStateTurn& filed : state->submitted_turns()) {
    if (filed.player_id() != turn.player_id()) continue;
    for (const game::PlayerTurnScore& slot : turn.scores()) {
      for (const game::PlayerTurnScore& other : filed.scores()) {
        if (other.type() == slot.type()) return true;
      }
    }
  }
  return false;
}

bool PellmoraMatchHandler::CheckOpponentTurnNeedsRecap(game::MatchGameStateTurn& opponentTurn,
                                                       std::int32_t& index) const {
  opponentTurn.Clear();
  const std::optional<std::int32_t> found = OpponentTurnToRecap();
  index = found.value_or(0);
  if (!found) return false;
  // The state needs no null check here: an index was found in it just before.
  opponentTurn = GameState()->submitted_turns(*found);
  return true;
}

std::optional<std::int32_t> PellmoraMatchHandler::OpponentTurnToRecap() const {
  const game::MatchGameState* state = GameState();
  const game::Player* record = CurrentRecord();
  if (state == nullptr || record == nullptr) return std::nullopt;
  // With a last_recap_index of 2 the search starts at 3; if turn 3 is the player's own and turn 4
  // the opponent's, the result is 4. The lower bound keeps a negative stored index from reaching
  // before the first turn.
  for (std::int32_t i = std::max(0, PlayerTurnState()->last_recap_index() + 1); i < state->submitted_turns_size();
       ++i) {
    if (state->submitted_turns(i).player_id() != record->id()) return i;
  }
  return std::nullopt;
}

std::int32_t PellmoraMatchHandler::GetBotTurnDuration(const game::MatchGameState& gameState) const {
  if (gameState.enable_turn_based()) return 0;
  if (matchTuning_.bots_play_immediately() || matchTuning_.bot_turn_times().empty()) return 0;
  // One roll serves the whole loop; a new one for each entry would distort the shares.
  const float roll = Engine::Random::Value();
  float chance = 0;
  for (const game::BotTurnTimeTuning& entry : matchTuning_.bot_turn_times()) {
    chance += entry.pick_chance();
    // With chances of 0.5, 0.3 and 0.2 and a roll of 0.7, the sum is 0.5 and then 0.8, so the
    // second entry's time is taken.
    if (chance >= roll) return entry.time_seconds();
  }
  return 0;
}

Engine::Task<MatchEndSummary> PellmoraMatchHandler::ProcessMatchEnd() {
  // Used only before the first co_await, since the view or the cached match may be replaced while
  // a command runs.
  const Match& match = GameMatch();
  const game::Player* record = CurrentRecord();
  if (record == nullptr) throw std::logic_error("A match end summary needs the current player");
  MatchEndSummary summary(match, record->id());
  summary.timerDisabled = IsTimerDisabled();
  // Returns before any command or report, which makes a repeated call harmless to the record and
  // the counts.
  if (IsResolved()) co_return summary;

  const auto alive = lifetime_.Watch();
  const bool isLocal = isLocalMatch_;
  // The logger is not owned by the handler, so this reference can still be used after the handler
  // has gone, which log_ itself cannot. The reporter is fetched early for the same reason.
  Engine::Logger& log = log_;
  MatchEndReporter& reporter = Pellmora().Reports();
  const game::PlayerCommandResult resolved = co_await game::Enqueue(
      ServiceLocator::SimulationManager(),
      ResolvedMatchCommand::Create(matchId_, summary.playerPerformance, summary.opponentPerformance,
                                   MatchEndReporter::Describe(summary, GameMatch())));
  // A failed resolution settled nothing: reporting the match would count a match the record does not hold.
  if (!resolved.successful()) {
    throw std::runtime_error("The match " + summary.matchId + " could not be resolved: " + resolved.error_message());
  }
  // Resolved meanwhile by another flow: this one reports nothing.
  if (!resolved.has_resolved_match_result()) co_return summary;
  summary.grants.emplace(resolved.resolved_match_result().grants().begin(),
                         resolved.resolved_match_result().grants().end());
  // The reports go out even when the screen has let the handler go meanwhile (a restart may free the reporter: its
  // run goes on); only the analytics count needs the handler's view of the match.
  co_await reporter.Report(summary.matchId);
  if (alive) {
    CountMatchAction(StatsAction::game_finished, {});
  } else {
    log.Warn("The match " + summary.matchId + " ended after its handler went; its end is not counted");
  }
  if (!isLocal) {
    // Goes through the service locator alone, so it needs no live handler; local matches are left
    // out.
    if (IAdjustManager* adjust = ServiceLocator::Adjust()) adjust->LogMatchComplete();
  }
  co_return summary;
}

// Rebuilds without comparing addresses, unlike GameMatch. If the entry is gone the old view stays,
// and the next GameMatch call throws.
void PellmoraMatchHandler::RefreshLocalMatch() {
  game::LocalMatch* local = FindLocalMatch(matchId_);
  if (local != nullptr) localMatch_ = std::make_unique<Match>(game::ToMatch(*local));
}

void PellmoraMatchHandler::LogTurnFinished(std::int32_t turnScore) {
  CountMatchAction(StatsAction::turn_finished, {{StatsProp::points, turnScore}});
}

// Reads the match through GameMatch, so a coroutine may call it after a wait only while its
// lifetime token holds.
void PellmoraMatchHandler::CountMatchAction(StatsAction action, StatsProperties properties) {
  IStats* stats = ServiceLocator::Stats();
  if (stats == nullptr) return;
  if (IAnalyticsManager* analytics = ServiceLocator::Analytics()) {
    // The match's properties are written over the caller's: where both set the same one, the
    // match's value is counted.
    for (auto& [prop, value] : analytics->GetMatchProperties(GameMatch())) properties[prop] = std::move(value);
  }
  stats->Count(action, properties);
}

// The callers are plain functions that cannot wait, so the command is started and its task handed
// to WrapErrors; they go on without knowing its outcome.
void PellmoraMatchHandler::EnqueueTimeRemaining(float timeRemaining) const {
  Common::TaskExtensions::WrapErrors(game::Enqueue(
      ServiceLocator::SimulationManager(), MatchPlayerTurnSetTimeRemainingCommand::Create(matchId_, timeRemaining)));
}

}  // namespace Vevidu::Game
