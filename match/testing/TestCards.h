#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/match/content_match_tuning.pb.h"
#include "match/rules/ScoreMap.h"

namespace Vevidu::Game::Testing {

// Hands, slots and scorecards in a short text form, for tests that set up or
// check cards by hand.
//
// Cards written as value and suit, separated by blanks: values T J Q K A and X
// for a Joker, suits s c h d ("Ts Xc" is the Ten of Spades and the Joker of
// Clubs). Each card gets its deck id (5 x suit + value; Jokers 20 and 21).
game::Card MakeCard(std::string_view text);
google::protobuf::RepeatedPtrField<game::Card> Hand(std::string_view text);

// A scored slot with its points and the cards that made it (none by default).
game::PlayerTurnScore Slot(game::ScoreType type, std::int32_t score, std::string_view cards = "");

// The same notation back.
std::string RenderCard(const game::Card& card);
std::string RenderCards(const google::protobuf::RepeatedPtrField<game::Card>& cards);
// The cards at `positions` of `cards`, in that order, without copying them out.
std::string RenderCardsAt(const google::protobuf::RepeatedPtrField<game::Card>& cards,
                          const std::vector<std::int32_t>& positions);

// "Tens 10, Sum 150+450, ...": each slot in order with its points and any bonus score.
std::string Render(const ScoreMap& scores);

}  // namespace Vevidu::Game::Testing
