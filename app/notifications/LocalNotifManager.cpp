/*
 * Collects reminders in memory and hands them to the platform in one sorted batch. The schedule
 * methods append to _pendingNotifications and post nothing themselves; FlushPendingNotifications
 * sorts that list, numbers the badges and posts each entry, collecting the ids the platform
 * returns. DoFullSchedule drives the whole cycle: cancel, clear, gather, flush, and on Android
 * Nougat or below save the ids so that a later run can cancel them one by one. Delays are measured
 * on the game clock but turned into fire times on the device clock. In the other direction, Init
 * passes a launch payload to NotificationClicked, which counts it and keeps its link for
 * TryLinking.
 */
#include "app/notifications/LocalNotifManager.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/core/GameConstants.h"
#include "app/environment/Environment.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/device/Prefs.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/ads/AdLadderManager.h"
#include "features/analytics/Stats.h"
#include "features/events/ScoreEventManager.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/play/MatchTimeOuts.h"
#include "match/play/TurnProgressChestManager.h"
#include "platform/notifications/LocalNotifications.h"
#include "player/Player.h"
#include "player/ports/IGameLeagueManager.h"
#include "player/rules/RegeneratingResourceManager.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LocalNotifManager"); }

struct Retention {
  const char* key;
  std::int32_t seconds;
};
// Delays count from the moment of the full schedule, not from install or login, so each reschedule
// pushes them back: a reminder fires only after that long without a new schedule. The values are
// whole days in seconds, 7 * 86400 = 604800 for the second.
constexpr Retention RetentionReminders[] = {
    {"retention_1d", 86400}, {"retention_7d", 604800}, {"retention_14d", 1209600}, {"retention_30d", 2592000}};

std::int64_t DeviceUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Engine::Clock::Main().UtcNow().time_since_epoch()).count();
}

// Without an environment this is false while AboveNougat is true, so the two stay opposite: such a
// run cancels with CancelAll and saves no ids.
bool NougatOrBelow() {
  const auto* environment = Shell::Environment::Current();
  return environment != nullptr && environment->IsAndroidNougatOrBelow();
}

bool AboveNougat() {
  const auto* environment = Shell::Environment::Current();
  return environment == nullptr || environment->IsAboveAndroidNougat();
}

void WarnTooSoon(const std::string& body, std::int32_t delay) {
  Log().Warn("Not scheduling local notif " + body + " - delay " + std::to_string(delay) + "is less than min delay");
}

}  // namespace

LocalNotifManager::LocalNotifManager(Platform::Notifications::LocalNotifications& platform,
                                     LocalizationLoaded localizationLoaded)
    : platform_(platform), localizationLoaded_(std::move(localizationLoaded)) {}

// The channel is deleted before it is registered, so the registration starts afresh. The launch
// data is read last; when present, it goes through the same path as a click.
void LocalNotifManager::Init() {
  _pendingNotifationIds.clear();
  platform_.DeleteChannel(ChannelId);
  platform_.RegisterChannel({ChannelId, "Default", "All Notifications", Platform::Notifications::Importance::High});
  if (const auto launch = platform_.LaunchIntentData()) NotificationClicked(*launch);
}

void LocalNotifManager::DoFullSchedule() {
  // Returning before the cancel matters: with no texts or no player, the reminders already on the
  // device stay as they were instead of being wiped with nothing to replace them. An empty
  // callback counts as not loaded, since calling it would throw.
  if (!localizationLoaded_ || !localizationLoaded_() || GameState::Player() == nullptr) return;
  _pendingNotifications.clear();
  // Must run before the flush, because CancelAll would also remove reminders just posted. On
  // Nougat or below it reads the ids from the prefs, not from _pendingNotifationIds, so it also
  // reaches those saved by an earlier process.
  ClearAllScheduledLocalNotifs();
  _pendingNotifationIds.clear();
  ScheduleRetentionNotifications();
  // The feature managers that exist add theirs, in this order.
  if (auto* regenerating = ServiceLocator::RegeneratingResourceManager()) regenerating->ScheduleLocalNotifications();
  const auto* time = ServiceLocator::Time();
  if (time != nullptr) TurnProgressChestManager::ScheduleLocalNotifications(*GameState::Player(), time->LocalTime());
  if (auto* leagues = ServiceLocator::Leagues()) leagues->ScheduleLocalNotifications();
  if (auto* highScore = dynamic_cast<HighScoreEventManager*>(ServiceLocator::HighScoreEventManager()))
    highScore->ScheduleLocalNotifications();
  if (auto* totalScore = dynamic_cast<TotalScoreEventManager*>(ServiceLocator::TotalScoreEventManager()))
    totalScore->ScheduleLocalNotifications();
  if (auto* daily = dynamic_cast<DailyLeaderboardManager*>(ServiceLocator::DailyLeaderboardManager()))
    daily->ScheduleLocalNotifications();
  if (const auto* matches = ServiceLocator::GameMatches(); matches != nullptr && time != nullptr)
    matches->TimeOuts().ScheduleBotMatchNotifications(time->GameTime());
  if (auto* achievements = dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements()))
    achievements->ScheduleLocalNotifications();
  if (const auto* seasonal = SeasonalAchievementsManager::Installed()) seasonal->ScheduleLocalNotifs();
  if (auto* duelJourney = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()))
    duelJourney->ScheduleLocalNotifs();
  if (const auto* ranking = dynamic_cast<RankingChallengeManager*>(ServiceLocator::RankingChallenge()))
    ranking->ScheduleLocalNotifications();
  // Posted only through a full schedule, which drops whatever was pending before it.
  ScheduleAdLadderNotifications(*GameState::Player());
  // Copied, so the test entries survive for the next full schedule. They enter the list without
  // the minimum delay check of the schedule methods; SendPendingNotification makes that check for
  // them.
  for (const auto& test : _testNotifications) _pendingNotifications.push_back(test.Copy());
  FlushPendingNotifications();
  // Comes after the flush because the ids exist only once the platform has posted.
  if (NougatOrBelow()) SavePendingLocalNotifIds();
}

void LocalNotifManager::ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body,
                                                  const std::string& title, const std::string& largeIcon,
                                                  const std::string& statsId, const std::string& statsAdditional,
                                                  const std::string& link) {
  // The callers work their times out on the game clock, which need not agree
  // with the device's (it runs from the server's time): measured from the
  // device's clock, a reminder the game sees as hours ahead could be refused as past.
  const Common::DateTime now = GameTime::Now();
  if (utcTime < now) {
    Log().Error("Requested a local notification in the past " + utcTime.ToString());
    return;
  }
  // The cast drops the fraction, so 10.9 seconds ahead becomes 10 and is kept, while 9.9 becomes 9
  // and is refused by the minimum delay.
  const auto delay = static_cast<std::int32_t>((utcTime - now).TotalSeconds());
  ScheduleLocalNotificationSeconds(delay, body, title, largeIcon, statsId, statsAdditional, link, 1);
}

// Every schedule method ends up here. The entry waits in memory until the next flush, and a full
// schedule that starts first discards it. A delay of exactly MinDelaySeconds is accepted.
void LocalNotifManager::ScheduleLocalNotificationSeconds(std::int32_t secondDelay, const std::string& body,
                                                         const std::string& title, const std::string& largeIcon,
                                                         const std::string& statsId, const std::string& statsAdditional,
                                                         const std::string& link, std::int32_t badgeIncrement) {
  if (secondDelay < MinDelaySeconds) {
    WarnTooSoon(body, secondDelay);
    return;
  }
  PendingNotification pn;
  pn.Body = body;
  pn.Title = title;
  pn.TimeOffsetSeconds = secondDelay;
  pn.BadgeIncrement = badgeIncrement;
  pn.LargeIcon = largeIcon;
  pn.StatsId = statsId;
  pn.StatsAdditional = statsAdditional;
  pn.Link = link;
  _pendingNotifications.push_back(std::move(pn));
}

void LocalNotifManager::ScheduleLocalNotificationHours(std::int32_t hours, const std::string& body,
                                                       const std::string& title, std::int32_t badgeIncrement) {
  // The product is computed in 32 bits, so hours must stay at or below 596523.
  ScheduleLocalNotificationSeconds(hours * 3600, body, title, {}, {}, {}, {}, badgeIncrement);
}

void LocalNotifManager::ScheduleRetentionNotifications() {
  for (const auto& [key, seconds] : RetentionReminders)
    ScheduleLocalNotificationSeconds(seconds, Common::Loc::alize(game::LocalizationSheet::Notifications, key), {}, {},
                                     {}, {}, {}, 1);
}

// Ten reminders, one a minute from 60 to 600 seconds, each carrying TestLink so that opening one
// leads TryLinking to its dialog. They are added to the pending set like any other and need a
// flush to be posted.
void LocalNotifManager::ScheduleTestNotifications() {
  for (std::int32_t minute = 1; minute <= 10; ++minute)
    ScheduleLocalNotificationSeconds(minute * 60, GameState::SessionId() + " - " + std::to_string(minute) + " minutes",
                                     "Test Notification", {}, {}, {}, TestLink, 1);
}

void LocalNotifManager::ScheduleAdLadderNotifications(Player& player) {
  // Passes this manager along, so the ladder manager need not look it up in the service locator.
  if (const AdLadderManager* ladders = ServiceLocator::AdLadders()) ladders->ScheduleLocalNotifs(player, *this);
}

bool LocalNotifManager::CompareNotifsByDelay(const PendingNotification& x, const PendingNotification& y) {
  return x.TimeOffsetSeconds < y.TimeOffsetSeconds;
}

// Sorting comes first because the badge is a running sum in fire order: delays of 3600 and 60 with
// increments of 1 give the 60 second entry badge 1 and the other badge 2. Entries with equal
// delays may come out in either order, as the sort is not stable. The list is kept afterwards, so
// a second flush without clearing posts the same set again.
void LocalNotifManager::FlushPendingNotifications() {
  std::ranges::sort(_pendingNotifications, CompareNotifsByDelay);
  std::int32_t badge = 0;
  for (auto& pn : _pendingNotifications) {
    badge += pn.BadgeIncrement;
    pn.BadgeValue = badge;
  }
  for (const auto& pn : _pendingNotifications) SendPendingNotification(pn);
}

void LocalNotifManager::SendPendingNotification(const PendingNotification& pn) {
  if (pn.TimeOffsetSeconds < MinDelaySeconds) {
    WarnTooSoon(pn.Body, pn.TimeOffsetSeconds);
    return;
  }
  // The try covers one entry, so a failure in building its payload or in posting is logged and the
  // remaining entries still go out. An entry whose post throws leaves no id behind.
  try {
    const nlohmann::ordered_json payload = {
        {"statsId", pn.StatsId}, {"statsAdditional", pn.StatsAdditional}, {"link", pn.Link}};
    Platform::Notifications::LocalNotification notification;
    notification.title = pn.Title.empty() ? GameConstants::AppDisplayName : pn.Title;
    notification.text = pn.Body;
    notification.smallIcon = "android_pn_icon";
    notification.largeIcon = pn.LargeIcon;
    notification.color = {0.4509804F, 0.5176471F, 0.5411765F, 1.0F};
    // The platform fires by the device clock, so the relative delay is added to that clock. If the
    // game clock runs two days behind, an entry one hour ahead on it still fires one hour from
    // now.
    notification.fireTime = DeviceUnixSeconds() + pn.TimeOffsetSeconds;
    // The payload travels with the notification and comes back as launch data; its three keys must
    // match those read in NotificationClicked.
    notification.intentData = payload.dump();
    _pendingNotifationIds.push_back(platform_.Post(notification, ChannelId));
  } catch (const std::exception& e) {
    Log().Error(std::string("Caught exception scheduling ") + e.what());
  }
}

void LocalNotifManager::SavePendingLocalNotifIds() {
  auto& prefs = Engine::Prefs::Device();
  // Stored as a JSON array of numbers such as [3,4], replacing the list saved before.
  prefs.SetString(PendingIdsKey, nlohmann::json(_pendingNotifationIds).dump());
  prefs.Save();
}

void LocalNotifManager::ClearAllScheduledLocalNotifs() {
  if (AboveNougat()) {
    platform_.CancelAll();
    return;
  }
  const std::string stored = Engine::Prefs::Device().GetString(PendingIdsKey);
  // No saved list means nothing to cancel; parsing an empty string would throw and log an error on
  // a first run.
  if (stored.empty()) return;
  try {
    for (const auto& element : nlohmann::json::parse(stored)) {
      if (element.is_number_integer()) {
        const auto id = element.get<std::int64_t>();
        // Ids below 1 are skipped without a log entry, while elements that are not integers are
        // logged. Neither stops the loop, but an exception does, leaving later ids uncancelled.
        if (id < 1) continue;
        platform_.CancelScheduled(static_cast<std::int32_t>(id));
        platform_.CancelDisplayed(static_cast<std::int32_t>(id));
        platform_.Cancel(static_cast<std::int32_t>(id));
      } else {
        Log().Error(std::string("Local notifs - unknown type - ") + element.type_name());
      }
    }
  } catch (const std::exception& e) {
    Log().Error(std::string("Caught exception fetching local PNs ") + e.what());
  }
}

void LocalNotifManager::NotificationClicked(const std::string& rawData) {
  if (rawData.empty()) return;
  std::string statsId;
  std::string statsAdditional;
  std::string link;
  // Parsing throws on malformed text, and value() throws when the data is not an object or a field
  // is not a string. All three fields are read before anything is counted, so bad data changes
  // neither the stats nor link_. A missing key reads as empty.
  try {
    const auto data = nlohmann::json::parse(rawData);
    statsId = data.value("statsId", "");
    statsAdditional = data.value("statsAdditional", "");
    link = data.value("link", "");
  } catch (const std::exception&) {
    Log().Error("Exception when parsing local notificaion data");
    return;
  }
  Log().Info("Local Notification Opened | statsId:" + statsId + ", statsAdditional:" + statsAdditional);
  StatsProperties properties = {{StatsProp::type, std::string("local")}, {StatsProp::opened, true}};
  // Empty ids are left out of the properties rather than sent as empty strings; the open itself is
  // still counted.
  if (!statsId.empty()) properties[StatsProp::id] = statsId;
  if (!statsAdditional.empty()) properties[StatsProp::additional_source] = statsAdditional;
  Stats::Count(StatsAction::notification, properties);
  link_ = link;
}

bool LocalNotifManager::TryLinking() {
  // Any other link, the empty one included, is reported as not handled.
  if (link_ != TestLink) return false;
  Common::TaskExtensions::WrapErrors(ConfirmDialog::DisplayAsync(
      ConfirmDisposition::Neutral, "Link Test", "Testing notification linking", "OK", "Cancel", false));
  return true;
}

}  // namespace Vevidu::Game
