/*
 * Converts between short card text and protobuf cards, so tests can write and print hands
 * compactly. MakeCard and RenderCard share two letter tables, and the hand, slot and list
 * functions build on them. Parsing throws on bad text, while rendering puts a question mark for a
 * value or suit outside the tables.
 */
#include "match/testing/TestCards.h"

#include <sstream>
#include <stdexcept>

namespace Vevidu::Game::Testing {
namespace {

// A letter's position is its enum number, so reordering either table changes which card a text
// means.
constexpr std::string_view kValues = "TJQKAX";
constexpr std::string_view kSuits = "schd";

}  // namespace

game::Card MakeCard(std::string_view text) {
  // The size test comes first so that text[0] and text[1] are read only when both exist.
  if (text.size() != 2 || kValues.find(text[0]) == std::string_view::npos ||
      kSuits.find(text[1]) == std::string_view::npos) {
    throw std::invalid_argument("not a card: " + std::string(text));
  }
  const auto value = static_cast<game::CardValue>(kValues.find(text[0]));
  const auto suit = static_cast<game::CardSuit>(kSuits.find(text[1]));
  game::Card card;
  card.set_value(value);
  card.set_suit(suit);
  // For example, "Qd" has value 2 and suit 3, giving 5 * 3 + 2 = 17. Jokers are numbered from 20
  // by suit, after the other cards.
  card.set_unique(value == game::Joker ? 20 + suit : 5 * suit + value);
  return card;
}

google::protobuf::RepeatedPtrField<game::Card> Hand(std::string_view text) {
  google::protobuf::RepeatedPtrField<game::Card> cards;
  std::istringstream words{std::string(text)};
  // Empty text gives an empty hand. Repeated cards are kept and share one unique number.
  for (std::string word; words >> word;) *cards.Add() = MakeCard(word);
  return cards;
}

game::PlayerTurnScore Slot(game::ScoreType type, std::int32_t score, std::string_view cards) {
  game::PlayerTurnScore slot;
  slot.set_type(type);
  slot.set_score(score);
  *slot.mutable_cards() = Hand(cards);
  return slot;
}

std::string RenderCard(const game::Card& card) {
  std::string text;
  text += card.value() >= 0 && card.value() < 6 ? kValues[card.value()] : '?';
  text += card.suit() >= 0 && card.suit() < 4 ? kSuits[card.suit()] : '?';
  return text;
}

std::string RenderCards(const google::protobuf::RepeatedPtrField<game::Card>& cards) {
  std::string text;
  for (const game::Card& card : cards) {
    if (!text.empty()) text += ' ';
    text += RenderCard(card);
  }
  return text;
}

std::string RenderCardsAt(const google::protobuf::RepeatedPtrField<game::Card>& cards,
                          const std::vector<std::int32_t>& positions) {
  std::string text;
  // Cards come out in the order of the positions, which must be valid indexes into cards.
  for (const std::int32_t position : positions) {
    if (!text.empty()) text += ' ';
    text += RenderCard(cards.Get(position));
  }
  return text;
}

std::string Render(const ScoreMap& scores) {
  std::string text;
  for (const game::PlayerTurnScore& score : scores) {
    if (!text.empty()) text += ", ";
    text += game::ScoreType_Name(score.type());
    text += ' ';
    text += std::to_string(score.score());
    // A present bonus is written even when zero: score 12 with bonus 0 ends in "12+0".
    if (score.has_bonus_score()) {
      text += '+';
      text += std::to_string(score.bonus_score().score());
    }
  }
  return text;
}

}  // namespace Vevidu::Game::Testing
