#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/math/Vec2.h"
#include "game/match/player_match.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// Picks the next move of the current player in a match shown on its
// screen, by the simple player strategy: a card whose hold must change, the
// draw button, the slot item to score, a tutorial's continue control or what its hands point at (a card not held
// yet, the draw button, a slot), and at the match end the overlay's
// plain claim of the rewards, the league panel's continue, then its close button. Each move is chosen afresh from the
// player's record and the widgets shown. After a move no other comes until the record has changed, or until a while has
// passed, so a move the screen ignored while busy comes again but one still under way is not made twice. Whoever drives
// the screen (the game's autoplay, the whole-match tests) presses the node. Main thread only.
class ScriptedMatchPlayer {
 public:
  // The draw button and the match end's claim and close buttons, by node name.
  static constexpr const char* DrawButton = "DrawButton";
  static constexpr const char* ClaimButton = "ClaimRewardsButton";
  static constexpr const char* CloseButton = "LobbyButton";
  static constexpr const char* LeaguesContinueButton = "LeaguesContinueButton";
  // A match tutorial's continue control, which comes before any other move while shown.
  static constexpr const char* TutorialContinueButton = "TutorialContinueButton";
  // Seconds of the engine's real-time clock before an unanswered move comes again.
  static constexpr double RetrySeconds = 2;
  static constexpr double RulesPageSeconds = 0.5;

  enum class Kind { Hold, Release, Draw, Score, Claim, Close, Continue };
  struct Move {
    Kind kind = Kind::Draw;
    Engine::Node* target = nullptr;
    // The middle of the target on the screen, where a touch reaches it.
    Engine::Vec2 at;
    // The card of a hold or a release.
    game::Card card;
    // The slot scored, with its points and cards.
    game::PlayerTurnScore slot;
  };

  explicit ScriptedMatchPlayer(std::string matchId) : matchId_(std::move(matchId)) {}

  const std::string& MatchId() const { return matchId_; }
  // The match is over: a local one on the player's record, one of the service in its match cache.
  bool IsOver() const;
  // None while the screen shows nothing to act on, its input is off (a touch
  // would not reach the move's widget) or the last move is under way.
  std::optional<Move> Next();

  // The active node of that name under any root; null when none is shown.
  static Engine::Node* FindShown(const std::string& name);
  // Where a touch on the node lands: its middle on the screen, when the node
  // (or one of its children) is what a touch there reaches.
  static std::optional<Engine::Vec2> TouchPoint(const Engine::Node& node);
  // The node's centre in screen pixels, whatever a touch there would reach.
  static Engine::Vec2 ScreenCentre(const Engine::Node& node);

 private:
  std::optional<Move> Pick() const;
  std::optional<Move> NextInTurn() const;
  std::optional<Move> PointedAt() const;
  // What a move changes: the hand, the holds, the slots, the draws and the match's status.
  std::string Fingerprint() const;

  std::string matchId_;
  std::optional<std::string> lastFingerprint_;
  double lastMoveAt_ = 0;
};

}  // namespace Vevidu::Game
