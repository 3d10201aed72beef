#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Services::Social {
class Match;
struct MatchPendingBotTurn;
struct ScheduledBotMatch;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

// The chat greeting a bot sends in the current player's first bot matches:
// one of the General sheet's "bot_greeting_1" to "bot_greeting_10", drawn at
// random, only while the player has played fewer than two bot matches in all
// and fewer than two against this bot. Keeps no state; a missing key or a
// missing current player means no greeting. Main thread only.
class BotQuipManager {
 public:
  static constexpr std::int32_t GreetingCount = 10;
  // Keeps its single-precision value: the chance of holding a greeting back is not exactly 0.1.
  static constexpr float SkipGreetingChance = 0.100000024f;
  // Seconds the greeting arrives before the bot's turn.
  static constexpr std::int32_t GreetingLeadSeconds = 35;

  // The greeting to send when the scheduled match is activated, or empty.
  // A player with at most one started match always gets one when the key exists.
  static std::string GetInitialBotChat(const Services::Social::ScheduledBotMatch& match);

  // Puts a greeting on the pending turn of the match while the match is
  // young (fewer than two turns) and the bot has not chatted yet.
  // `isLast` and `winningPlayer` change nothing.
  static void AddBotChat(Services::Social::MatchPendingBotTurn& botTurn, const Services::Social::Match& match,
                         bool isLast, std::int64_t winningPlayer);
};

}  // namespace Vevidu::Game
