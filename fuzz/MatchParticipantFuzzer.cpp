// Reads arbitrary text as a match participant state and as a stakes object.
// Nothing may fault; what parses keeps only well-formed list entries.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchParticipant.h"
#include "services/social/matches/MatchStakes.h"

using Vevidu::Services::Social::MatchParticipant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Silences the console once for the whole process.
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
  MatchParticipant participant;
  // A refusal here does not end the run: the same object is read again below as stakes.
  if (participant.BaseParse(object, nullptr)) {
    if (participant.PlayerId < 0) std::abort();
    for (const auto& scheduled : participant.ScheduledBotMatches) {
      // Zero passes for the time and the opponent; only negative values break the rule.
      if (scheduled.UniqueId.empty() || scheduled.FiresOn < 0 || scheduled.OpponentId < 0) std::abort();
    }
    for (const auto& invitation : participant.PendingInvitations) {
      if (invitation.UniqueId.empty() || invitation.SentOn < 0 || invitation.FromPlayer < 0) std::abort();
    }
    // The answer is dropped; the lookup is run for ids that came from the input.
    for (const std::int64_t blocked : participant.BlockedPlayers) (void)participant.IsBlocked(blocked);
  }
  // Declared before the stakes, so it outlives them.
  const Vevidu::Services::Social::Match match;
  Vevidu::Services::Social::MatchStakes stakes;
  if (stakes.BaseParse(object, match)) {
    for (const auto& [winner, outcome] : stakes.Outcomes) {
      // Each outcome is filed under its winner and points back to this very stakes object, not to
      // another one.
      if (outcome == nullptr || outcome->WinningPlayer != winner || outcome->Stakes != &stakes) std::abort();
      for (const auto& [player, result] : outcome->Results) {
        // The same rule one level down: the key is the result's player, and the result points to
        // the outcome that holds it.
        if (result.Player != player || result.Outcome != outcome.get()) std::abort();
      }
    }
  }
  return 0;
}
