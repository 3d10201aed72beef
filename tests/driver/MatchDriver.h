#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/match/player_match.pb.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game::Testing {

// The test client's match commands, on the matches of the social service,
// one flow at a time ("busy" error otherwise):
//   match find FORMAT MODEL [human]
//                              quick play: finds or opens a match (MODEL classic or turn-based) and starts or
//                              joins it; "human" asks the service for a human opponent, not the game's choice
//   match turn ID              plays the player's next turn: the whole card of a classic match, one slot of a
//                              turn-based one, with the fixed strategy of the whole-match checks; then sends it
//   match submit ID            sends the scored card of a classic match again, as the screen's retry of a failed send
//   match saved ID             sends the turn kept while the opponent was to move, then clears it
//   match end ID               the match end: the summary and, the first time only, the resolution's rewards
//   match concede ID           concedes and runs the match end
//   match rematch ID           a rematch against the same opponent, started
//   match refresh              reloads the matches from the service, without cleaning
//   match state ID             reports the match as this client holds it
//   match keep ID              keeps a finished match of that id in the cache that the service never listed,
//                              as one it has dropped since: what a refresh that cleans would remove
//   match post ACTION JSON     posts one raw match action with that body and reports the reply
// Each command reports one "match" line with its command and the match state,
// or with "error" when it could not run;
// every match change the game's match manager relays is reported as
// "match_updated". With a seed, each match begins with the card shuffles
// seeded from it. Game time moves by fixed amounts per move, not the wall
// clock, so that a turn's time bonus is the same on every run. Main thread only.
class MatchDriver {
 public:
  using Report = std::function<void(nlohmann::json event)>;

  MatchDriver(Report report, std::optional<std::uint32_t> seed);
  ~MatchDriver();
  MatchDriver(const MatchDriver&) = delete;
  MatchDriver& operator=(const MatchDriver&) = delete;

  // After each frame: subscribes once the match manager is bound, and reports the flow that ended.
  void Update();
  // The words after "match".
  void Handle(const std::vector<std::string>& words, const std::string& line);

 private:
  void Start(std::string command, Engine::Task<nlohmann::json> flow);
  Engine::Task<nlohmann::json> Find(std::string format, bool turnBased, bool human);
  Engine::Task<nlohmann::json> Turn(std::string matchId);
  Engine::Task<nlohmann::json> Resubmit(std::string matchId);
  Engine::Task<nlohmann::json> SendSaved(std::string matchId);
  Engine::Task<nlohmann::json> End(std::string matchId);
  Engine::Task<nlohmann::json> Concede(std::string matchId);
  Engine::Task<nlohmann::json> Rematch(std::string matchId);
  Engine::Task<nlohmann::json> Refresh();
  Engine::Task<nlohmann::json> Post(std::string action, std::string body);

  // The turn's parts, each written down in `lines_`.
  Engine::Task<void> Run(game::PlayerCommand command);
  Engine::Task<void> Accept(const std::string& matchId);
  Engine::Task<game::PlayerTurnScore> PlaySlot(const std::string& matchId);
  Engine::Task<void> Draw(const std::string& matchId, const std::vector<std::int32_t>& heldPositions);
  Engine::Task<void> SpendSeconds(const std::string& matchId, double seconds);
  void Reseed() const;

  nlohmann::json State(const std::string& matchId) const;
  const game::PlayerTurnState* TurnState(const std::string& matchId) const;

  Report report_;
  std::optional<std::uint32_t> seed_;
  bool subscribed_ = false;
  std::vector<Engine::Subscription> subscriptions_;
  std::string command_;
  std::optional<Engine::Task<nlohmann::json>> flow_;
  std::vector<std::string> lines_;
  // Game-clock seconds left of the turn in progress.
  double turnSecondsLeft_ = 0;
};

}  // namespace Vevidu::Game::Testing
