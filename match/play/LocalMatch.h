#pragma once

#include <string>

#include "game/match/player_match.pb.h"
#include "services/social/matches/Match.h"

// Hand-written members of the local match record (a match against a bot kept
// on the player record). They live with the match play rather than the schema
// because they make the social client's match record.
namespace game {

// The match format of every local match: its tuning is the format's for the game state's mode.
inline constexpr const char* LocalMatchFormat = "Default";

// A new match record that views this local match: it shares the game state
// and links back to the record, which must outlive it. The local player's id
// comes from the current player of the game state; the bot is -1.
Vevidu::Services::Social::Match ToMatch(LocalMatch& localMatch);

// "duel_journey" for a duel-journey match, else empty.
std::string GetMode(const LocalMatch& localMatch);

// "DuelJourney" for a duel-journey match, else empty.
std::string GetLeagueActionKey(const LocalMatch& localMatch);

}  // namespace game
