/*
 * Runs a pass over the cached matches in three phases: due chat lines go out, due turns go to the
 * match manager, and matches whose bot is close to moving are signalled. A released turn either
 * completes the match or passes it on, as the prepared turn says. A reply can replace a cached
 * record, so the signals after an await carry the record looked up again by id. The online checks
 * read the same match times and change nothing.
 */
#include "match/play/BotGameTicker.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "match/play/GameMatchManager.h"
#include "match/play/PassGuard.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchPendingBotTurn.h"

namespace Vevidu::Game {

namespace {

bool IsRunningBotMatch(const Services::Social::Match& match) {
  return match.IsBotMatch && match.Status == Services::Social::Match::MatchStatus_InProgress;
}

}  // namespace

BotGameTicker::BotGameTicker(GameMatchManager& matches)
    : matches_(matches), log_(Engine::Logger::Get(GameMatchManager::LoggerName)) {}

std::shared_ptr<BotGameTicker::Match> BotGameTicker::Cached(const std::string& matchId) const {
  const auto found = matches_.AllMatches().find(matchId);
  return found != matches_.AllMatches().end() ? found->second : nullptr;
}

Engine::Task<std::int32_t> BotGameTicker::AdvanceBotGames() {
  const PassGuard guard(isTicking_, matches_.Lifetime());
  // Read once for the chat and turn phases, so a turn that falls due while chat lines are being
  // posted waits for the next pass.
  const double now = matches_.NowUnixSeconds();

  // Each phase collects before it awaits: a record replaced meanwhile is handled once, as collected.
  std::vector<std::shared_ptr<Match>> chats;
  for (const auto& [id, match] : matches_.AllMatches()) {
    if (!IsRunningBotMatch(*match) || match->PendingTurn == nullptr) continue;
    const auto& pending = *match->PendingTurn;
    if (!pending.BotChatMessagePendingText.empty() && pending.BotMatchChatSendTime > 0 &&
        static_cast<double>(pending.BotMatchChatSendTime) <= now) {
      chats.push_back(match);
    }
  }
  for (auto& match : chats) co_await PostBotChat(std::move(match));

  std::vector<std::shared_ptr<Match>> turns;
  for (const auto& [id, match] : matches_.AllMatches()) {
    if (!IsRunningBotMatch(*match) || match->PendingTurn == nullptr) continue;
    if (static_cast<double>(match->PendingTurn->HappensOn) <= now) turns.push_back(match);
  }
  std::int32_t advanced = 0;
  for (auto& match : turns) {
    co_await AdvanceBotGame(std::move(match));
    ++advanced;
  }

  std::vector<std::shared_ptr<Match>> starting;
  for (const auto& [id, match] : matches_.AllMatches()) {
    if (IsRunningBotMatch(*match) && !match->IsBotTurnActive && IsBotTurnMatchActive(*match)) {
      starting.push_back(match);
    }
  }
  // The signals go out after the walk over the table has ended, so a handler does not run in the
  // middle of it. The flag is set first and keeps a later pass from signalling the same record
  // again.
  for (const auto& match : starting) {
    match->IsBotTurnActive = true;
    OnBotMatchTurnStarted.Raise(*match);
  }
  co_return advanced;
}

Engine::Task<bool> BotGameTicker::AdvanceBotGame(std::shared_ptr<Match> match) {
  // Taken off first: a second pass while this one awaits finds nothing to release.
  const std::unique_ptr<Services::Social::MatchPendingBotTurn> pending = std::move(match->PendingTurn);
  if (pending == nullptr) co_return false;
  const std::string matchId = match->UniqueId;
  game::MatchGameState state = pending->NewGameState;
  if (pending->BotNextMoveCompleted) {
    // Worked out in its own statement because the call below moves the state away, and the order
    // in which arguments are evaluated is not fixed. No winner is passed as 0.
    const std::int64_t winner = game::GetWinningPlayer(state).value_or(0);
    co_await matches_.CompleteMatch(*match, std::move(state), winner, pending->BotMatchCompletedText,
                                    pending->BotNewMoveDescription, "", "", "", "", 0);
  } else {
    co_await matches_.PassTurn(*match, std::move(state), pending->BotNewMoveDescription, "", "", "", "", 0, "", "", "",
                               false, true, "", "", 0, matches_.GenerateExpiryMessages(*match));
  }
  if (const auto now = Cached(matchId)) OnBotMoveMade.Raise(*now);
  co_return true;
}

Engine::Task<void> BotGameTicker::PostBotChat(std::shared_ptr<Match> match) {
  std::string text = std::exchange(match->BotMatchChatText, std::string());
  const std::int64_t sendTime = std::exchange(match->BotMatchChatSendTime, 0);
  const std::string matchId = match->UniqueId;
  co_await matches_.PostUserChatMessage(matchId, std::move(text), "", "", true, sendTime);
  if (const auto now = Cached(matchId)) OnBotChatPosted.Raise(*now);
}

// A bot due in 29 seconds counts as active, one due in exactly 30 does not. An overdue bot gives a
// negative difference and counts as well.
bool BotGameTicker::IsBotTurnMatchActive(const Match& match) const {
  return match.IsBotMatch && match.ActivePlayer != GameMatchManager::LocalPlayerId() &&
         static_cast<double>(match.BotActsOn) - matches_.NowUnixSeconds() < BotTurnStartSeconds;
}

// On the local player's turn the bot seems online for 300 seconds after the last move, except
// while the turn count is 1. On the bot's own turn a bot move in the last 300 seconds is enough;
// otherwise its due time must lie less than 35 seconds ahead or less than 300 seconds past. Due in
// 34 seconds is online, due in 35 is not.
bool BotGameTicker::IsBotOnlineForMatch(const Match& match) const {
  if (!match.IsBotMatch || match.IsStakesMatch()) return false;
  const double now = matches_.NowUnixSeconds();
  if (match.ActivePlayer == GameMatchManager::LocalPlayerId()) {
    return now - static_cast<double>(match.LastMoveOn) < RecentMoveSeconds && match.TurnCount != 1;
  }
  if (now - static_cast<double>(match.LastBotMoveOn) < RecentMoveSeconds) return true;
  const double untilActs = static_cast<double>(match.BotActsOn) - now;
  return untilActs > -RecentMoveSeconds && untilActs < ActsSoonSeconds;
}

bool BotGameTicker::IsBotOnline(std::int64_t playerId) const {
  for (const auto& [id, match] : matches_.AllMatches()) {
    if (!match->IsBotMatch) continue;
    bool listed = false;
    for (const std::int64_t player : match->Players) listed = listed || player == playerId;
    if (listed && IsBotOnlineForMatch(*match)) return true;
  }
  return false;
}

}  // namespace Vevidu::Game
