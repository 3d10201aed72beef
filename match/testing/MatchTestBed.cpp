/*
 * Builds the world the match tests run in and drives it. One constructor assembles content, a
 * player and the services itself; the other joins a player bed it is given, and both register the
 * match commands with this bed's match-play service. A command then goes through the simulation
 * manager to a task, and the event loop is pumped until that task finishes.
 */
#include "match/testing/MatchTestBed.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "match/commands/MatchCommands.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game::Testing {

game::MatchTuningComponent& AddMatchTuning(TestContentPack& pack, std::int32_t id, const std::string& format,
                                           const std::string& mode) {
  game::MatchTuningComponent& tuning = *pack.Add(id, "e_match_tuning_" + std::to_string(id), {game::MatchTuning})
                                            .mutable_components()
                                            ->mutable_match_tuning();
  tuning.set_format_filter(format);
  tuning.set_mode_filter(mode);
  // Starting values only: the returned reference points into the pack, so a caller can overwrite
  // them.
  tuning.set_player_turn_time(300);
  tuning.set_bot_difficulty_etid(KnownETs::BotDifficultyDefault);
  return tuning;
}

game::GlobalTuningComponent& AddGlobalTuning(TestContentPack& pack) {
  return *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
}

game::ResourceComponent& AddPremiumCurrency(TestContentPack& pack) {
  return TestResources::Add(pack, KnownETs::PremiumCurrency, 0, 1'000'000);
}

TestContentPack MatchTestBed::BasicPack() {
  TestContentPack pack;
  AddGlobalTuning(pack);
  AddMatchTuning(pack, 1, "Default", "classic");
  return pack;
}

// The member order in the class matters: ownPlayers_ must exist before bed_ binds to it, and
// content_ before services_ takes its manager. Init comes last, when the clock, the commands, the
// match-play service and analytics are already in place.
MatchTestBed::MatchTestBed(const TestContentPack& pack, IRankingChallengeManager* rankingChallenge)
    : content_(std::in_place, pack),
      ownPlayers_(std::in_place, Directory.Path()),
      bed_(*ownPlayers_),
      services_(std::in_place, &content_->Manager()) {
  ServiceLocator::SetTime(&Clock);
  MatchCommands::Register(bed_.Registry, Pellmora, rankingChallenge);
  ServiceLocator::SetPellmora(&Pellmora);
  ServiceLocator::SetAnalytics(&Analytics);
  if (!bed_.Init().Successful) throw std::runtime_error("The test player could not be made");
}

// content_, ownPlayers_ and services_ stay empty here, and Init is not called on the given bed.
MatchTestBed::MatchTestBed(PlayerTestBed& players, IRankingChallengeManager* rankingChallenge) : bed_(players) {
  MatchCommands::Register(bed_.Registry, Pellmora, rankingChallenge);
  ServiceLocator::SetPellmora(&Pellmora);
}

// The player bed and this bed's own scope put the service locator and the game state back as they go.
MatchTestBed::~MatchTestBed() = default;

void MatchTestBed::PumpUntil(const std::function<bool()>& done) {
  // A task that is already done costs no pump. The deadline is set only after these pumps, and
  // running out of time returns quietly: Finish then checks the task and throws.
  constexpr int kMaxPumps = 50;
  for (int i = 0; i < kMaxPumps && !done(); ++i) Loop().Pump();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    Loop().Frame(0);
    std::this_thread::yield();
  }
}

game::Player& MatchTestBed::Record() { return bed_.Player().Record(); }

Engine::Task<game::PlayerCommandResult> MatchTestBed::Enqueue(game::PlayerCommand command) {
  return game::Enqueue(ServiceLocator::SimulationManager(), std::move(command));
}

game::PlayerCommandResult MatchTestBed::Run(game::PlayerCommand command) { return Await(Enqueue(std::move(command))); }

game::LocalMatch& MatchTestBed::AddLocalMatch(const std::string& matchId, const std::string& mode, bool turnBased) {
  // Use a new matchId for each call. For an existing one, operator[] returns the stored match, and
  // the add_players calls below would append to it, leaving four players instead of two.
  game::LocalMatch& local = (*Record().mutable_local_matches())[matchId];
  local.set_unique_id(matchId);
  local.set_local_match_type(game::Practice);
  local.set_status(Services::Social::Match::MatchStatus_InProgress);
  local.set_is_player_turn(true);
  game::MatchGameState& state = *local.mutable_game_state();
  state.set_match_id(matchId);
  state.set_mode(mode);
  state.set_enable_turn_based(turnBased);
  state.add_players()->set_player_id(Record().id());
  state.add_players()->set_player_id(-1);
  return local;
}

}  // namespace Vevidu::Game::Testing
