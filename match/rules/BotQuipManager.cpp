/*
 * Decides whether a bot greets the player and draws the greeting's text. One entry point returns
 * the text for a scheduled match, empty for none; the other writes text and delay into a pending
 * bot turn, or leaves the turn untouched. Both rely on the same counters in the player's record
 * and the same skip chance, which new players are spared.
 */
#include "match/rules/BotQuipManager.h"

#include <algorithm>

#include "common/hub/GameState.h"
#include "common/text/Loc.h"
#include "engine/core/Random.h"
#include "game/player/player.pb.h"
#include "player/Player.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchPendingBotTurn.h"
#include "services/social/matches/ScheduledBotMatch.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kGreetedMatches = 2;
constexpr std::int32_t kNewPlayerMatchesStarted = 1;
// A match is greeted only before its second turn.
constexpr std::int32_t kGreetedBeforeTurn = 2;

// A counter that was never written reads as 0.
std::int32_t Counter(const game::Player& player, const std::string& name) {
  const auto found = player.counters().find(name);
  return found != player.counters().end() ? found->second : 0;
}

// The player has had the bot matches that are greeted.
bool PastGreetings(const game::Player& player, std::int64_t botId) {
  // Either count is enough: with `bot_match_count` at 2, even a bot whose own counter is 0 stays
  // silent.
  return player.bot_match_count() >= kGreetedMatches ||
         Counter(player, "BotMatches-" + std::to_string(botId)) >= kGreetedMatches;
}

std::string DrawGreetingKey() {
  return "bot_greeting_" + std::to_string(Engine::Random::Range(1, BotQuipManager::GreetingCount + 1));
}

bool IsNewPlayer(const game::Player& player) { return Counter(player, "MatchesStarted") <= kNewPlayerMatchesStarted; }

}  // namespace

std::string BotQuipManager::GetInitialBotChat(const Services::Social::ScheduledBotMatch& match) {
  const game::Player* player = Vevidu::Game::GameState::PlayerRecord();
  if (player == nullptr || PastGreetings(*player, match.OpponentId)) return {};
  const std::string key = DrawGreetingKey();
  // A drawn key without a phrase means no greeting; there is no second draw.
  if (Common::Loc::HasKey(Common::Loc::GeneralSheet, key) &&
      (Engine::Random::Range(0.0f, 1.0f) > SkipGreetingChance || IsNewPlayer(*player))) {
    return Common::Loc::alize(Common::Loc::GeneralSheet, key);
  }
  return {};
}

void BotQuipManager::AddBotChat(Services::Social::MatchPendingBotTurn& botTurn, const Services::Social::Match& match,
                                bool /*isLast*/, std::int64_t /*winningPlayer*/) {
  const game::Player* player = Vevidu::Game::GameState::PlayerRecord();
  if (player == nullptr || PastGreetings(*player, match.OpponentId())) return;
  const std::string key = DrawGreetingKey();
  const bool botHasChatted = std::any_of(match.ChatMessages.begin(), match.ChatMessages.end(),
                                         [&](const auto& message) { return message.SentBy != player->id(); });
  // Turn counts 0 and 1 pass, 2 does not. Any message not sent by the player counts as the bot's.
  if (match.TurnCount >= kGreetedBeforeTurn || botHasChatted) return;
  if (Engine::Random::Range(0.0f, 1.0f) <= SkipGreetingChance && !IsNewPlayer(*player)) return;
  if (!Common::Loc::HasKey(Common::Loc::GeneralSheet, key)) return;
  botTurn.BotChatMessagePendingText = Common::Loc::alize(Common::Loc::GeneralSheet, key);
  // Counts back from the turn's delay, so `TurnDelay` must be set before this call.
  botTurn.BotChatMessageDelay = botTurn.TurnDelay - GreetingLeadSeconds;
}

}  // namespace Vevidu::Game
