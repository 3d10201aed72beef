#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/testing/TestContentPack.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/match/player_match.pb.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"

namespace Vevidu::Game::Testing {

class MatchTestBed;

// Test support: plays whole local matches against the bot on a test bed, for
// the end-to-end tests, their golden transcripts and the benchmark, through the player
// commands alone and in the order the match screens and flows enqueue them:
// create and accept the match, start each turn, deal, draw with holds, score,
// submit the player's turn and then the bot's reply, end the turn, and resolve
// the match at the end; or, as the match screen does, the turn submission and
// the match end through the match's turn handler. The player follows a small fixed strategy, so that
// with fixed seeds a match always plays out the same; the driver writes down
// every move in a transcript. A command that fails, or a deck that loses or
// repeats a card, stops the match with std::runtime_error. Game time moves by
// fixed amounts per move on the engine clock. Main thread only.
class LocalMatchDriver {
 public:
  enum class Model { Classic, TurnBased };
  // Who files the player's turn, the bot's reply and the turn end, and
  // resolves the match: the driver through the commands, or the turn handler.
  // Either way the match's turn handler scores the turns and finds the bot's
  // turn to replay, as it does for the match screens.
  enum class Submission { Commands, Handler };
  // The parts of the player record a match is expected to change, as text by path.
  using Flat = std::map<std::string, std::string>;

  // Game-clock seconds the player spends on one draw and on picking a slot.
  static constexpr double SecondsPerDraw = 3;
  static constexpr double SecondsPerSlot = 2;

  // The content the driver's matches are meant for: the global tuning, a
  // "classic" and a "classic_tb" match tuning with win and lose rewards and
  // their own bot difficulties, the default bot difficulty for the matches
  // that flows create, and the premium currency.
  static TestContentPack Pack();
  // The rewards of the pack's match tunings.
  static constexpr std::int32_t ClassicWinGems = 25;
  static constexpr std::int32_t ClassicLoseGems = 5;
  static constexpr std::int32_t TurnBasedWinGems = 40;
  static constexpr std::int32_t TurnBasedLoseGems = 8;
  static constexpr const char* TrophyCounter = "trophies";
  static constexpr std::int32_t ClassicWinTrophies = 1;
  static constexpr std::int32_t TurnBasedWinTrophies = 2;
  // The slot-0 deal of the pack's classic tuning.
  static constexpr const char* ClassicCuratedDeal = "Ks Kc Kh Qd Js";
  static constexpr std::int32_t ClassicTurnTime = 150;
  static constexpr std::int32_t TurnBasedTurnTime = 30;

  // What a played match came to.
  struct Result {
    std::string transcript;
    std::int32_t myScore = 0;
    std::int32_t botScore = 0;
    // The winner's id; 0 for a draw.
    std::int64_t winner = 0;
    // The resolution's granted rewards.
    std::vector<game::Grant> grants;
    // Every turn record submitted, in order.
    std::vector<game::MatchGameStateTurn> myTurns;
    std::vector<game::MatchGameStateTurn> botTurns;
  };

  // Plays through the bed's match-play service, setting its turn-based
  // experiment for each match.
  explicit LocalMatchDriver(MatchTestBed& bed);
  ~LocalMatchDriver();
  LocalMatchDriver(const LocalMatchDriver&) = delete;
  LocalMatchDriver& operator=(const LocalMatchDriver&) = delete;

  // Restarts the shuffle generator, the engine's random range and the
  // player's seeded streams from one seed.
  void Seed(std::uint32_t seed);

  // One practice match against the bot under `matchId`, from creation to resolution.
  Result Play(const std::string& matchId, Model model, Submission submission = Submission::Commands);
  // A local match against the bot that a flow has created and opened (an
  // event's match, its first turn accepted), played in its own model from
  // the screen's intro to resolution. Only the turn handler's match end
  // reports it to the features that wait for it.
  Result PlayOn(const std::string& matchId, Submission submission = Submission::Handler);

 private:
  Engine::Task<game::PlayerCommandResult> Run(game::PlayerCommand command);
  const game::PlayerTurnState& TurnState() const;
  game::LocalMatch& Local() const;
  void CheckDeck() const;
  void Say(const std::string& line);

  void Begin(const std::string& matchId, bool turnBased, Submission submission);
  // `before`: the watched parts as the match began. `firstOpen`: the driver
  // accepts the first turn, as the flows' first open does.
  Result PlayToResolution(const Flat& before, bool firstOpen);
  void Create(Model model);
  void Open(bool firstOpen);
  void PlayClassicTurn();
  void PlayTurnBasedTurn(int turnNumber);
  // Draws up to twice for the best open slot, then the slot to score.
  game::PlayerTurnScore PlaySlot();
  void Draw(const std::vector<std::int32_t>& heldPositions);
  void SaveTimeRemaining();
  // Files the player's turn (with the scored slot of a turn-based turn), the
  // bot's reply and the turn end; writes down the turns that came of it.
  void SubmitTurn(PellmoraMatchHandler::ScoredTurn scored, const std::optional<game::PlayerTurnScore>& slot);
  void SubmitBotTurn();
  void RecordTurnsFrom(int firstIndex);
  void DescribeBotTurn(const game::MatchGameStateTurn& turn);
  void Resolve();
  std::vector<game::Grant> ResolveThroughCommand(const MatchEndSummary& summary);
  void WriteChanges(const Flat& before);

  std::vector<game::ScoreType> OpenSlots() const;

  MatchTestBed& bed_;
  const PellmoraGameManager& pellmora_;
  bool turnBased_ = false;
  Submission submission_ = Submission::Commands;
  std::unique_ptr<PellmoraMatchHandler> handler_;
  std::string matchId_;
  double turnStartedAt_ = 0;
  float turnTime_ = 0;
  Result result_;
};

}  // namespace Vevidu::Game::Testing
