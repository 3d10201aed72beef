/*
 * Chooses one move at a time for a match on the screen and returns the node to press with its
 * screen point; nothing here presses it. `Next` sets the pace: a shown rules dialog comes first,
 * otherwise `Pick` is consulted once the record's fingerprint has changed or the retry time has
 * passed. `Pick` tries a tutorial's continue button, then what a tutorial's hand points at, then
 * the match end's buttons or a move in the turn. Nodes are looked up afresh on each call, so only
 * the last fingerprint and the time of the last move carry over.
 */
#include "match/screen/ScriptedMatchPlayer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "match/play/PellmoraGameManager.h"
#include "match/rules/SimplePlayerStrategy.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/MatchTutorial.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

// Depth first, the node before its children, so the first match in tree order wins. An inactive
// node ends the search of its whole branch.
Engine::Node* FindShownUnder(Engine::Node& node, const std::string& name) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (node.Name() == name) return &node;
  for (Engine::Node* child : node.Children()) {
    if (Engine::Node* found = FindShownUnder(*child, name)) return found;
  }
  return nullptr;
}

// Gathers across all roots of the main world. The pointers are used within the call that gathered
// them and not stored, since a component may be gone by the next one.
template <class T>
std::vector<T*> ShownComponents() {
  std::vector<T*> found;
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (T* component : root->GetComponentsInChildren<T>()) found.push_back(component);
  }
  return found;
}

// The basic rules shown after a first match's intro: paged through, then closed.
Engine::Node* ShownRulesButton() {
  for (FtueRulesDialog* rules : ShownComponents<FtueRulesDialog>()) {
    if (!rules->GetNode().ActiveInHierarchy()) continue;
    // Continue wins when both buttons are active, so the dialog is not closed while a page can
    // still be turned.
    if (rules->ContinueButton && rules->ContinueButton->ActiveInHierarchy()) return rules->ContinueButton.Get();
    if (rules->CloseButton && rules->CloseButton->ActiveInHierarchy()) return rules->CloseButton.Get();
  }
  return nullptr;
}

// The record names held cards by their unique number, not by their position in the hand.
bool IsHeld(const game::PlayerTurnState& state, std::int32_t unique) {
  return std::find(state.held_cards().begin(), state.held_cards().end(), unique) != state.held_cards().end();
}

}  // namespace

Engine::Node* ScriptedMatchPlayer::FindShown(const std::string& name) {
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    if (Engine::Node* found = FindShownUnder(*root, name)) return found;
  }
  return nullptr;
}

// Averages the corners after each is projected. Without a drawing camera the corners already count
// as screen pixels: (0,0), (100,0), (100,50) and (0,50) give (50,25).
Engine::Vec2 ScriptedMatchPlayer::ScreenCentre(const Engine::Node& node) {
  const auto corners = node.Rect().GetWorldCorners();
  auto* canvas = node.GetComponentInParent<Engine::Canvas>(true);
  Engine::Camera* camera = canvas != nullptr ? canvas->DrawingCamera() : nullptr;
  Engine::Vec2 sum{0, 0};
  for (const auto& corner : corners) sum += camera != nullptr ? camera->WorldToScreenPoint(corner) : corner.XY();
  return sum * (1.0F / static_cast<float>(corners.size()));
}

// Empty both when nothing is hit and when another node lies on top, which is how an overlay holds
// back the moves beneath it. A hit on a child, such as a button's label, counts as the node.
std::optional<Engine::Vec2> ScriptedMatchPlayer::TouchPoint(const Engine::Node& node) {
  const Engine::Vec2 centre = ScreenCentre(node);
  Engine::Node* hit = Engine::EventSystem::Main().TopHit(centre);
  if (hit == nullptr || (hit != &node && !hit->IsChildOf(node))) return std::nullopt;
  return centre;
}

bool ScriptedMatchPlayer::IsOver() const {
  const Player* player = GameState::Player();
  if (player == nullptr) return false;
  const auto& locals = player->Record().local_matches();
  const auto local = locals.find(matchId_);
  if (local != locals.end()) {
    // A local match is over on any status but in progress, while one of the service needs the
    // complete status. In both cases a finished game state is enough by itself, whatever the
    // status says.
    return local->second.status() != Services::Social::Match::MatchStatus_InProgress ||
           game::CheckComplete(local->second.game_state());
  }
  // A match of the service, as its cache holds it.
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) return false;
  const auto match = pellmora->GetMatch(matchId_);
  if (!match) return false;
  return match->Status == Services::Social::Match::MatchStatus_Complete ||
         (match->DeserializedGameState() != nullptr && game::CheckComplete(*match->DeserializedGameState()));
}

std::optional<ScriptedMatchPlayer::Move> ScriptedMatchPlayer::Next() {
  const double now = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  // The rules' pages leave the match as it is, so they have their own pace.
  if (Engine::Node* rules = ShownRulesButton()) {
    // The time is shared with the ordinary moves, so a page also waits half a second after one of
    // those: a move at 10.0 lets the page be pressed from 10.5.
    if (now - lastMoveAt_ < RulesPageSeconds) return std::nullopt;
    const std::optional<Engine::Vec2> at = TouchPoint(*rules);
    if (!at) return std::nullopt;
    lastMoveAt_ = now;
    return Move{.kind = Kind::Continue, .target = rules, .at = *at};
  }
  const std::string fingerprint = Fingerprint();
  // Waits only if the record is unchanged and the time is short. After a draw at 10.0 an unchanged
  // record gives nothing at 11.9 and a fresh pick at 12.0, while a changed one gets its move at
  // once. Before the first move the empty optional equals no string, so nothing is held back.
  if (lastFingerprint_ == fingerprint && now - lastMoveAt_ < RetrySeconds) return std::nullopt;
  std::optional<Move> move = Pick();
  if (move) {
    // The fingerprint and time are stored only for a move that a touch can reach. A covered target
    // is thus tried again on the next call instead of after the retry time. The stored fingerprint
    // is the one from before the press, so the press's own effect shows as a change.
    const std::optional<Engine::Vec2> at = TouchPoint(*move->target);
    if (!at) return std::nullopt;
    move->at = *at;
    lastFingerprint_ = fingerprint;
    lastMoveAt_ = now;
  }
  return move;
}

// With two scores, one draw left, cards 5 and 9 in the hand and 9 held, the text after the status
// is "|2|1|5,9,|9,". The separators keep numbers apart, so cards 1 and 12 differ from 11 and 2. A
// reordered hand counts as a change too.
std::string ScriptedMatchPlayer::Fingerprint() const {
  const Player* player = GameState::Player();
  if (player == nullptr) return {};
  std::string text;
  const auto& locals = player->Record().local_matches();
  if (const auto local = locals.find(matchId_); local != locals.end()) text = local->second.status();
  const auto& states = player->Record().player_turn_states();
  const auto found = states.find(matchId_);
  if (found == states.end()) return text;
  const game::PlayerTurnState& turn = found->second;
  text += "|" + std::to_string(turn.scores_size()) + "|" + std::to_string(turn.free_draws_amt()) + "|";
  for (const game::Card& card : turn.cards_hand()) text += std::to_string(card.unique()) + ",";
  text += "|";
  for (const std::int32_t unique : turn.held_cards()) text += std::to_string(unique) + ",";
  return text;
}

// Leaves `at` unset; `Next` fills it in once the target proves reachable.
std::optional<ScriptedMatchPlayer::Move> ScriptedMatchPlayer::Pick() const {
  if (Engine::Node* next = FindShown(TutorialContinueButton)) return Move{.kind = Kind::Continue, .target = next};
  if (std::optional<Move> pointed = PointedAt()) return pointed;
  if (IsOver()) {
    // The claim stays active behind the league panel, and the panel's continue behind the main panel once it is
    // away: of the match end's buttons only the one a touch reaches is the move.
    static constexpr std::pair<const char*, Kind> endButtons[] = {
        {ClaimButton, Kind::Claim}, {LeaguesContinueButton, Kind::Continue}, {CloseButton, Kind::Close}};
    for (const auto& [name, kind] : endButtons) {
      Engine::Node* button = FindShown(name);
      if (button != nullptr && TouchPoint(*button)) return Move{.kind = kind, .target = button};
    }
    return std::nullopt;
  }
  return NextInTurn();
}

// A running tutorial lets only what its hands point at be touched: the first
// hand on a card not held yet, the draw button or a slot is the move.
std::optional<ScriptedMatchPlayer::Move> ScriptedMatchPlayer::PointedAt() const {
  for (MatchTutorial* tutorial : ShownComponents<MatchTutorial>()) {
    for (const Engine::Ref<Engine::Node>& hand : tutorial->TutorialHands()) {
      if (!hand || !hand->ActiveInHierarchy()) continue;
      // The move is read from whatever a touch at the hand's centre reaches, not from the hand
      // itself.
      Engine::Node* hit = Engine::EventSystem::Main().TopHit(ScreenCentre(*hand));
      if (hit == nullptr) continue;
      if (GameCard* card = hit->GetComponentInParent<GameCard>(false)) {
        // A held card is done with, so the next hand gets its turn: with hands on two cards and
        // the first held, the second is the move.
        if (card->IsHeld) continue;
        return Move{.kind = Kind::Hold, .target = &card->GetNode(), .card = card->Card};
      }
      if (GameScoreBoardItem* slot = hit->GetComponentInParent<GameScoreBoardItem>(false))
        return Move{.kind = Kind::Score, .target = &slot->GetNode()};
      // Whatever is neither a card nor a slot is taken for the draw button, and the node hit is
      // itself the target.
      return Move{.kind = Kind::Draw, .target = hit};
    }
  }
  return std::nullopt;
}

// Brings the holds in line with the strategy one card per call, then draws, and scores once no
// draw is left or wanted.
std::optional<ScriptedMatchPlayer::Move> ScriptedMatchPlayer::NextInTurn() const {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  Player* player = GameState::Player();
  if (pellmora == nullptr || player == nullptr) return std::nullopt;
  const auto& states = player->Record().player_turn_states();
  const auto found = states.find(matchId_);
  if (found == states.end()) return std::nullopt;
  const game::PlayerTurnState& turn = found->second;
  // Without a full hand there is nothing to hold or score yet, so the caller gets no move and asks
  // again.
  if (turn.cards_hand_size() != GameCardController::HandSize) return std::nullopt;

  GameCardController* table = nullptr;
  for (GameCardController* candidate : ShownComponents<GameCardController>()) {
    if (candidate->MatchId() == matchId_) table = candidate;
  }
  if (table == nullptr) return std::nullopt;

  const ScoreMap scored = pellmora->GetSubmittedScoresDic(player->Record().id(), matchId_);
  SimplePlayerStrategy::Slots open;
  for (const game::ScoreType type : SimplePlayerStrategy::AllSlots()) {
    if (!scored.Contains(type)) open.push_back(type);
  }
  if (open.empty()) return std::nullopt;
  const ScoreMap possible = pellmora->GetPossibleScores(matchId_);

  if (turn.free_draws_amt() > 0) {
    game::ScoreType target = game::Sum;
    const std::vector<std::int32_t> held = SimplePlayerStrategy::Holds(possible, open, turn.cards_hand(), target);
    // Holding the whole hand leaves no card to replace, so the move goes on to scoring even with
    // draws left.
    if (static_cast<int>(held.size()) != turn.cards_hand_size()) {
      for (int i = 0; i < turn.cards_hand_size(); ++i) {
        const game::Card& card = turn.cards_hand(i);
        // `held` lists positions in the hand. If positions 0 and 2 are wanted while the record
        // holds the cards at 0 and 1, the first call releases 1, the next holds 2 and the one
        // after that draws.
        const bool wanted = std::find(held.begin(), held.end(), i) != held.end();
        if (wanted == IsHeld(turn, card.unique())) continue;
        GameCard* widget = table->GetGameCard(card);
        // A missing widget yields no move; going on to the draw would redraw with the wrong holds.
        if (widget == nullptr) return std::nullopt;
        return Move{.kind = wanted ? Kind::Hold : Kind::Release, .target = &widget->GetNode(), .card = card};
      }
      Engine::Node* draw = FindShown(DrawButton);
      if (draw == nullptr) return std::nullopt;
      return Move{.kind = Kind::Draw, .target = draw};
    }
  }

  const game::PlayerTurnScore slot = SimplePlayerStrategy::Slot(possible, open, turn.cards_hand());
  for (GameScoreBoard* board : ShownComponents<GameScoreBoard>()) {
    // The opponent's board and boards of other matches are passed over, as only the player's own
    // slots can be scored here.
    if (!board->IsPlayer() || board->MatchId() != matchId_) continue;
    GameScoreBoardItem* item = board->GetItem(slot.type());
    if (item == nullptr) return std::nullopt;
    return Move{.kind = Kind::Score, .target = &item->GetNode(), .slot = slot};
  }
  return std::nullopt;
}

}  // namespace Vevidu::Game
