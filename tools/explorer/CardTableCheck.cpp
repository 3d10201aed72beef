#include "tools/explorer/CardTableCheck.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "ui/widgets/StateSwitch.h"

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

// Where the turn holds a card: the pile, the discard or the hand, and its index there.
struct TurnPlace {
  CardLocation location = CardLocation::Unknown;
  int index = -1;
};

TurnPlace TurnPlaceOf(const game::PlayerTurnState& turn, const game::Card& card) {
  const std::pair<const google::protobuf::RepeatedPtrField<game::Card>*, CardLocation> lists[] = {
      {&turn.cards_remaining(), CardLocation::CardPile},
      {&turn.cards_discarded(), CardLocation::DiscardPile},
      {&turn.cards_hand(), CardLocation::Hand}};
  for (const auto& [list, location] : lists) {
    for (int i = 0; i < list->size(); ++i) {
      if ((*list)[i].unique() == card.unique()) return {location, i};
    }
  }
  return {};
}

std::string NameOf(TurnPlace place) {
  return fmt::format("{} {}", GameCard::LocationName(place.location), place.index);
}

// No widget for a card the turn does not hold, and one for each card it holds; one shown twice is a held fault.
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
    if (count == 1 && inTheTurn != 1)
      faults.push_back(fmt::format("card {} shows on the table, the turn holds it {} times", unique, inTheTurn));
  }
  for (const auto& [unique, count] : dealt) {
    if (!shown.contains(unique)) faults.push_back(fmt::format("card {} of the turn has no card on the table", unique));
  }
}

bool DealtNothing(const game::PlayerTurnState& turn) {
  return turn.cards_remaining_size() == 0 && turn.cards_hand_size() == 0 && turn.cards_discarded_size() == 0;
}

// Whether the table shows the turn's own cards where the turn holds them: a turn started, or one dealt its hand
// (the screen takes touch a moment before the turn's start is recorded), or one holding nothing yet. An intro's
// turn holds the deck in its pile while the table stacks it on the middle slot and fans it out from there.
bool HoldsItsCards(const game::PlayerTurnState& turn) {
  if (turn.status() == game::TurnStarted) return true;
  return turn.status() == game::Intro && (turn.cards_hand_size() > 0 || DealtNothing(turn));
}

bool Named(const GameCard& widget) {
  return widget.CurLocation == CardLocation::CardPile || widget.CurLocation == CardLocation::DiscardPile ||
         widget.CurLocation == CardLocation::Hand;
}

// A hand slot past the hand is a held fault of its own: only the places the table has are held here.
std::optional<std::string> PlaceFault(const Game::GameCardController& table, const GameCard& widget) {
  if (!Named(widget)) return std::nullopt;
  const int slots = static_cast<int>(table.cardHandMarkers.size());
  if (widget.CurLocation == CardLocation::Hand && (widget.CurIndex < 0 || widget.CurIndex >= slots))
    return std::nullopt;
  Engine::Vec2 depth;
  const Engine::Node* anchor = table.RestingAnchor(widget.CurLocation, widget.CurIndex, depth);
  if (anchor == nullptr)
    return fmt::format("{} lies at {}, a place the table never made", NameOf(widget.Card), PlaceOf(widget));
  const Engine::Node& node = widget.GetNode();
  if (node.Parent() != anchor)
    return fmt::format("{} is named for {} but lies under {}", NameOf(widget.Card), PlaceOf(widget),
                       node.Parent() != nullptr ? node.Parent()->Name() : "nothing");
  const float off = (node.Rect().AnchoredPosition() - depth).Length();
  if (off < kOnItsSlot) return std::nullopt;
  return fmt::format("{} lies {:.0f} units off {}, the place it is named for", NameOf(widget.Card), off,
                     PlaceOf(widget));
}

// A hand slot holds one card: each card named for the slot or lying under its marker is on it.
std::vector<std::string> CrowdedSlots(const Game::GameCardController& table) {
  std::vector<std::string> faults;
  for (std::size_t slot = 0; slot < table.cardHandMarkers.size(); ++slot) {
    const Engine::Node* marker = table.cardHandMarkers[slot].Get();
    std::vector<std::string> on;
    for (const GameCard* widget : table.Instances()) {
      const bool named = widget->CurLocation == CardLocation::Hand && widget->CurIndex == static_cast<int>(slot);
      if (named || (marker != nullptr && widget->GetNode().Parent() == marker)) on.push_back(NameOf(widget->Card));
    }
    if (on.size() > 1)
      faults.push_back(fmt::format("hand slot {} holds {} cards: {}", slot, on.size(), fmt::join(on, ", ")));
  }
  return faults;
}

bool HeldByTheTurn(const game::PlayerTurnState& turn, const game::Card& card) {
  return std::ranges::find(turn.held_cards(), card.unique()) != turn.held_cards().end();
}

// What the player sees of a card: its hold marker (the flag and the state its switch shows), its face, and
// whether it shows at all.
bool ShowsHeld(const GameCard& widget) {
  const bool marked = widget.stateSwitch && widget.stateSwitch->State() == std::string(GameCard::HeldState);
  return widget.IsHeld || marked;
}

bool Shown(const GameCard& widget) {
  return widget.GetNode().ActiveInHierarchy() && (!widget.container || widget.container->alpha > 0);
}

// A card of the turn's hand shows, face up, held as the turn holds it.
std::vector<std::string> HandLooks(const GameCard& widget, const game::PlayerTurnState& turn, int slot) {
  std::vector<std::string> faults;
  const std::string card = fmt::format("{}, in hand slot {} of the turn,", NameOf(widget.Card), slot);
  if (!Shown(widget)) faults.push_back(card + " does not show");
  if (!widget.ShowingFace || !GameCard::FaceVisibleAt(widget.GetNode())) faults.push_back(card + " shows its back");
  const bool held = HeldByTheTurn(turn, widget.Card);
  if (ShowsHeld(widget) != held)
    faults.push_back(fmt::format(
        "{} {}", card, held ? "is held by the turn but shows no hold" : "shows a hold the turn does not hold"));
  return faults;
}

// The intro stacks the deck on the middle hand slot and fans it from there, before the turn holds a hand. The
// first match's rules dialog holds the deal back with the deck still stacked after its turn has been recorded as
// starting: the stack is then the whole deck under one slot, named for no other.
bool TheIntrosStack(const Game::GameCardController& table, const CardTableCheck::View& view) {
  if (view.turn == nullptr) return false;
  if (view.turn->status() == game::Intro && view.turn->cards_hand_size() == 0) return true;
  if (view.turn->status() != game::StartTurn || table.Instances().empty()) return false;
  const Engine::Node* under = table.Instances().front()->GetNode().Parent();
  const auto slot = std::ranges::find_if(
      table.cardHandMarkers, [under](const auto& marker) { return under != nullptr && marker.Get() == under; });
  if (slot == table.cardHandMarkers.end()) return false;
  const int index = static_cast<int>(slot - table.cardHandMarkers.begin());
  return std::ranges::all_of(table.Instances(), [under, index](const GameCard* widget) {
    const bool namedElsewhere = widget->CurLocation == CardLocation::Hand && widget->CurIndex != index;
    return widget->GetNode().Parent() == under && !namedElsewhere;
  });
}

}  // namespace

CardTableCheck::Reading CardTableCheck::Read(const Game::GameCardController& table, const View& view) {
  Reading reading;
  if (view.turn == nullptr) {
    // The last hand stays in its slots under the match end; with none shown, it is the hand of no turn.
    if (!view.matchEndShown) reading.handWithoutATurn = HandWithoutATurn(table);
  } else if (view.cardsStill && !view.matchOver && HoldsItsCards(*view.turn)) {
    reading.faults = Faults(table, *view.turn);
    return reading;
  }
  // A turn over, or one not yet begun, already holds the next hand, which the table deals when that turn starts;
  // one in its intro holds the deck in its pile while the table stacks and fans it on a hand slot; a match over
  // lets its turn go when it resolves: what holds whatever the deal holds.
  reading.faults = HeldFaults(table);
  if (view.cardsStill || view.atRest) {
    for (std::string& fault : PlaceFaults(table, view.cardsStill ? Places::All : Places::Piles))
      reading.faults.push_back(std::move(fault));
    // Whatever the turn holds next, a slot the player sees at rest holds one card, but the intro's own stack.
    if (!TheIntrosStack(table, view)) {
      for (std::string& fault : CrowdedSlots(table)) reading.faults.push_back(std::move(fault));
    }
  }
  return reading;
}

std::vector<std::string> CardTableCheck::HeldFaults(const Game::GameCardController& table) {
  std::vector<std::string> faults;
  std::map<int, int> shown;
  for (const GameCard* widget : table.Instances()) ++shown[widget->Card.unique()];
  for (const auto& [unique, count] : shown) {
    if (count > 1) faults.push_back(fmt::format("card {} shows {} times on the table", unique, count));
  }
  const int slots = static_cast<int>(table.cardHandMarkers.size());
  for (const GameCard* widget : table.Instances()) {
    if (widget->CurLocation == CardLocation::Hand && (widget->CurIndex < 0 || widget->CurIndex >= slots))
      faults.push_back(fmt::format("{} lies at {}, a slot the hand of {} does not have", NameOf(widget->Card),
                                   PlaceOf(*widget), slots));
    // Only a card of the hand is held: one that leaves it lets its hold go.
    if (widget->CurLocation != CardLocation::Hand && ShowsHeld(*widget))
      faults.push_back(fmt::format("{} at {} shows a hold off the hand", NameOf(widget->Card), PlaceOf(*widget)));
  }
  return faults;
}

std::vector<std::string> CardTableCheck::PlaceFaults(const Game::GameCardController& table, Places places) {
  std::vector<std::string> faults;
  for (const GameCard* widget : table.Instances()) {
    if (places == Places::Piles && widget->CurLocation == CardLocation::Hand) continue;
    if (auto fault = PlaceFault(table, *widget)) faults.push_back(std::move(*fault));
  }
  return faults;
}

std::vector<std::string> CardTableCheck::HandWithoutATurn(const Game::GameCardController& table) {
  std::vector<std::string> faults;
  for (const GameCard* widget : table.Instances()) {
    if (widget->CurLocation == CardLocation::Hand)
      faults.push_back(fmt::format("{} lies at {}, though the record holds no turn of the match", NameOf(widget->Card),
                                   PlaceOf(*widget)));
  }
  return faults;
}

std::vector<std::string> CardTableCheck::Faults(const Game::GameCardController& table,
                                                const game::PlayerTurnState& turn) {
  std::vector<std::string> faults = HeldFaults(table);
  // Before its deal a turn holds no cards, and the table shows the deck in its pile until the deal.
  if (DealtNothing(turn)) {
    for (const GameCard* widget : table.Instances()) {
      if (widget->CurLocation != CardLocation::CardPile)
        faults.push_back(
            fmt::format("{} lies at {}, though the turn holds no cards", NameOf(widget->Card), PlaceOf(*widget)));
    }
    for (std::string& fault : PlaceFaults(table, Places::All)) faults.push_back(std::move(fault));
    return faults;
  }
  CheckTheCards(table, turn, faults);
  const int slots = static_cast<int>(table.cardHandMarkers.size());
  for (int i = 0; i < turn.cards_hand_size(); ++i) {
    const game::Card& card = turn.cards_hand(i);
    const GameCard* widget = table.GetGameCard(card);
    if (widget == nullptr) continue;
    const Engine::Node* slot = i < slots ? table.cardHandMarkers[static_cast<std::size_t>(i)].Get() : nullptr;
    if (!LiesAt(*widget, slot, i))
      faults.push_back(
          fmt::format("{}, in hand slot {} of the turn, lies at {} under {}", NameOf(card), i, PlaceOf(*widget),
                      widget->GetNode().Parent() != nullptr ? widget->GetNode().Parent()->Name() : "nothing"));
    for (std::string& fault : HandLooks(*widget, turn, i)) faults.push_back(std::move(fault));
  }
  // The turn's hand is held to its slots above; every other card to the place the turn holds it in, and to
  // lying there: a pile card named for a hand slot would pass the place it is named for alone.
  for (const GameCard* widget : table.Instances()) {
    const TurnPlace place = TurnPlaceOf(turn, widget->Card);
    if (place.location == CardLocation::Hand || place.location == CardLocation::Unknown) continue;
    if (widget->CurLocation != place.location || widget->CurIndex != place.index)
      faults.push_back(
          fmt::format("{}, at {} of the turn, is named for {}", NameOf(widget->Card), NameOf(place), PlaceOf(*widget)));
    if (auto fault = PlaceFault(table, *widget)) faults.push_back(std::move(*fault));
  }
  for (std::string& fault : CrowdedSlots(table)) faults.push_back(std::move(fault));
  return faults;
}

}  // namespace Vevidu::Tools::Explorer
