#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "player/ports/ILocalNotifManager.h"

namespace Platform::Notifications {
class LocalNotifications;
}

namespace Vevidu::Game {

class Player;

// One notification waiting for the next flush.
struct PendingNotification {
  std::string Body;
  // Empty: the app's display name.
  std::string Title;
  std::int32_t TimeOffsetSeconds = 0;
  std::int32_t BadgeIncrement = 1;
  // The running sum of the increments over the sorted set, set when flushing.
  std::int32_t BadgeValue = 0;
  std::string LargeIcon;
  std::string StatsId;
  std::string StatsAdditional;
  std::string Link;

  PendingNotification Copy() const { return *this; }
};

// Schedules the device's local notifications. Each full schedule (on pause
// and on quit) replaces everything scheduled before: it cancels the earlier
// set, rebuilds the pending set from the retention reminders and the
// feature managers present, and posts it in delay order on the one channel.
// A launch from a notification is counted and keeps its link. Main thread only.
class LocalNotifManager : public ILocalNotifManager {
 public:
  static constexpr std::int32_t MinDelaySeconds = 10;
  static constexpr const char* ChannelId = "default";
  static constexpr const char* PendingIdsKey = "PendingLNs";
  static constexpr const char* TestLink = "test";

  // Stats ids the features pass.
  static constexpr const char* StatsBot = "bot";
  static constexpr const char* StatsLeagues = "leagues";
  static constexpr const char* StatsDailyAchievements = "daily_achievement";
  static constexpr const char* StatsSeasonalAchievements = "seasonal_achievement";
  static constexpr const char* StatsSolo = "solo";
  static constexpr const char* StatsDuelJourney = "duel_journey";
  static constexpr const char* StatsSoloJourney = "solo_journey";
  static constexpr const char* StatsCollection = "collection";
  static constexpr const char* StatsInfinitePrizeWheel = "infinite_prize_wheel";
  static constexpr const char* StatsThemePuzzle = "theme_puzzle";
  static constexpr const char* StatsLexora = "lexora";
  static constexpr const char* StatsBotFriendListAdd = "bot_friend_list_add";
  static constexpr const char* StatsDailyLoginCalendar = "daily_login_calendar";
  static constexpr const char* StatsRewardPass = "reward_pass";
  static constexpr const char* StatsShopPremiumTile = "shop_premium_tile";
  static constexpr const char* StatsWelcomeBackPack = "welcome_back_pack";
  static constexpr const char* StatsChat = "chat";
  static constexpr const char* StatsInvite = "invite";
  static constexpr const char* StatsEnding = "ending";
  static constexpr const char* StatsEnded = "ended";
  static constexpr const char* StatsNew = "new";
  static constexpr const char* StatsNewChallenge = "new_challenge";

  // Whether the localization is fully loaded: nothing is scheduled before.
  using LocalizationLoaded = std::function<bool()>;

  LocalNotifManager(Platform::Notifications::LocalNotifications& platform, LocalizationLoaded localizationLoaded);

  void Init();
  void DoFullSchedule();

  void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string& title,
                                 const std::string& largeIcon, const std::string& statsId,
                                 const std::string& statsAdditional, const std::string& link) override;
  void ScheduleLocalNotificationSeconds(std::int32_t secondDelay, const std::string& body, const std::string& title,
                                        const std::string& largeIcon, const std::string& statsId,
                                        const std::string& statsAdditional, const std::string& link,
                                        std::int32_t badgeIncrement);
  void ScheduleLocalNotificationHours(std::int32_t hours, const std::string& body, const std::string& title,
                                      std::int32_t badgeIncrement);
  void ScheduleRetentionNotifications();
  void ScheduleTestNotifications();
  // The end of each running ad-ladder period, from the ladder manager when there is one.
  void ScheduleAdLadderNotifications(Player& player);

  void FlushPendingNotifications();
  void SendPendingNotification(const PendingNotification& pn);
  void SavePendingLocalNotifIds();
  void ClearAllScheduledLocalNotifs();
  static bool CompareNotifsByDelay(const PendingNotification& x, const PendingNotification& y);

  void NotificationClicked(const std::string& rawData);
  // True for the test link, after the test dialog.
  bool TryLinking();
  // Nothing on this platform: the notification carries no badge.
  void SetBadgeCount(std::int32_t /*value*/) {}
  void ClearBadgeCount() {}

  const std::vector<PendingNotification>& PendingNotifications() const { return _pendingNotifications; }
  const std::vector<std::int32_t>& PendingNotificationIds() const { return _pendingNotifationIds; }
  std::vector<PendingNotification>& TestNotifications() { return _testNotifications; }
  const std::string& Link() const { return link_; }

 private:
  Platform::Notifications::LocalNotifications& platform_;
  LocalizationLoaded localizationLoaded_;
  std::vector<PendingNotification> _pendingNotifications;
  std::vector<std::int32_t> _pendingNotifationIds;
  std::vector<PendingNotification> _testNotifications;
  std::string link_;
};

}  // namespace Vevidu::Game
