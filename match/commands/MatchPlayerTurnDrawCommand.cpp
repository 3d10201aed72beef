#include "match/commands/MatchPlayerTurnDrawCommand.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <variant>

#include <boost/container/small_vector.hpp>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Cards = google::protobuf::RepeatedPtrField<game::Card>;

constexpr int kHandSize = 5;

// The match's turn state as it stands, without making one; null when there is none.
const game::PlayerTurnState* ExistingTurnState(Player& player, const std::string& matchId) {
  const auto& states = player.Record().player_turn_states();
  const auto found = states.find(matchId);
  return found == states.end() ? nullptr : &found->second;
}

// What tells a kept card from the others in the hand.
struct CardKey {
  std::int32_t unique = 0;
  game::CardSuit suit = {};
  game::CardValue value = {};

  explicit CardKey(const game::Card& card) : unique(card.unique()), suit(card.suit()), value(card.value()) {}
  bool operator==(const CardKey&) const = default;
};

using KeptKeys = boost::container::small_vector<CardKey, kHandSize>;

// The kept cards, in the order given; a position outside the hand is an error.
KeptKeys KeptCards(const game::MatchPlayerTurnDrawCommand& command, const Cards& hand) {
  KeptKeys kept;
  for (const std::int32_t position : command.held_cards()) {
    if (position < 0 || position >= hand.size()) {
      throw std::out_of_range("Kept card position " + std::to_string(position) + " is outside a hand of " +
                              std::to_string(hand.size()) + " cards in match " + command.match_id());
    }
    kept.emplace_back(hand[position]);
  }
  return kept;
}

bool IsKept(const KeptKeys& kept, const game::Card& card) {
  return std::find(kept.begin(), kept.end(), CardKey(card)) != kept.end();
}

// The cards not kept go to the discard pile in hand order (the records move,
// not copies of them); the kept ones close up at the front.
void Discard(game::PlayerTurnState& turnState, const KeptKeys& kept) {
  Cards& hand = *turnState.mutable_cards_hand();
  int position = 0;
  while (position < hand.size()) {
    if (IsKept(kept, hand[position])) {
      ++position;
      continue;
    }
    game::Card* discarded = nullptr;
    hand.ExtractSubrange(position, 1, &discarded);
    turnState.mutable_cards_discarded()->AddAllocated(discarded);
  }
}

// The gems a draw in that match costs (0 for a free draw), or why it is refused; the match is looked up once.
std::variant<std::int32_t, std::string> PlanDraw(Player& player, const PellmoraGameManager& pellmora,
                                                 const std::string& matchId) {
  const game::PlayerTurnState* existing = ExistingTurnState(player, matchId);
  // A turn the record no longer holds (its match settled meanwhile) has no hand to draw to: a draw there would
  // charge for an empty turn of its own making.
  if (existing == nullptr) return "the record holds no turn of match " + matchId;
  if (existing->free_draws_amt() >= 1) return std::int32_t{0};
  const MaybeOwned<Services::Social::Match> match = pellmora.GetMatch(matchId);
  const std::int32_t cost = match ? match->DrawCost() : Services::Social::Match::DefaultDrawCost;
  const std::int32_t balance = player.GetResourceValue(PellmoraGameManager::DrawResourceEtid, GameTime::Now(), true);
  if (balance >= cost) return cost;
  return "a draw in match " + matchId + " costs " + std::to_string(cost) + " and the player holds " +
         std::to_string(balance);
}

}  // namespace

game::PlayerCommand MatchPlayerTurnDrawCommand::Create(const std::string& matchId,
                                                       const std::vector<std::int32_t>& heldCards) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_draw();
  command->set_match_id(matchId);
  command->mutable_held_cards()->Add(heldCards.begin(), heldCards.end());
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnDrawCommand::ExecuteCommand(
    const game::MatchPlayerTurnDrawCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnDraw">([&] {
    game::PlayerCommandResult result = game::PlayerCommandResultOK();
    result.mutable_match_player_turn_draw_result()->set_reshuffled(false);

    // Everything is checked before the first change, so a refused draw leaves the record as it was.
    const auto plan = PlanDraw(player, pellmora, command.match_id());
    if (const auto* refusal = std::get_if<std::string>(&plan)) return game::PlayerCommandResultError(*refusal);
    const game::PlayerTurnState* existing = ExistingTurnState(player, command.match_id());
    const KeptKeys kept = KeptCards(command, existing->cards_hand());
    const bool paid = existing->free_draws_amt() < 1;
    const std::int32_t cost = std::get<std::int32_t>(plan);
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());

    if (paid) {
      player.GrantResource(PellmoraGameManager::DrawResourceEtid, -cost, GameTime::Now(),
                           GrantContext(GrantContextType::Draw));
      turnState->set_cost_draw_count(turnState->cost_draw_count() + 1);
    } else {
      turnState->set_free_draws_amt(turnState->free_draws_amt() - 1);
    }
    Discard(*turnState, kept);
    game::FillHand(*turnState);
    if (turnState->cards_hand_size() < kHandSize) {
      game::ShuffleDiscard(*turnState);
      game::FillHand(*turnState);
      result.mutable_match_player_turn_draw_result()->set_reshuffled(true);
    }
    return result;
  });
}

}  // namespace Vevidu::Game
