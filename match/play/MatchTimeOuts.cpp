/*
 * Settles unfinished matches and plans notifications from the state the match manager already
 * holds. TimeOutGames sorts matches into two lists, then concedes them one at a time.
 * ScheduleBotMatchNotifications goes over the matches, then over the scheduled bot matches on the
 * service's own player record. Where a manager or a cached profile is absent, the work that needs
 * it is skipped.
 */
#include "match/play/MatchTimeOuts.h"

#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/DateTimeExtensions.h"
#include "common/view/IProfileManager.h"
#include "engine/core/Logger.h"
#include "match/play/BotGameTicker.h"
#include "match/play/GameMatchManager.h"
#include "player/ports/ILocalNotifManager.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/MatchPendingBotTurn.h"

namespace Vevidu::Game {

using Common::DateTimeExtensions;
using Common::Loc;
using Services::Social::Match;

MatchTimeOuts::MatchTimeOuts(GameMatchManager& matches)
    : matches_(matches), log_(Engine::Logger::Get(GameMatchManager::LoggerName)) {}

Engine::Task<std::int32_t> MatchTimeOuts::TimeOutGames() {
  const auto now = static_cast<std::int64_t>(matches_.NowUnixSeconds());
  std::vector<std::shared_ptr<Match>> duels;
  std::vector<std::shared_ptr<Match>> stale;
  // Collect first, concede later: a co_await below can suspend and let other code alter the match
  // collection, which could break an iteration over it. The shared_ptr copies keep the listed
  // matches alive meanwhile.
  for (const auto& [id, match] : matches_.AllMatches()) {
    if (match->Status == Match::MatchStatus_Complete) continue;
    if (match->IsDuelMatch()) {
      duels.push_back(match);
      continue;
    }
    // With LastMoveOn at zero, idle time counts from creation. The limit of 288,000 seconds is 80
    // hours: at one turn, 288,000 seconds idle is stale and 287,999 is not; at two turns no idle
    // time is.
    const std::int64_t lastActivity = match->LastMoveOn != 0 ? match->LastMoveOn : match->CreatedOn;
    if (match->TurnCount < 2 && now - lastActivity >= StaleSeconds) stale.push_back(match);
  }
  for (const auto& match : stale) co_await matches_.ConcedeMatch(*match, true);
  // Duels are conceded whatever their age. The flag is true below two turns, in line with the
  // constant true above, since a stale match was picked for having fewer than two.
  for (const auto& match : duels) co_await matches_.ConcedeMatch(*match, match->TurnCount < 2);
  // Counts the matches picked, not what ConcedeMatch did with them: 3 stale matches and 2 duels
  // give 3.
  co_return static_cast<std::int32_t>(stale.size());
}

void MatchTimeOuts::ScheduleBotMatchNotifications(Common::DateTime utcNow) const {
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (notifications == nullptr) return;
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  const std::int64_t me = GameMatchManager::LocalPlayerId();
  for (const auto& [id, match] : matches_.AllMatches()) {
    // What passes is a running bot match where the local player is not to move and a turn is
    // pending, so PendingTurn can be dereferenced below.
    if (!match->IsBotMatch || match->Status != Match::MatchStatus_InProgress || match->ActivePlayer == me ||
        match->PendingTurn == nullptr) {
      continue;
    }
    const auto& pending = *match->PendingTurn;
    notifications->ScheduleLocalNotification(DateTimeExtensions::FromUnixTime(pending.HappensOn),
                                             pending.BotNextMovePNBody, pending.BotNextMovePNTitle, "", "", "", "");
    // The move notification above needs no profile, so it stands even when this chat one is
    // dropped.
    if (pending.BotMatchChatSendTime <= 0 || pending.BotChatMessagePendingText.empty() || profiles == nullptr) {
      continue;
    }
    const auto bot = profiles->GetCachedProfile(match->OpponentId());
    if (!bot) continue;
    const std::string title =
        Loc::alize(Loc::GeneralSheet, "pn_chat_message_title", {{"screenName", bot->ScreenNameWithoutSuffix()}});
    log_.Error("Scheduling faux bot notification " + title + " - ");
    notifications->ScheduleLocalNotification(DateTimeExtensions::FromUnixTime(pending.BotMatchChatSendTime),
                                             Loc::alize(Loc::GeneralSheet, "pn_chat_message_body"), title, "", "", "",
                                             "");
  }
  // Returning here keeps the notifications scheduled above; just the invitations are left out.
  const Services::Social::MatchManager* service = matches_.Service();
  if (service == nullptr || service->Me() == nullptr || profiles == nullptr) return;
  const double now = DateTimeExtensions::ToUnixTime(utcNow);
  for (const auto& scheduled : service->Me()->ScheduledBotMatches) {
    // The cast truncates toward zero: firing at 1000 with now at 998.5 leaves 1 and is scheduled,
    // while now at 999.5 leaves 0 and is skipped, as is a time already past.
    const auto ahead = static_cast<std::int64_t>(static_cast<double>(scheduled.FiresOn) - now);
    if (ahead < 1) continue;
    const auto bot = profiles->GetCachedProfile(scheduled.OpponentId);
    if (!bot) continue;
    notifications->ScheduleLocalNotification(
        DateTimeExtensions::FromUnixTime(scheduled.FiresOn), Loc::alize(Loc::GeneralSheet, "bot_invite_body"),
        Loc::alize(Loc::GeneralSheet, "bot_invite_title", {{"screenName", bot->ScreenNameWithoutSuffix()}}), "", "", "",
        "");
  }
}

bool MatchTimeOuts::IsMatchPlayerOnline(const Match& match, std::int64_t playerId) const {
  if (match.IsBotMatch) return matches_.BotTicker().IsBotOnline(match.OpponentId());
  // A null at any link carries through to the end, so the answer is also false when there is no
  // chat to ask.
  const Services::Social::MatchManager* service = matches_.Service();
  const Services::Social::SocialManager* social = service != nullptr ? service->SocialClient() : nullptr;
  const Services::Social::ChatManager* chat = social != nullptr ? social->Chat() : nullptr;
  return chat != nullptr && chat->IsPlayerOnline(playerId);
}

}  // namespace Vevidu::Game
