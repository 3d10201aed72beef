#include "tools/explorer/CardTableCheck.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>

#include "engine/scene/Node.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Game::GameCard;
using CardLocation = GameCard::CardLocation;

// Table units: a card at rest sits on its anchor; one still sliding is farther off.
constexpr float kOnItsSlot = 0.5F;

std::string NameOf(const game::Card& card) {
  if (card.value() == game::Joker) return fmt::format("the Joker {}", card.unique());
  return fmt::format("the {} of {}", game::CardValue_Name(card.value()), game::CardSuit_Name(card.suit()));
}

std::string PlaceOf(const GameCard& widget) {
  return fmt::format("{} {}", GameCard::LocationName(widget.CurLocation), widget.CurIndex);
}

bool LiesAt(const GameCard& widget, const Engine::Node* slot, int index) {
  const Engine::Node& node = widget.GetNode();
  return slot != nullptr && widget.CurLocation == CardLocation::Hand && widget.CurIndex == index &&
         node.Parent() == slot && node.Rect().AnchoredPosition().Length() < kOnItsSlot;
}

void AddCounts(const google::protobuf::RepeatedPtrField<game::Card>& cards, std::map<int, int>& counts) {
  for (const game::Card& card : cards) ++counts[card.unique()];
}

// Every card of the turn shown by one widget, and no widget for a card the turn does not hold.
void CheckTheCards(const Game::GameCardController& table, const game::PlayerTurnState& turn,
                   std::vector<std::string>& faults) {
  std::map<int, int> dealt;
  AddCounts(turn.cards_remaining(), dealt);
  AddCounts(turn.cards_discarded(), dealt);
  AddCounts(turn.cards_hand(), dealt);
  std::map<int, int> shown;
  for (const GameCard* widget : table.Instances()) ++shown[widget->Card.unique()];
  for (const auto& [unique, count] : shown) {
    const auto found = dealt.find(unique);
    const int inTheTurn = found == dealt.end() ? 0 : found->second;
    if (count != inTheTurn)
      faults.push_back(
          fmt::format("card {} shows {} times on the table, the turn holds it {} times", unique, count, inTheTurn));
  }
  for (const auto& [unique, count] : dealt) {
    if (!shown.contains(unique)) faults.push_back(fmt::format("card {} of the turn has no card on the table", unique));
  }
}

bool DealtNothing(const game::PlayerTurnState& turn) {
  return turn.cards_remaining_size() == 0 && turn.cards_hand_size() == 0 && turn.cards_discarded_size() == 0;
}

}  // namespace

std::vector<std::string> CardTableCheck::Faults(const Game::GameCardController& table,
                                                const game::PlayerTurnState& turn) {
  std::vector<std::string> faults;
  // Before its deal a turn holds no cards, and the table shows the deck in its pile until the deal.
  if (DealtNothing(turn)) {
    for (const GameCard* widget : table.Instances()) {
      if (widget->CurLocation != CardLocation::CardPile)
        faults.push_back(
            fmt::format("{} lies at {}, though the turn holds no cards", NameOf(widget->Card), PlaceOf(*widget)));
    }
    return faults;
  }
  const int slots = static_cast<int>(table.cardHandMarkers.size());
  for (const GameCard* widget : table.Instances()) {
    if (widget->CurLocation == CardLocation::Hand && (widget->CurIndex < 0 || widget->CurIndex >= slots))
      faults.push_back(fmt::format("{} lies at {}, a slot the hand of {} does not have", NameOf(widget->Card),
                                   PlaceOf(*widget), slots));
  }
  CheckTheCards(table, turn, faults);
  for (int i = 0; i < turn.cards_hand_size(); ++i) {
    const game::Card& card = turn.cards_hand(i);
    const GameCard* widget = table.GetGameCard(card);
    if (widget == nullptr) continue;
    const Engine::Node* slot = i < slots ? table.cardHandMarkers[static_cast<std::size_t>(i)].Get() : nullptr;
    if (!LiesAt(*widget, slot, i))
      faults.push_back(
          fmt::format("{}, in hand slot {} of the turn, lies at {} under {}", NameOf(card), i, PlaceOf(*widget),
                      widget->GetNode().Parent() != nullptr ? widget->GetNode().Parent()->Name() : "nothing"));
  }
  return faults;
}

}  // namespace Vevidu::Tools::Explorer
