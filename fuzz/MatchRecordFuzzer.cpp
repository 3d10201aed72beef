// Reads arbitrary text as a match object of a social reply. Nothing may
// fault; a record that parses has its required parts and its repairs applied.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

using Vevidu::Services::Social::Match;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Set up on the first input and kept for the rest.
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue object;
  try {
    object = Vevidu::Common::Json::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!object.is_object()) return 0;
  // Declared before the match that is parsed with its address, so it is destroyed after it.
  Vevidu::Services::Social::MatchManager manager;
  Match match;
  if (!match.Parse(object, &manager)) return 0;
  // CreatedBy must be a real player id, so 0 aborts here as well as negative values.
  if (match.UniqueId.empty() || match.Players.empty() || match.Status.empty() || match.CreatedBy <= 0) std::abort();
  if (match.Format == nullptr || match.FormatName.empty()) std::abort();
  // A match may have no game state, but one that is present must carry the id of the record around
  // it.
  if (match.DeserializedGameState() != nullptr && match.DeserializedGameState()->match_id() != match.UniqueId) {
    std::abort();
  }
  // The pending turn has its own copy of the state, and that too must name this match.
  if (match.PendingTurn != nullptr && match.PendingTurn->NewGameState.match_id() != match.UniqueId) std::abort();
  for (const auto& [player, amount] : match.DepositedStakes) {
    // Zero is refused too: a player who deposited nothing must have no entry.
    if (amount <= 0) std::abort();
  }
  (void)match.SecondsTillExpires();
  (void)match.GetLeagueActionKey();
  (void)match.HasOpponentDepositedStakes();
  (void)match.OpponentId();
  (void)match.WasDraw();
  // Calling front on an empty list is undefined, so the outcome is asked for only when there is a
  // winner.
  if (!match.WinningPlayers.empty()) (void)match.GetOutcome(match.WinningPlayers.front());
  return 0;
}
