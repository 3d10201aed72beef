#include "match/play/PellmoraMatchHandler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "engine/core/Logger.h"
#include "match/commands/MatchPlayerTurnSetStatusCommand.h"
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"
#include "match/commands/MatchPlayerTurnStartCommand.h"
#include "match/play/CurrentPlayerRecord.h"
#include "match/play/IAnalyticsManager.h"
#include "match/play/LocalMatch.h"
#include "match/play/MatchServices.h"
#include "match/play/PellmoraGameManager.h"
#include "player/GameState.h"
#include "player/GameTime.h"
#include "player/IStats.h"
#include "player/PlayerCommandEnqueue.h"
#include "player/ServiceLocator.h"
#include "services/social/Match.h"
#include "services/social/MatchManager.h"

namespace Vevidu::Game {
namespace {

const char* const kFtueMode = "ftue";

game::LocalMatch* FindLocalMatch(const std::string& matchId) {
  game::Player* record = CurrentPlayerRecord::Get();
  if (record == nullptr) return nullptr;
  const auto found = record->mutable_local_matches()->find(matchId);
  return found == record->mutable_local_matches()->end() ? nullptr : &found->second;
}

float SecondsSince(const Common::DateTime& then) {
  return static_cast<float>(static_cast<double>(GameTime::Now().Subtract(then).Ticks()) /
                            static_cast<double>(Common::TimeSpan::TicksPerSecond));
}

}  // namespace

PellmoraMatchHandler::PellmoraMatchHandler() : log_(Engine::Logger::Get("Vevidu.Game.PellmoraMatchHandler")) {}

PellmoraMatchHandler::~PellmoraMatchHandler() { *alive_ = false; }

PellmoraGameManager& PellmoraMatchHandler::Pellmora() const {
  return MatchServices::RequirePellmora("PellmoraMatchHandler");
}

void PellmoraMatchHandler::Init(const std::string& matchId) {
  matchId_ = matchId;
  if (game::LocalMatch* local = FindLocalMatch(matchId)) {
    localMatch_ = std::make_unique<Match>(game::ToMatch(*local));
    isLocalMatch_ = true;
  } else {
    localMatch_.reset();
    isLocalMatch_ = false;
  }
  Match& match = GameMatch();
  // A match without a game state has no tuning; it then plays as an untuned, timed match.
  matchTuning_ = match.GetMatchTuning().value_or(game::MatchTuningComponent());
  log_.Info("@Match play\n" + match.PrintInfo());
}

PellmoraMatchHandler::Match& PellmoraMatchHandler::GameMatch() const {
  if (isLocalMatch_) {
    game::LocalMatch* local = FindLocalMatch(matchId_);
    if (local == nullptr) throw std::out_of_range("The local match " + matchId_ + " is gone from the player record");
    if (localMatch_->LocalMatch != local) localMatch_ = std::make_unique<Match>(game::ToMatch(*local));
    return *localMatch_;
  }
  Services::Social::MatchManager* matches = Pellmora().SocialMatches();
  Match* cached = matches != nullptr ? matches->FindMatch(matchId_) : nullptr;
  if (cached == nullptr) throw std::out_of_range("No match with id " + matchId_ + " in the social match cache");
  return *cached;
}

game::MatchGameState* PellmoraMatchHandler::GameState() const { return GameMatch().DeserializedGameState(); }

MaybeOwned<game::PlayerTurnState> PellmoraMatchHandler::PlayerTurnState() const {
  return Pellmora().GetPlayerTurnState(matchId_, nullptr);
}

Vevidu::Game::Player* PellmoraMatchHandler::Player() const { return Vevidu::Game::GameState::Player(); }

bool PellmoraMatchHandler::TurnInProgress() const {
  return turnActive_ && PlayerTurnState()->status() == game::TurnStarted;
}

bool PellmoraMatchHandler::IsMatchComplete() const { return GameMatch().Status == Match::MatchStatus_Complete; }

bool PellmoraMatchHandler::IsResolved() const {
  const game::Player* record = CurrentPlayerRecord::Get();
  if (record == nullptr) return false;
  const auto& resolved = record->resolved_matches();
  return std::find(resolved.begin(), resolved.end(), matchId_) != resolved.end();
}

bool PellmoraMatchHandler::IsFtueMatch() const {
  const game::MatchGameState* state = GameState();
  return state != nullptr && state->mode() == kFtueMode;
}

bool PellmoraMatchHandler::IsTimerDisabled() const { return matchTuning_.disable_timer() || IsFtueMatch(); }

Engine::Task<void> PellmoraMatchHandler::SetTurnStatus(game::PlayerTurnStatus status) {
  co_await game::Enqueue(ServiceLocator::SimulationManager(),
                         MatchPlayerTurnSetStatusCommand::Create(matchId_, status));
}

Engine::Task<void> PellmoraMatchHandler::StartTurn(int extraTime) {
  if (TurnInProgress()) {
    log_.Error("Turn already started");
    co_return;
  }
  const float turnTime = static_cast<float>(GetStartTurnTime() + extraTime);
  const std::shared_ptr<bool> alive = alive_;
  co_await game::Enqueue(ServiceLocator::SimulationManager(), MatchPlayerTurnStartCommand::Create(matchId_, turnTime));
  if (!*alive) co_return;
  if (IStats* stats = ServiceLocator::Stats()) {
    StatsProperties properties;
    if (IAnalyticsManager* analytics = MatchServices::Analytics()) {
      for (auto& [prop, value] : analytics->GetMatchProperties(GameMatch())) properties[prop] = std::move(value);
    }
    stats->Count(StatsAction::turn_started, properties);
  }
  ResumeTurn();
}

void PellmoraMatchHandler::ResumeTurn() {
  if (PlayerTurnState()->status() != game::TurnStarted) return;
  turnActive_ = true;
  turnTimestamp_ = GameTime::Now();
  lastTimeRemainingSave_ = GetTurnTimeRemaining();
}

void PellmoraMatchHandler::PauseTurn() {
  if (!TurnInProgress()) return;
  SaveTimeRemaining(true);
  turnActive_ = false;
}

void PellmoraMatchHandler::EndTurn() { turnActive_ = false; }

void PellmoraMatchHandler::ExtendTurn(int seconds) {
  EnqueueTimeRemaining(GetTurnTimeRemaining() + static_cast<float>(seconds));
}

int PellmoraMatchHandler::GetStartTurnTime() const { return IsTimerDisabled() ? 0 : matchTuning_.player_turn_time(); }

float PellmoraMatchHandler::GetTurnTimeRemaining() const {
  float saved = PlayerTurnState()->time_remaining();
  if (TurnInProgress()) saved -= std::min(SecondsSince(turnTimestamp_), MaxSecondsChargedPerPoll);
  return std::max(saved, 0.0f);
}

bool PellmoraMatchHandler::CheckPlayerTurnOver() {
  if (!TurnInProgress()) return true;
  if (IsTimerDisabled()) return false;
  SaveTimeRemaining(false);
  return GetTurnTimeRemaining() <= 0;
}

void PellmoraMatchHandler::SaveTimeRemaining(bool force) {
  if (IsTimerDisabled()) return;
  const float timeRemaining = GetTurnTimeRemaining();
  // The end of the time is stored once; polls after it have nothing new to store.
  const bool ranOut = timeRemaining <= 0 && lastTimeRemainingSave_ > 0;
  if (!ranOut && !force && !(timeRemaining < lastTimeRemainingSave_ - SaveIntervalSeconds)) return;
  lastTimeRemainingSave_ = timeRemaining;
  turnTimestamp_ = GameTime::Now();
  EnqueueTimeRemaining(timeRemaining);
}

void PellmoraMatchHandler::EnqueueTimeRemaining(float timeRemaining) const {
  Common::TaskExtensions::WrapErrors(game::Enqueue(
      ServiceLocator::SimulationManager(), MatchPlayerTurnSetTimeRemainingCommand::Create(matchId_, timeRemaining)));
}

}  // namespace Vevidu::Game
